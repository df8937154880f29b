#pragma once
// Palettes that stand for desktop themes in the window's tests, as a platform theme sets them on
// the application.

#include <QPalette>

namespace tarvo::qt::test {

// Qt's own light palette, which the window's form holds: grey window and buttons, white fields.
QPalette QtLightPalette();
// What Qt 6.4's GTK platform theme gives under GTK_THEME=Adwaita:dark (Fusion's dark palette),
// as measured on this system.
QPalette DarkDesktopPalette();
// High-contrast themes: white on black with a cyan selection, and black on white with a dark
// purple one.
QPalette HighContrastDarkPalette();
QPalette HighContrastLightPalette();

} // namespace tarvo::qt::test
