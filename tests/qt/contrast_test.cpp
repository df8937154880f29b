// The contrast ratio of two colours, and which desktop palettes ask for high contrast.

#include <gtest/gtest.h>

#include <QColor>
#include <QPalette>

#include "theme_palettes.h"
#include "window/qt/contrast.h"

namespace tarvo::qt::test {
namespace {

TEST(ContrastRatio, MatchesWorkedRatios)
{
    struct RatioCase {
        const char* name;
        QColor first;
        QColor second;
        double ratio;
    };
    // Worked by hand from the sRGB luminance: (0, 0, 192) has 0.0722 * 0.5271 = 0.0381, so on
    // white (1.05) / (0.0881) = 11.92; #777777 on white is WCAG's own example of just too little.
    // clang-format off
    const RatioCase kRatios[] = {
        //  name                                 first                  second                 ratio
        {"black on white: the most there is",  QColor(0, 0, 0),       QColor(255, 255, 255), 21.0},
        {"a colour against itself",            QColor(0, 0, 192),     QColor(0, 0, 192),     1.0},
        {"the results' blue on white",         QColor(0, 0, 192),     QColor(255, 255, 255), 11.92},
        {"order does not matter",              QColor(255, 255, 255), QColor(0, 0, 192),     11.92},
        {"#777777 on white: just below 4.5",   QColor(0x77, 0x77, 0x77), QColor(255, 255, 255), 4.48},
        {"the results' blue on a dark field",  QColor(0, 0, 192),     QColor(0x24, 0x24, 0x24), 1.30},
        {"Qt's selection: white on mid blue",  QColor(255, 255, 255), QColor(0x30, 0x8c, 0xc6), 3.69},
        {"alpha is not looked at",             QColor(0, 0, 0, 10),   QColor(255, 255, 255), 21.0},
    };
    // clang-format on
    for (const RatioCase& c : kRatios) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(ContrastRatio(c.first, c.second), c.ratio, 0.005);
    }
}

TEST(AsksForHighContrast, TellsHighContrastThemesFromOrdinaryOnes)
{
    // A light theme whose texts are all strong but whose selection is a mid blue, as ordinary
    // themes colour it.
    QPalette strong_texts = HighContrastLightPalette();
    strong_texts.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
    strong_texts.setColor(QPalette::HighlightedText, Qt::white);
    // A high-contrast theme but for grey captions on its buttons.
    QPalette weak_buttons = HighContrastDarkPalette();
    weak_buttons.setColor(QPalette::ButtonText, QColor(0x60, 0x60, 0x60));
    // One colour group alone is looked at: the window's, while it is active.
    QPalette dim_when_inactive = HighContrastDarkPalette();
    dim_when_inactive.setColor(QPalette::Inactive, QPalette::WindowText, QColor(0x30, 0x30, 0x30));
    struct PaletteCase {
        const char* name;
        QPalette palette;
        bool high_contrast;
    };
    const PaletteCase kPalettes[] = {
        {"Qt's own light palette", QtLightPalette(), false},
        {"Qt's palette on a dark desktop", DarkDesktopPalette(), false},
        {"white on black", HighContrastDarkPalette(), true},
        {"black on white", HighContrastLightPalette(), true},
        {"strong texts, ordinary selection", strong_texts, false},
        {"strong but for the buttons", weak_buttons, false},
        {"dim only while inactive", dim_when_inactive, true},
    };
    for (const PaletteCase& c : kPalettes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AsksForHighContrast(c.palette), c.high_contrast);
    }
}

} // namespace
} // namespace tarvo::qt::test
