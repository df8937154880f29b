// The fonts the window's controls really get. The form names Windows fonts; on this system
// fontconfig stands free fonts of the same metrics in for them, with the package's snippet
// (resources/35-tarvo-tahoma.conf) for Tahoma and MS Sans Serif. A control that fell back to the
// desktop's default sans-serif would keep its size but not its widths: captions would no longer
// fit their boxes as the form lays them out. These tests run with FONTCONFIG_FILE set to the
// build's configuration, the system's with that snippet added.

#include <gtest/gtest.h>

#include <QFont>
#include <QFontInfo>
#include <QLatin1String>
#include <QString>
#include <QTableView>
#include <QWidget>

#include "tests/qt/window_fixture.h"
#include "window/qt/results_list.h"

namespace tarvo::qt::test {
namespace {

struct FontCase {
    const char* control;    // object name, in the form or inside the calendar
    const char* named;      // the family the form names
    const char* substitute; // the family fontconfig must give, metric-compatible with it
    bool bold;
};

// clang-format off
const FontCase kFonts[] = {
    //  control                   named            substitute        bold
    {"Command1", "MS Sans Serif", "Tahoma", true},
    {"List1", "Tahoma", "Tahoma", true},
    {"Text2", "Arial", "Liberation Sans", true},
    {"Text1", "Courier", "Nimbus Mono PS", true},
    {"Label1", "Arial", "Liberation Sans", false},
    {"Label4", "Arial", "Liberation Sans", false},
    {"Label2", "Arial", "Liberation Sans", false},
    {"Label3", "Arial", "Liberation Sans", false},
    {"txtSales", "Arial", "Liberation Sans", false},
    {"txtDown", "Arial", "Liberation Sans", false},
    {"txtRate", "Arial", "Liberation Sans", false},
    {"txtYears", "Arial", "Liberation Sans", false},
    {"Calendar1", "Arial", "Liberation Sans", false},
    {"qt_calendar_monthbutton", "Arial", "Liberation Sans", true},
    {"qt_calendar_yearbutton", "Arial", "Liberation Sans", true},
    {"qt_calendar_calendarview", "Arial", "Liberation Sans", false},
};
// clang-format on

const char kFontHint[] = "the fonts come from fonts-liberation, fonts-urw-base35 and fonts-wine "
                         "(scripts/install-deps.sh) and the build's FONTCONFIG_FILE";

// The family without the foundry that Qt appends where two foundries share a family name
// ("Nimbus Mono PS [urw]").
QString FamilyOf(const QFontInfo& info)
{
    QString family = info.family();
    const qsizetype foundry = family.indexOf(QLatin1String(" ["));
    if (foundry > 0 && family.endsWith(QLatin1Char(']')))
        family.truncate(foundry);
    return family;
}

TEST_F(WindowTest, EveryControlGetsAMetricCompatibleFont)
{
    for (const FontCase& c : kFonts) {
        SCOPED_TRACE(c.control);
        QWidget& control = Find(c.control);
        control.ensurePolished();
        const QFont font = control.font();
        EXPECT_EQ(font.family(), c.named);
        const QFontInfo info(font);
        EXPECT_EQ(FamilyOf(info), c.substitute) << kFontHint;
        EXPECT_EQ(info.bold(), c.bold);
    }
}

// The results list's line pitch is Windows' list box's at every size of its font: what
// LB_GETITEMHEIGHT gives for Tahoma bold under Wine at 96, 144 and 192 dpi, where the font is 11,
// 17 and 22 pixels high. Windows rounds the ascent and the descent each, so the pitch does not
// grow as the font does.
TEST(ListLinePitch, IsWindowsListBoxsAtEverySize)
{
    struct Case {
        int pixels;
        int pitch;
    };
    //  font pixels   pitch
    const Case kCases[] = {{11, 13}, {17, 21}, {22, 27}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pixels);
        QFont font(QStringLiteral("Tahoma"));
        font.setBold(true);
        font.setPixelSize(c.pixels);
        ASSERT_EQ(FamilyOf(QFontInfo(font)), "Tahoma") << kFontHint;
        EXPECT_EQ(LinePitch(font), c.pitch);
    }
}

// The calendar draws its day names and dates in fonts of its model, not of a widget.
TEST_F(WindowTest, CalendarDaysGetTheArialSubstitute)
{
    auto& view = Find<QTableView>("qt_calendar_calendarview");
    for (const int row : {0, 1}) { // the day names, the first week
        SCOPED_TRACE(row);
        const QFont font =
            view.model()->data(view.model()->index(row, 0), Qt::FontRole).value<QFont>();
        EXPECT_EQ(FamilyOf(QFontInfo(font)), "Liberation Sans") << kFontHint;
        EXPECT_EQ(QFontInfo(font).bold(), row == 0);
    }
}

} // namespace
} // namespace tarvo::qt::test
