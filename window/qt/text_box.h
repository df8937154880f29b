#pragma once
// A multi-line text box whose alignment and inner margin a form can set. QTextEdit aligns only
// single paragraphs and keeps its margin in its document, out of a form's reach; here both are
// properties that hold for the whole text, including whatever the user types.

#include <QTextEdit>
#include <QtGlobal>

namespace tarvo::qt {

class TextBox final : public QTextEdit {
    Q_OBJECT
    // The alignment of every line, typed lines included (Qt::AlignHCenter centres them).
    Q_PROPERTY(Qt::Alignment alignment READ Alignment WRITE SetAlignment)
    // The space between the frame and the text, in pixels (QTextDocument's documentMargin).
    Q_PROPERTY(qreal documentMargin READ DocumentMargin WRITE SetDocumentMargin)

public:
    explicit TextBox(QWidget* parent = nullptr);

    Qt::Alignment Alignment() const;
    void SetAlignment(Qt::Alignment alignment);
    qreal DocumentMargin() const;
    void SetDocumentMargin(qreal margin);
};

} // namespace tarvo::qt
