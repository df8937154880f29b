// The window from the keyboard: where the focus starts, the tab order, and the button's keys.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "window_fixture.h"

namespace tarvo::qt::test {
namespace {

// The control that holds the focus: the widget itself or, for a compound control such as the
// calendar, the part it hands its focus to.
bool HasFocus(const QWidget& control)
{
    const QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == &control || control.isAncestorOf(focus));
}

class KeyboardTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }
};

TEST_F(KeyboardTest, FocusStartsInSalePrice)
{
    EXPECT_TRUE(HasFocus(Find("txtSales")));
}

// By tab index: the fields go sale price, rate, years, down payment, not top to bottom.
constexpr const char* kTabCycle[] = {"txtSales", "txtRate",  "txtYears", "txtDown",   "Text1",
                                     "Text2",    "Command1", "List1",    "Calendar1", "txtSales"};

TEST_F(KeyboardTest, TabVisitsTheControlsInTheStoredOrder)
{
    Find("txtSales").setFocus();
    for (std::size_t step = 1; step < std::size(kTabCycle); ++step) {
        SCOPED_TRACE(std::string(kTabCycle[step - 1]) + " -> " + kTabCycle[step]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_TRUE(HasFocus(Find(kTabCycle[step])));
    }
}

TEST_F(KeyboardTest, ShiftTabVisitsThemBackwards)
{
    Find("txtSales").setFocus();
    for (std::size_t step = std::size(kTabCycle) - 1; step > 0; --step) {
        SCOPED_TRACE(std::string(kTabCycle[step]) + " <- " + kTabCycle[step - 1]);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        ASSERT_TRUE(HasFocus(Find(kTabCycle[step - 1])));
    }
}

// The keyboard's press of the focused button is a click, as much as the mouse's.
TEST_F(KeyboardTest, KeysOnTheFocusedButtonCalculate)
{
    struct KeyCase {
        const char* name;
        Qt::Key key;
    };
    const KeyCase kKeys[] = {
        {"Space", Qt::Key_Space}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
    auto& button = Find<QPushButton>("Command1");
    int lines = 0;
    for (const KeyCase& c : kKeys) {
        SCOPED_TRACE(c.name);
        button.setFocus();
        ASSERT_TRUE(button.hasFocus());
        QTest::keyClick(&button, c.key);
        EXPECT_EQ(Lines().size(), ++lines);
        EXPECT_EQ(m_feedback->alerts, lines);
    }
    EXPECT_TRUE(m_feedback->reports.empty());
}

TEST_F(KeyboardTest, TypedFieldsAreReadAtTheClick)
{
    Type("txtSales", "200000");
    ClickCalculate();
    Type("txtSales", "1");
    // 190000 at 0.5% a month over 360 months: 1139.1459977...
    EXPECT_EQ(Lines(), QStringList{"A loan of 190000 dollars  at 6% for 30 years =  1139.15"});
}

} // namespace
} // namespace tarvo::qt::test
