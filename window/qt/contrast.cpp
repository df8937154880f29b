/*
 * Measures how far apart two colours are by WCAG relative luminance, and judges a palette
 * high-contrast when four text-on-background pairs of its Active group each reach 7:1.
 */
#include "window/qt/contrast.h"

#include <algorithm>
#include <cmath>

namespace tarvo::qt {

namespace {

// WCAG's enhanced contrast for text, which high-contrast themes are made to meet.
constexpr double kHighContrast = 7.0;

// A channel of 0 to 1 in sRGB, made linear.
double Linear(double channel)
{
    // Up to the threshold sRGB is linear in the dark range; above it, 0.5 gives ((0.5 + 0.055) /
    // 1.055)^2.4, about 0.214.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Linear(rgb.redF()) + 0.7152 * Linear(rgb.greenF()) +
           0.0722 * Linear(rgb.blueF());
}

} // namespace

double ContrastRatio(const QColor& first, const QColor& second)
{
    const double a = RelativeLuminance(first);
    const double b = RelativeLuminance(second);
    // The 0.05 keeps black finite: black on white gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

bool AsksForHighContrast(const QPalette& palette)
{
    const struct {
        QPalette::ColorRole text;
        QPalette::ColorRole background;
    } kPairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::HighlightedText, QPalette::Highlight},
    };
    // One pair under 7:1, such as a mid-blue selection, makes the palette ordinary.
    return std::all_of(std::begin(kPairs), std::end(kPairs), [&palette](const auto& pair) {
        return ContrastRatio(palette.color(QPalette::Active, pair.text),
                             palette.color(QPalette::Active, pair.background)) >= kHighContrast;
    });
}

} // namespace tarvo::qt
