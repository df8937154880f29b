#include "window/qt/field_accessible.h"

#include <QFontMetrics>
#include <QLatin1String>
#include <QLineEdit>
#include <QPoint>
#include <QRect>
#include <QValidator>
#include <QVariant>

namespace tarvo::qt {

FieldAccessible::FieldAccessible(QLineEdit* field)
    : QAccessibleWidget(field, QAccessible::EditableText)
{
    addControllingSignal(QStringLiteral("textChanged(const QString&)"));
    addControllingSignal(QStringLiteral("returnPressed()"));
}

QLineEdit& FieldAccessible::Field() const
{
    return *static_cast<QLineEdit*>(widget());
}

bool FieldAccessible::ShowsText() const
{
    return Field().echoMode() == QLineEdit::Normal;
}

QString FieldAccessible::text(QAccessible::Text kind) const
{
    QString text;
    if (kind == QAccessible::Value) {
        if (ShowsText())
            text = Field().text();
        else if (Field().echoMode() != QLineEdit::NoEcho)
            text = QString(Field().text().size(), QLatin1Char('*'));
    }
    return text.isEmpty() ? QAccessibleWidget::text(kind) : text;
}

void FieldAccessible::setText(QAccessible::Text kind, const QString& text)
{
    if (kind != QAccessible::Value) {
        QAccessibleWidget::setText(kind, text);
        return;
    }
    QString value = text;
    if (const QValidator* validator = Field().validator()) {
        int position = 0;
        if (validator->validate(value, position) != QValidator::Acceptable)
            return;
    }
    Field().setText(value);
}

QAccessible::State FieldAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    if (Field().isReadOnly())
        state.readOnly = true;
    else
        state.editable = true;
    if (!ShowsText())
        state.passwordEdit = true;
    state.selectableText = true;
    return state;
}

void* FieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::EditableTextInterface)
        return static_cast<QAccessibleEditableTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

void FieldAccessible::selection(int selection_index, int* start_offset, int* end_offset) const
{
    *start_offset = *end_offset = 0;
    if (selection_index != 0 || !Field().hasSelectedText())
        return;
    *start_offset = Field().selectionStart();
    *end_offset = Field().selectionEnd();
}

int FieldAccessible::selectionCount() const
{
    return Field().hasSelectedText() ? 1 : 0;
}

void FieldAccessible::addSelection(int start_offset, int end_offset)
{
    setSelection(0, start_offset, end_offset);
}

void FieldAccessible::removeSelection(int selection_index)
{
    if (selection_index == 0)
        Field().deselect();
}

void FieldAccessible::setSelection(int selection_index, int start_offset, int end_offset)
{
    if (selection_index == 0)
        Field().setSelection(start_offset, end_offset - start_offset);
}

int FieldAccessible::cursorPosition() const
{
    return Field().cursorPosition();
}

void FieldAccessible::setCursorPosition(int position)
{
    Field().setCursorPosition(position);
}

QString FieldAccessible::text(int start_offset, int end_offset) const
{
    if (start_offset > end_offset || !ShowsText())
        return {};
    return Field().text().mid(start_offset, end_offset - start_offset);
}

int FieldAccessible::Offset(int offset) const
{
    return offset == -2 ? cursorPosition() : offset;
}

// A password's text has no boundaries to give; the base class finds them in the text that
// text(int, int) gives.
QString FieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary,
                                          int* start_offset, int* end_offset) const
{
    if (!ShowsText())
        return NoText(start_offset, end_offset);
    return QAccessibleTextInterface::textBeforeOffset(Offset(offset), boundary, start_offset,
                                                      end_offset);
}

QString FieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundary,
                                         int* start_offset, int* end_offset) const
{
    if (!ShowsText())
        return NoText(start_offset, end_offset);
    return QAccessibleTextInterface::textAfterOffset(Offset(offset), boundary, start_offset,
                                                     end_offset);
}

