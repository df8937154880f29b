#include "theme_palettes.h"

#include <QColor>

namespace tarvo::qt::test {
namespace {

// The public functions fill these members by position, so reordering them moves colours onto other
// roles without any error. For example, QtLightPalette's fourth value, f7f7f7, lands on
// alternate_base.
struct ThemeColours {
    QColor window, window_text, base, alternate_base, text, button, button_text;
    QColor light, midlight, dark, mid, shadow, highlight, highlighted_text;
};

// The colours in every colour group, the rest as the application's palette has them.
QPalette PaletteOf(const ThemeColours& c)
{
    QPalette palette;
    // The table holds references into c, so it is only valid during this call.
    const struct {
        QPalette::ColorRole role;
        const QColor& colour;
    } kRoles[] = {
        {QPalette::Window, c.window},
        {QPalette::WindowText, c.window_text},
        {QPalette::Base, c.base},
        {QPalette::AlternateBase, c.alternate_base},
        {QPalette::Text, c.text},
        {QPalette::Button, c.button},
        {QPalette::ButtonText, c.button_text},
        {QPalette::Light, c.light},
        {QPalette::Midlight, c.midlight},
        {QPalette::Dark, c.dark},
        {QPalette::Mid, c.mid},
        {QPalette::Shadow, c.shadow},
        {QPalette::Highlight, c.highlight},
        {QPalette::HighlightedText, c.highlighted_text},
    };
    // setColor without a group sets the role in every colour group, so Active, Inactive and
    // Disabled all get the same colour.
    for (const auto& role : kRoles)
        palette.setColor(role.role, role.colour);
    return palette;
}

} // namespace

QPalette QtLightPalette()
{
    // One face colour serves both the window and the buttons.
    const QColor face(0xef, 0xef, 0xef);
    return PaletteOf({face, Qt::black, Qt::white, QColor(0xf7, 0xf7, 0xf7), Qt::black, face,
                      Qt::black, Qt::white, QColor(0xca, 0xca, 0xca), QColor(0x9f, 0x9f, 0x9f),
                      QColor(0xb8, 0xb8, 0xb8), QColor(0x76, 0x76, 0x76), QColor(0x30, 0x8c, 0xc6),
                      Qt::white});
}

QPalette DarkDesktopPalette()
{
    const QColor face(0x32, 0x32, 0x32);
    const QColor text(0xf0, 0xf0, 0xf0);
    return PaletteOf({face, text, QColor(0x24, 0x24, 0x24), QColor(0x2b, 0x2b, 0x2b), text, face,
                      text, QColor(0x4b, 0x4b, 0x4b), QColor(0x2a, 0x2a, 0x2a),
                      QColor(0x21, 0x21, 0x21), QColor(0x26, 0x26, 0x26), QColor(0x19, 0x19, 0x19),
                      QColor(0x30, 0x8c, 0xc6), text});
}

QPalette HighContrastDarkPalette()
{
    // Apart from the selection, Mid's grey is the only colour here that is neither black nor
    // white.
    return PaletteOf({Qt::black, Qt::white, Qt::black, Qt::black, Qt::white, Qt::black, Qt::white,
                      Qt::white, Qt::white, Qt::white, QColor(0x80, 0x80, 0x80), Qt::white,
                      QColor(26, 235, 255), Qt::black});
}

QPalette HighContrastLightPalette()
{
    return PaletteOf({Qt::white, Qt::black, Qt::white, Qt::white, Qt::black, Qt::white, Qt::black,
                      Qt::black, Qt::black, Qt::black, QColor(0x80, 0x80, 0x80), Qt::black,
                      QColor(55, 0, 110), Qt::white});
}

} // namespace tarvo::qt::test
