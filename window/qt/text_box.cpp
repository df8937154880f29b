#include "window/qt/text_box.h"

#include <QFont>
#include <QTextDocument>
#include <QTextOption>

namespace tarvo::qt {

TextBox::TextBox(QWidget* parent) : QTextEdit(parent)
{
}

Qt::Alignment TextBox::Alignment() const
{
    return document()->defaultTextOption().alignment();
}

void TextBox::SetAlignment(Qt::Alignment alignment)
{
    // The document's default option applies to every paragraph that sets no alignment of its
    // own, which is every paragraph of a plain text.
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(alignment);
    document()->setDefaultTextOption(option);
}

qreal TextBox::DocumentMargin() const
{
    return document()->documentMargin();
}

void TextBox::SetDocumentMargin(qreal margin)
{
    document()->setDocumentMargin(margin);
}

void TextBox::SetCharacterSpacing(qreal pixels)
{
    m_character_spacing = pixels;
    ApplyFont();
}

void TextBox::changeEvent(QEvent* event)
{
    // QTextEdit gives its document the box's new font; the spacing goes on top of it.
    QTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        ApplyFont();
}

void TextBox::ApplyFont()
{
    QFont font = this->font();
    if (m_character_spacing != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, m_character_spacing);
    document()->setDefaultFont(font);
}

} // namespace tarvo::qt
