// The window under the desktop's themes, as its pixels show it. Its fixed colours were chosen
// against a light palette: on a dark desktop the window keeps that palette and every colour of
// its own; where the desktop asks for high contrast, the theme's colours replace the fixed ones.
// Either way every text must stand at 4.5:1 or more against what it is drawn on.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCalendarWidget>
#include <QColor>
#include <QImage>
#include <QItemSelectionModel>
#include <QPalette>
#include <QPixmap>
#include <QRect>
#include <QRgb>
#include <QTableView>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>

#include "theme_palettes.h"
#include "window/qt/contrast.h"
#include "window_fixture.h"

namespace tarvo::qt::test {
namespace {

// The usual least contrast for text.
constexpr double kReadable = 4.5;

QRect InWindow(const QWidget& window, const QWidget& control, const QRect& area)
{
    return {control.mapTo(&window, area.topLeft()), area.size()};
}

QRect WholeControl(const QWidget& window, const char* name, int inset)
{
    const auto& control = *window.findChild<QWidget*>(QString::fromLatin1(name));
    return InWindow(window, control, control.rect().adjusted(inset, inset, -inset, -inset));
}

QTableView& DaysOf(const QWidget& window)
{
    return *window.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
}

QRect DayCell(const QWidget& window, const QModelIndex& cell)
{
    QTableView& days = DaysOf(window);
    return InWindow(window, *days.viewport(), days.visualRect(cell).adjusted(1, 1, -1, -1));
}

// The place of each text, in the window's logical pixels.
QRect FirstResultLine(const QWidget& window)
{
    const auto& list = *window.findChild<ResultsList*>(QStringLiteral("List1"));
    return InWindow(window, *list.viewport(), list.LineRect(0) & list.viewport()->rect());
}
QRect CalendarMonth(const QWidget& window)
{
    return WholeControl(window, "qt_calendar_monthbutton", 0);
}
QRect CalendarYear(const QWidget& window)
{
    return WholeControl(window, "qt_calendar_yearbutton", 0);
}
QRect DayName(const QWidget& window)
{
    return DayCell(window, DaysOf(window).model()->index(0, 2)); // "Wed"
}
QRect Date(const QWidget& window)
{
    return DayCell(window, DaysOf(window).model()->index(3, 3)); // 12 June, a Thursday
}
QRect SelectedDate(const QWidget& window)
{
    return DayCell(window, DaysOf(window).selectionModel()->selectedIndexes().value(0));
}
QRect Button(const QWidget& window)
{
    return WholeControl(window, "Command1", 3); // inside its border
}
QRect Viewport(const QWidget& window, const char* name)
{
    const auto& box = *window.findChild<QTextEdit*>(QString::fromLatin1(name));
    return InWindow(window, *box.viewport(), box.viewport()->rect());
}
QRect ContactBox(const QWidget& window)
{
    return Viewport(window, "Text1");
}
QRect AgencyBox(const QWidget& window)
{
    return Viewport(window, "Text2");
}
QRect Caption(const QWidget& window)
{
    return WholeControl(window, "Label1", 0);
}
QRect Field(const QWidget& window)
{
    return WholeControl(window, "txtSales", 3); // inside its frame
}

struct TextSpot {
    const char* name;
    QRect (*where)(const QWidget& window);
    // The window's own colours, the same on every desktop that does not ask for high contrast.
    QColor text;
    QColor background;
    // Under high contrast: the roles of the theme's palette that the stock control draws in.
    QPalette::ColorRole theme_text;
    QPalette::ColorRole theme_background;
};

const QColor kFace(239, 239, 239); // the button face of the window's light palette

// Every control whose text has a fixed colour or stands on one, and beside them controls of
// the platform's colours, which keep the window's light look as well.
// clang-format off
const TextSpot kSpots[] = {
    //  name                 where             text                   background             high contrast: text, background
    {"List1: a result line", FirstResultLine, QColor(0, 0, 192),     Qt::white,            QPalette::Text, QPalette::Base},
    {"calendar title: month", CalendarMonth,  QColor(0, 0, 160),     kFace,                QPalette::HighlightedText, QPalette::Highlight},
    {"calendar title: year", CalendarYear,    QColor(0, 0, 160),     kFace,                QPalette::HighlightedText, QPalette::Highlight},
    {"calendar: a day name", DayName,         QColor(0, 0, 160),     kFace,                QPalette::Text, QPalette::AlternateBase},
    {"calendar: a date",     Date,            Qt::black,             kFace,                QPalette::Text, QPalette::Base},
    {"calendar: the selected date", SelectedDate, kFace,             QColor(0, 0, 160),    QPalette::HighlightedText, QPalette::Highlight},
    {"Command1's caption",   Button,          Qt::black,             QColor(0, 192, 192),  QPalette::ButtonText, QPalette::Button},
    {"Text1",                ContactBox,      QColor(255, 255, 192), QColor(0, 0, 255),    QPalette::Text, QPalette::Base},
    {"Text2",                AgencyBox,       Qt::black,             Qt::white,            QPalette::Text, QPalette::Base},
    {"Label1",               Caption,         Qt::black,             kFace,                QPalette::WindowText, QPalette::Window},
    {"txtSales",             Field,           Qt::black,             Qt::white,            QPalette::Text, QPalette::Base},
};
// clang-format on

struct DrawnText {
    QColor text;
    QColor background;
};

// The background is the commonest colour of the spot; the text is the colour that stands out
// from it most: a glyph's most covered pixel, where anti-aliasing has mixed the least of the
// background in. Small regular type may not cover any pixel whole, so its contrast as measured
// is a little below that of its colours.
DrawnText MeasureText(const QImage& shot, const QRect& logical)
{
    const qreal ratio = shot.devicePixelRatio();
    const QRect spot =
        QRect(QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
              QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)))
            .intersected(shot.rect());
    std::map<QRgb, int> counts;
    for (int y = spot.top(); y <= spot.bottom(); ++y)
        for (int x = spot.left(); x <= spot.right(); ++x)
            ++counts[shot.pixel(x, y)];
    DrawnText drawn;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            drawn.background = QColor(colour);
            most = count;
        }
    }
    drawn.text = drawn.background;
    for (const auto& [colour, count] : counts) {
        if (ContrastRatio(QColor(colour), drawn.background) >
            ContrastRatio(drawn.text, drawn.background))
            drawn.text = QColor(colour);
    }
    return drawn;
}

