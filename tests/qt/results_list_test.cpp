// The results list: a click that measures no earlier line, a width that fits the widest line,
// selection by keys and mouse, copying, drawing, and the lines as a screen reader sees them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTest>

#include "tests/support/shared_looks.h"
#include "theme_palettes.h"
#include "window/qt/results_list.h"
#include "window_fixture.h"

namespace tarvo::qt::test {
namespace {

// Counts the style's measurements of list lines.
class CountingStyle final : public QProxyStyle {
public:
    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override
    {
        if (type == CT_ItemViewItem)
            ++line_measurements;
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

    mutable int line_measurements = 0;
};

constexpr int kEarlierLines = 2000;

// Gives the list that many lines, then a style that counts the lines measured from here on.
CountingStyle& CountMeasurementsAfterLines(ResultsList& list, int lines)
{
    auto* style = new CountingStyle;
    style->setParent(&list);
    list.setStyle(style);
    for (int line = 0; line < lines; ++line)
        list.AppendLine("A loan of 1 dollars  at 1% for 1 years =  1");
    QCoreApplication::processEvents();
    style->line_measurements = 0;
    return *style;
}

// A click at the end of a long list must not measure or lay out the lines already there, or
// each click grows slower as the day's lines accumulate.
TEST_F(WindowTest, AClickMeasuresNoEarlierLineOfTheList)
{
    auto& list = Find<ResultsList>("List1");
    CountingStyle& style = CountMeasurementsAfterLines(list, kEarlierLines);
    ClickCalculate();
    QCoreApplication::processEvents();

    ASSERT_EQ(list.LineCount(), kEarlierLines + 1);
    EXPECT_LE(style.line_measurements, 2) << "measuring each line would take over 2000";
}

// The window gives its controls their palette again when the desktop's theme changes, and a
// control under a style sheet then has its sheet's font taken away and given back. A long list
// must not measure its lines for a font that comes back as it was.
TEST_F(WindowTest, AThemeChangeMeasuresNoLineOfTheList)
{
    auto& list = Find<ResultsList>("List1");
    CountingStyle& style = CountMeasurementsAfterLines(list, kEarlierLines);
    for (const QPalette& theme :
         {DarkDesktopPalette(), HighContrastDarkPalette(), QtLightPalette()}) {
        QApplication::setPalette(theme);
        QCoreApplication::processEvents();
    }
    QApplication::setPalette(QPalette());
    QCoreApplication::processEvents();

    EXPECT_LE(style.line_measurements, 2) << "measuring each line would take over 2000";
    EXPECT_GE(list.LineRect(0).width(), list.viewport()->width());
}

// Every line has one width, that of the widest line: an earlier, longer line stays whole and
// can be scrolled to its end after a shorter one is added.
TEST_F(WindowTest, AShorterLaterLineLeavesALongerEarlierOneWhole)
{
    auto& list = Find<ResultsList>("List1");
    const std::string longer = "A loan of 123456789012345 dollars  at 12.3456789012345% for 30 "
                               "years =  1.5E+20 and then some more to pass the edge";
    list.AppendLine(longer);
    list.AppendLine("A loan of 600 dollars  at 12% for 1 years =  53.31");
    QCoreApplication::processEvents();
    const int needed = list.fontMetrics().horizontalAdvance(QString::fromStdString(longer));
    ASSERT_GT(needed, list.viewport()->width()) << "the line must be wider than the box";
    EXPECT_GE(list.LineRect(0).width(), needed);
    EXPECT_GE(list.horizontalScrollBar()->maximum() + list.viewport()->width(), needed);
}

// Lines stand as far apart as in the Windows program's list box (tests/support/shared_looks.h),
// in the window's pixels at every scale; Qt's own measure of a line of Tahoma would give 11.
TEST_F(WindowTest, ListLinesStandAsFarApartAsInTheWindowsProgram)
{
    auto& list = Find<ResultsList>("List1");
    for (const char* line : {"first", "second", "third"})
        list.AppendLine(line);
    QCoreApplication::processEvents();
    EXPECT_EQ(list.LineRect(0).height(), tarvo::test::kListLinePitch);
    EXPECT_EQ(list.LineRect(2).top() - list.LineRect(0).top(), 2 * tarvo::test::kListLinePitch);
    EXPECT_EQ(list.RowAt(QPoint(5, tarvo::test::kListLinePitch - 1)), 0);
    EXPECT_EQ(list.RowAt(QPoint(5, tarvo::test::kListLinePitch)), 1);
}

struct Navigation {
    const char* name;
    std::vector<Qt::Key> keys;
    int current;
    int selected;
    // The first line shown.
    int top;
};
// Rows that depend on how many lines the box shows: a page's move (the lines shown less one, which
// stays in view), and the first line of the last page.
constexpr int kLines = 30;
constexpr int kPage = -2;
constexpr int kLastPage = -3;

class ListKeysTest : public WindowTest, public ::testing::WithParamInterface<Navigation> { };

// Reached by Tab, the list gives its first line the keyboard's attention without selecting it;
// the arrow, page, Home and End keys then move the one selection and keep it in view.
TEST_P(ListKeysTest, KeysMoveTheOneSelectionAndKeepItInView)
{
    auto& list = Find<ResultsList>("List1");
    for (int line = 0; line < kLines; ++line)
        list.AppendLine("line " + std::to_string(line));
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    list.setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : GetParam().keys)
        QTest::keyClick(&list, key);
    const int page = list.verticalScrollBar()->pageStep();
    ASSERT_GT(page, 1);
    ASSERT_LT(page, kLines) << "the list must overflow its box";
    const auto resolve = [&](int row) {
        return row == kPage ? page - 1 : row == kLastPage ? kLines - page : row;
    };
    EXPECT_EQ(list.CurrentRow(), resolve(GetParam().current));
    EXPECT_EQ(list.SelectedRow(), resolve(GetParam().selected));
    EXPECT_EQ(list.verticalScrollBar()->value(), resolve(GetParam().top));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Keys, ListKeysTest, ::testing::Values(
    Navigation{"TabAlone",       {},                                          0,        -1,       0},
    Navigation{"Down",           {Qt::Key_Down},                              1,        1,        0},
    Navigation{"UpAtTheTop",     {Qt::Key_Up, Qt::Key_Up},                    0,        0,        0},
    Navigation{"End",            {Qt::Key_End},                               kLines-1, kLines-1, kLastPage},
    Navigation{"EndThenDown",    {Qt::Key_End, Qt::Key_Down},                 kLines-1, kLines-1, kLastPage},
    Navigation{"EndThenHome",    {Qt::Key_End, Qt::Key_Home},                 0,        0,        0},
    Navigation{"PageDown",       {Qt::Key_PageDown},                          kPage,    kPage,    0},
    Navigation{"PageDownAndUp",  {Qt::Key_PageDown, Qt::Key_PageUp},          0,        0,        0},
    Navigation{"EndThenPageUp",  {Qt::Key_End, Qt::Key_PageUp},               kLastPage,kLastPage,kLastPage}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(WindowTest, AClickSelectsALineAndCtrlCCopiesIt)
{
    auto& list = Find<ResultsList>("List1");
    for (const char* line : {"first", "second", "A loan of 1\u202f000 \u20ac"})
        list.AppendLine(line);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.LineRect(2).center());
    EXPECT_EQ(list.SelectedRow(), 2);
    EXPECT_TRUE(list.hasFocus());
    QTest::keyClick(&list, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QString::fromUtf8("A loan of 1\u202f000 \u20ac"));
    // A click below the last line changes nothing.
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, list.LineRect(5).center());
    EXPECT_EQ(list.SelectedRow(), 2);
}

// The selected line is drawn on the highlight (which the style shades slightly), the others on
// the list's background.
TEST_F(WindowTest, TheSelectedLineIsDrawnHighlighted)
{
    auto& list = Find<ResultsList>("List1");
    for (const char* line : {"a", "b", "c"})
        list.AppendLine(line);
    list.SelectRow(1);
    m_window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
    list.setFocus();
    const QImage shown = list.viewport()->grab().toImage();
    const auto colour_at = [&](int row) {
        const QRect line = list.LineRect(row);
        const qreal ratio = shown.devicePixelRatio();
        return shown.pixelColor(QPointF(line.right() - 20, line.center().y()).toPoint() * ratio);
    };
    EXPECT_TRUE(IsNear(colour_at(1), list.palette().color(QPalette::Active, QPalette::Highlight)));
    EXPECT_EQ(colour_at(0), list.palette().color(QPalette::Base));
    EXPECT_EQ(colour_at(2), list.palette().color(QPalette::Base));
}

// A screen reader sees a list named "Results" whose items are the lines, with their selection.
TEST_F(WindowTest, AScreenReaderReadsTheLinesAsListItems)
{
    auto& list = Find<ResultsList>("List1");
    ClickCalculate();
    list.AppendLine("second");
    list.SelectRow(1);
    QAccessibleInterface* results = QAccessible::queryAccessibleInterface(&list);
    ASSERT_NE(results, nullptr);
    EXPECT_EQ(results->role(), QAccessible::List);
    EXPECT_EQ(results->text(QAccessible::Name), QStringLiteral("Results"));
    ASSERT_EQ(results->childCount(), 2);
    const QStringList expected = {
        QStringLiteral("A loan of 90000 dollars  at 6% for 30 years =  539.6"),
        QStringLiteral("second")};
    for (int row = 0; row < 2; ++row) {
        QAccessibleInterface* line = results->child(row);
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->role(), QAccessible::ListItem);
        EXPECT_EQ(line->text(QAccessible::Name), expected[row]);
        EXPECT_EQ(line->parent(), results);
        EXPECT_EQ(results->indexOfChild(line), row);
        EXPECT_EQ(line->state().selected, row == 1);
    }
    EXPECT_EQ(results->child(2), nullptr);
}

} // namespace
} // namespace tarvo::qt::test
