#include "window/qt/text_box.h"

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

} // namespace tarvo::qt