// Whether a glyph's most covered pixel is the text colour laid over the background, covering
// at least 60% of the pixel: each channel that far from the background towards the text's,
// within what the blending's rounding moves it.
bool IsTextOver(const QColor& drawn, const QColor& text, const QColor& background)
{
    constexpr double kLeastCoverage = 0.6;
    constexpr int kTolerance = 8;
    const int spans[] = {text.red() - background.red(), text.green() - background.green(),
                         text.blue() - background.blue()};
    const int moved[] = {drawn.red() - background.red(), drawn.green() - background.green(),
                         drawn.blue() - background.blue()};
    // The coverage, from the channel in which text and background differ most.
    std::size_t widest = 0;
    for (std::size_t channel = 1; channel < 3; ++channel) {
        if (std::abs(spans[channel]) > std::abs(spans[widest]))
            widest = channel;
    }
    if (spans[widest] == 0)
        return moved[0] == 0 && moved[1] == 0 && moved[2] == 0;
    const double coverage = static_cast<double>(moved[widest]) / spans[widest];
    if (coverage < kLeastCoverage || coverage > 1.0)
        return false;
    for (std::size_t channel = 0; channel < 3; ++channel) {
        if (std::abs(moved[channel] - coverage * spans[channel]) > kTolerance)
            return false;
    }
    return true;
}

struct Theme {
    const char* name;
    QPalette palette;
    bool high_contrast;
};

class ThemeTest : public WindowTest {
protected:
    void TearDown() override
    {
        // Back to the platform's own palette for the tests that follow.
        QApplication::setPalette(QPalette());
    }

    // Shows one result line, with the focus back in the first field as at start, so that no
    // focus frame is drawn over a text.
    void ShowALine()
    {
        ClickCalculate();
        Find("txtSales").setFocus();
        ASSERT_EQ(Lines().size(), 1);
    }

