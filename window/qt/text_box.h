#pragma once
// A multi-line text box whose alignment, inner margin and character spacing a form can set.
// QTextEdit aligns only single paragraphs and keeps its margin in its document, out of a form's
// reach; here they are properties that hold for the whole text, including whatever the user types.

#include <QEvent>
#include <QTextEdit>
#include <QtGlobal>

namespace tarvo::qt {

class TextBox final : public QTextEdit {
    Q_OBJECT
    // The alignment of every line, typed lines included (Qt::AlignHCenter centres them).
    Q_PROPERTY(Qt::Alignment alignment READ Alignment WRITE SetAlignment)
    // The space between the frame and the text, in pixels (QTextDocument's documentMargin).
    Q_PROPERTY(qreal documentMargin READ DocumentMargin WRITE SetDocumentMargin)
    // Pixels added to every character's advance, whatever font the box is given. Text1's
    // "Courier" is, where the form was made, a bitmap font whose bold Windows makes by drawing
    // each character twice a pixel apart, which widens each by that pixel: 9 pixels a character
    // where the outline font standing in for it here gives 7.8. With the pixel the box wraps
    // where Windows wraps it.
    Q_PROPERTY(qreal characterSpacing READ CharacterSpacing WRITE SetCharacterSpacing)

public:
    explicit TextBox(QWidget* parent = nullptr);

    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment alignment);
    qreal DocumentMargin() const;
    void SetDocumentMargin(qreal margin);
    qreal CharacterSpacing() const { return m_character_spacing; }
    void SetCharacterSpacing(qreal pixels);

protected:
    void changeEvent(QEvent* event) override;

private:
    // The document's font: the box's, with the character spacing.
    void ApplyFont();

    qreal m_character_spacing = 0;
};

} // namespace tarvo::qt
