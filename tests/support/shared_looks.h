#pragma once
// What the Linux and the Windows window show alike, where the two platforms lay text out
// differently: held by the tests of both, so that neither drifts from the other. The figures are
// the Windows program's at 96 dpi, in the test prefix's fonts (measured with GetTextMetricsW,
// GetTextExtentPoint32W, LB_GETITEMHEIGHT and EM_GETLINE under Wine).

#include <string_view>

namespace tarvo::test {

// List1's lines stand 13 pixels apart: Tahoma 8.25 pt bold is 11 pixels high, and its ascent and
// descent for Windows are 2049 and 423 of 2048 units, 11 + 2 pixels.
inline constexpr int kListLinePitch = 13;

// Text1 wraps its one stored line before "GRI": in the bitmap Courier of 13 pixels, whose bold
// Windows makes a pixel wider, each character takes 9 pixels, and "Idra T. Vellane GRI" (171)
// does not fit the 155 pixels inside the box's border and margin, where "GRI 555-013-2786" (144)
// does. Each line as the box holds it, the space at the break included.
inline constexpr std::string_view kText1Lines[] = {"Idra T. Vellane ", "GRI 555-013-2786"};

} // namespace tarvo::test