    QImage Shot() const { return m_window->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // Every spot of the window as shown under the theme.
    void ExpectReadable(const Theme& theme) const
    {
        SCOPED_TRACE(theme.name);
        const QImage shot = Shot();
        for (const TextSpot& spot : kSpots) {
            SCOPED_TRACE(spot.name);
            const DrawnText drawn = MeasureText(shot, spot.where(*m_window));
            EXPECT_GE(ContrastRatio(drawn.text, drawn.background), kReadable)
                << "text " << drawn.text.name().toStdString() << " on "
                << drawn.background.name().toStdString();
            if (theme.high_contrast) {
                // The stock controls draw the theme's colours; the button's face is a gentle
                // gradient of its colour.
                const QColor text = theme.palette.color(spot.theme_text);
                EXPECT_TRUE(IsTextOver(drawn.text, text, drawn.background))
                    << drawn.text.name().toStdString() << " is not " << text.name().toStdString();
                EXPECT_TRUE(IsNear(drawn.background, theme.palette.color(spot.theme_background)))
                    << drawn.background.name().toStdString();
            } else {
                EXPECT_TRUE(IsTextOver(drawn.text, spot.text, drawn.background))
                    << drawn.text.name().toStdString() << " is not "
                    << spot.text.name().toStdString();
                EXPECT_EQ(drawn.background, spot.background)
                    << drawn.background.name().toStdString();
            }
        }
    }

    const std::vector<Theme> m_themes = {
        {"the default palette", QApplication::palette(), false},
        {"a dark desktop", DarkDesktopPalette(), false},
        {"high contrast, white on black", HighContrastDarkPalette(), true},
        {"high contrast, black on white", HighContrastLightPalette(), true},
    };
};

TEST_F(ThemeTest, EveryTextIsReadableInTheThemeTheWindowOpensIn)
{
    for (const Theme& theme : m_themes) {
        QApplication::setPalette(theme.palette);
        OpenWindow();
        ShowALine();
        ExpectReadable(theme);
    }
}

// A user who changes the desktop's theme while the program runs: the window follows at once.
TEST_F(ThemeTest, WindowFollowsAThemeChangedWhileItRuns)
{
    ShowALine();
    for (const int index : {2, 1, 3, 0, 3, 2}) {
        const Theme& theme = m_themes.at(static_cast<std::size_t>(index));
        QApplication::setPalette(theme.palette);
        ExpectReadable(theme);
    }
}

// Every control, those without text and the calendar's parts included: under high contrast
// none keeps a colour the theme does not have, from the form's palette or a style sheet.
TEST_F(ThemeTest, UnderHighContrastNoControlKeepsAColourOfItsOwn)
{
    for (const Theme& theme : m_themes) {
        if (!theme.high_contrast)
            continue;
        SCOPED_TRACE(theme.name);
        QApplication::setPalette(theme.palette);
        OpenWindow();
        std::set<QRgb> theirs;
        for (int role = 0; role < QPalette::NColorRoles; ++role)
            theirs.insert(theme.palette.color(static_cast<QPalette::ColorRole>(role)).rgba());
        for (const QWidget* control : m_window->findChildren<QWidget*>()) {
            SCOPED_TRACE(control->objectName().toStdString());
            for (const QPalette::ColorRole role :
                 {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::AlternateBase,
                  QPalette::Text, QPalette::Button, QPalette::ButtonText, QPalette::Highlight,
                  QPalette::HighlightedText}) {
                const QColor colour = control->palette().color(role);
                EXPECT_TRUE(theirs.count(colour.rgba()) == 1)
                    << "role " << role << ": " << colour.name().toStdString();
            }
        }
    }
}

// The form holds the window's palette: Qt's own light palette, whole, so that no role is left to
// a dark desktop's palette. Under the default palette the window shows exactly the platform's.
TEST_F(ThemeTest, WindowPaletteIsQtsLightDefault)
{
    const QPalette light = QtLightPalette();
    const QPalette& window = m_window->palette();
    for (const QPalette::ColorRole role :
         {QPalette::Window, QPalette::WindowText, QPalette::Base, QPalette::AlternateBase,
          QPalette::Text, QPalette::Button, QPalette::ButtonText, QPalette::Light,
          QPalette::Midlight, QPalette::Dark, QPalette::Mid, QPalette::Shadow, QPalette::Highlight,
          QPalette::HighlightedText}) {
        SCOPED_TRACE(role);
        EXPECT_EQ(window.color(role).rgba(), light.color(role).rgba());
    }
    const QPalette& platform = QApplication::palette();
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colour_group = static_cast<QPalette::ColorGroup>(group);
            const auto colour_role = static_cast<QPalette::ColorRole>(role);
            if (colour_role == QPalette::NoRole)
                continue;
            SCOPED_TRACE(testing::Message() << "group " << group << ", role " << role);
            EXPECT_TRUE(window.isBrushSet(colour_group, colour_role));
            EXPECT_EQ(window.color(colour_group, colour_role).rgba(),
                      platform.color(colour_group, colour_role).rgba());
        }
    }
}

} // namespace
} // namespace tarvo::qt::test
