// The results list at scale: a click that adds a line must not measure every line already in the
// list, or each click grows slower as lines accumulate.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
#include <QScrollBar>
#include <QStringList>
#include <QStyledItemDelegate>

#include "window_fixture.h"

namespace tarvo::test {
namespace {

// The list's own delegate, counting how often the view asks it for a line's size.
class CountingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        ++size_hints;
        return QStyledItemDelegate::sizeHint(option, index);
    }

    mutable int size_hints = 0;
};

TEST_F(WindowTest, AClickMeasuresNoEarlierLineOfTheList)
{
    auto& list = Find<QListWidget>("List1");
    auto* delegate = new CountingDelegate(&list);
    list.setItemDelegate(delegate);
    constexpr int kEarlierLines = 2000;
    list.addItems(
        QStringList(kEarlierLines, QStringLiteral("A loan of 1 dollars  at 1% for 1 years =  1")));
    QCoreApplication::processEvents();

    delegate->size_hints = 0;
    ClickCalculate();
    QCoreApplication::processEvents();

    ASSERT_EQ(list.count(), kEarlierLines + 1);
    // Laying the list out again takes one line's size for all of them, once or twice; measuring
    // each line would take more than 2000.
    EXPECT_LE(delegate->size_hints, 4);
}

// Every line is laid out at one size; that size must still fit the widest line, or an earlier,
// longer line would be cut off with no scroll bar to reach its end.
TEST_F(WindowTest, AShorterLaterLineLeavesALongerEarlierOneWhole)
{
    auto& list = Find<QListWidget>("List1");
    const QString longer = QStringLiteral(
        "A loan of 123456789012345 dollars  at 12.3456789012345% for 30 years =  1.5E+20");
    const QString shorter = QStringLiteral("A loan of 600 dollars  at 12% for 1 years =  53.31");
    for (const QString& line : {longer, shorter}) {
        list.addItem(line);
        QCoreApplication::processEvents();
    }
    const int needed = list.fontMetrics().horizontalAdvance(longer);
    EXPECT_GE(list.visualItemRect(list.item(0)).width(), needed);
    EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), needed);
}

} // namespace
} // namespace tarvo::test