QString FieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundary,
                                      int* start_offset, int* end_offset) const
{
    if (!ShowsText())
        return NoText(start_offset, end_offset);
    return QAccessibleTextInterface::textAtOffset(Offset(offset), boundary, start_offset,
                                                  end_offset);
}

QString FieldAccessible::NoText(int* start_offset, int* end_offset)
{
    *start_offset = *end_offset = -1;
    return {};
}

int FieldAccessible::characterCount() const
{
    return static_cast<int>(Field().text().size());
}

QRect FieldAccessible::characterRect(int offset) const
{
    const QString character = text(offset, offset + 1);
    if (character.isEmpty())
        return {};
    // The field gives input methods a rectangle about its caret, drawn where the field draws the
    // caret (scrolled and aligned as shown); a character stands as far from the caret as the
    // text between them is wide.
    const QLineEdit& field = Field();
    const QRect caret = field.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    const QFontMetrics metrics(field.font());
    const QString shown = field.text();
    const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(offset)) -
                  metrics.horizontalAdvance(shown.left(field.cursorPosition()));
    return {field.mapToGlobal(QPoint(x, caret.y())),
            QSize(metrics.horizontalAdvance(character), caret.height())};
}

int FieldAccessible::offsetAtPoint(const QPoint& point) const
{
    return Field().cursorPositionAt(Field().mapFromGlobal(point));
}

void FieldAccessible::scrollToSubstring(int start_index, int end_index)
{
    Field().setCursorPosition(end_index);
    Field().setCursorPosition(start_index);
}

QString FieldAccessible::attributes(int offset, int* start_offset, int* end_offset) const
{
    Q_UNUSED(offset);
    *start_offset = 0;
    *end_offset = characterCount();
    return {};
}

void FieldAccessible::deleteText(int start_offset, int end_offset)
{
    Field().setText(Field().text().remove(start_offset, end_offset - start_offset));
}

void FieldAccessible::insertText(int offset, const QString& text)
{
    Field().setText(Field().text().insert(offset, text));
}

void FieldAccessible::replaceText(int start_offset, int end_offset, const QString& text)
{
    Field().setText(Field().text().replace(start_offset, end_offset - start_offset, text));
}

QAccessibleInterface* AccessibleField(const QString& class_name, QObject* object)
{
    // A spin box's line edit is read as part of the spin box, as Qt's own factory leaves it.
    if (class_name == QLatin1String(QLineEdit::staticMetaObject.className()) && object != nullptr &&
        object->isWidgetType() && object->objectName() != QLatin1String("qt_spinbox_lineedit"))
        return new FieldAccessible(static_cast<QLineEdit*>(object));
    return nullptr;
}

namespace {

QAccessible::UpdateHandler g_next_update_handler = nullptr;

// Qt's line edit drops its selection as it loses the focus to a Tab, and tells of it; Orca hears
// of it before it hears of the new focus and says "Text unselected." on every Tab out of a field
// whose text was selected. A field that no longer has the focus tells nothing of the selection it
// drops: a user who comes back to it by Tab finds its whole text selected again.
void LeaveOutSelectionDroppedOnLeaving(QAccessibleEvent* event)
{
    if (event->type() == QAccessible::TextSelectionChanged) {
        const auto* field = qobject_cast<const QLineEdit*>(event->object());
        if (field != nullptr && !field->hasFocus() && !field->hasSelectedText())
            return;
    }
    if (g_next_update_handler != nullptr) {
        g_next_update_handler(event);
        return;
    }
    // Qt's bridge takes the event where no handler is installed.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&LeaveOutSelectionDroppedOnLeaving);
}

} // namespace

void InstallAccessibleFields()
{
    static const bool installed = [] {
        QAccessible::installFactory(&AccessibleField);
        return true;
    }();
    Q_UNUSED(installed);
    // In front of whatever handles the events now (Qt's bridge, or a handler installed since).
    const QAccessible::UpdateHandler current =
        QAccessible::installUpdateHandler(&LeaveOutSelectionDroppedOnLeaving);
    if (current != &LeaveOutSelectionDroppedOnLeaving)
        g_next_update_handler = current;
}

} // namespace tarvo::qt
