#pragma once
// A single-line field as assistive technology sees it: what Qt's own interface for QLineEdit
// gives (its label as its name, its text, caret and selection, editing), with one difference,
// the attribute runs of its text. Qt 6.4 answers every offset of a line edit with a run of no
// characters; Orca builds the line it speaks from those runs, each from its start to its end,
// and so drops the last character ("10000" for 100000). A line edit has one font and one colour
// for all of its text, so here one run covers the whole text, as the multi-line boxes report.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QString>

class QLineEdit;

namespace tarvo::qt {

class FieldAccessible final : public QAccessibleWidget,
                              public QAccessibleTextInterface,
                              public QAccessibleEditableTextInterface {
public:
    explicit FieldAccessible(QLineEdit* field);

    QString text(QAccessible::Text kind) const override;
    void setText(QAccessible::Text kind, const QString& text) override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    void selection(int selection_index, int* start_offset, int* end_offset) const override;
    int selectionCount() const override;
    void addSelection(int start_offset, int end_offset) override;
    void removeSelection(int selection_index) override;
    void setSelection(int selection_index, int start_offset, int end_offset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int start_offset, int end_offset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start_offset,
                             int* end_offset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start_offset,
                            int* end_offset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start_offset,
                         int* end_offset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int start_index, int end_index) override;
    // The run around any offset is the whole text: from 0 to characterCount(), with no
    // attributes of its own (the field's font is the defaults').
    QString attributes(int offset, int* start_offset, int* end_offset) const override;

    // QAccessibleEditableTextInterface
    void deleteText(int start_offset, int end_offset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int start_offset, int end_offset, const QString& text) override;

private:
    QLineEdit& Field() const;
    // Whether the field shows its text as it is; a password's text is never given out.
    bool ShowsText() const;
    // The offset asked for, where -2 (as AT-SPI asks) is the caret's.
    int Offset(int offset) const;
    // No text, at no offsets.
    static QString NoText(int* start_offset, int* end_offset);
};

// The factory Qt asks for an object's interface (QAccessible::installFactory): a QLineEdit's
// (but a spin box's own, which Qt reads with the spin box), and null for any other object.
QAccessibleInterface* AccessibleField(const QString& class_name, QObject* object);

// Installs AccessibleField once for the program: every line edit whose interface is asked for
// afterwards, the window's fields and those inside other controls, is read through it. Puts in
// front of the accessibility events a filter that leaves out the selection a field drops as it
// loses the focus.
void InstallAccessibleFields();

} // namespace tarvo::qt
