#pragma once
// How far apart two colours are to a reader, and whether a desktop's palette asks for high
// contrast. The window keeps its own colours against its own light palette unless the desktop
// asks for high contrast; then it takes the desktop's colours throughout.

#include <QColor>
#include <QPalette>

namespace tarvo::qt {

// The contrast ratio of two colours, from 1 (the same) to 21 (black and white), by their relative
// luminance in sRGB, (lighter + 0.05) / (darker + 0.05); the order of the two does not matter.
// Alpha is ignored. Text wants 4.5 or more, 7 or more where contrast is asked for.
// Black on white: 21; (0, 0, 192) on white: 11.9; #777777 on white: 4.48.
double ContrastRatio(const QColor& first, const QColor& second);

// Whether the palette comes from a high-contrast theme: every text that the palette colours, the
// selection's included, stands at 7:1 or more against the background it is drawn on (window,
// fields, buttons, selection). Ordinary themes, light and dark, fall short on the selection,
// which they colour for looks: Qt's own light palette puts white on a mid blue (3.6:1).
bool AsksForHighContrast(const QPalette& palette);

} // namespace tarvo::qt
