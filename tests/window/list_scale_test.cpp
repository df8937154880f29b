// The results list at scale: a click that adds a line must not measure every line already in the
// list, or each click grows slower as lines accumulate.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QListWidget>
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

} // namespace
} // namespace tarvo::test
