#include "window/results_list.h"

#include <algorithm>

#include <QStyledItemDelegate>

namespace tarvo {
namespace {

// With uniform item sizes the view asks for the size of one line, the last, each time the list
// changes. Every line is the last once, so the widest width seen is the widest of all lines.
class WidestLineDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        m_widest = std::max(m_widest, size.width());
        size.setWidth(m_widest);
        return size;
    }

private:
    mutable int m_widest = 0;
};

} // namespace

ResultsList::ResultsList(QWidget* parent) : QListWidget(parent)
{
    setUniformItemSizes(true);
    setItemDelegate(new WidestLineDelegate(this));
}

} // namespace tarvo
