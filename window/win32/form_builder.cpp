/*
 * Turns form.h's table into what is handed to Windows: each control kind's class and styles, and
 * places, client size and fonts scaled from 96 dpi to the window's dpi. Places and sizes all round
 * through Scaled; fonts are scaled from points.
 */
#include "window/win32/form_builder.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace tarvo::win32 {

MadeAs MadeAsFor(form::ControlKind kind)
{
    using namespace styles;
    // Each case adds its kind's own styles to these; only the kinds that take the focus get a tab
    // stop.
    constexpr std::uint32_t kEveryControl = kChild | kVisible | kClipSiblings;
    switch (kind) {
    case form::ControlKind::Label:
        return {L"STATIC", kEveryControl | kStaticNoPrefix, 0};
    case form::ControlKind::Field:
        return {L"EDIT", kEveryControl | kEditAutoHorizontalScroll | kTabStop, kClientEdge};
    case form::ControlKind::TextBox:
        return {L"EDIT",
                kEveryControl | kEditMultiLine | kEditCentre | kEditAutoVerticalScroll |
                    kEditWantReturn | kTabStop,
                kClientEdge};
    case form::ControlKind::Button:
        return {L"BUTTON", kEveryControl | kButtonOwnerDraw | kTabStop, 0};
    case form::ControlKind::List:
        return {L"LISTBOX",
                kEveryControl | kListNoIntegralHeight | kListNotify | kListWantKeyboardInput |
                    kVerticalScroll | kHorizontalScroll | kTabStop,
                kClientEdge};
    case form::ControlKind::Picture:
        return {L"STATIC", kEveryControl | kStaticBitmap | kStaticRealSizeControl, 0};
    case form::ControlKind::MonthCalendar:
        return {L"SysMonthCal32", kEveryControl | kCalendarNoToday | kTabStop, 0};
    }
    // Reached only for a value outside the enumerators; it makes a plain static.
    return {L"STATIC", kEveryControl, 0};
}

int Scaled(int pixels, int dpi)
{
    // Computed in 64 bits, so a large size times a high dpi cannot overflow int.
    const std::int64_t product = static_cast<std::int64_t>(pixels) * dpi;
    // 48 is half of 96; rounding the magnitude and then restoring the sign rounds halves away from
    // zero: -41 at 144 dpi gives -62.
    const std::int64_t rounded = (std::llabs(product) + 48) / 96;
    return static_cast<int>(product < 0 ? -rounded : rounded);
}

Place PlaceAt(form::ControlName name, int dpi)
{
    const form::Control& control = form::DefinitionOf(name);
    return {Scaled(control.x, dpi), Scaled(control.y, dpi), Scaled(control.width, dpi),
            Scaled(control.height, dpi)};
}

Place ClientAt(int dpi)
{
    return {0, 0, Scaled(form::kWindow.client_width, dpi),
            Scaled(form::kWindow.client_height, dpi)};
}

FontToMake FontAt(const form::Font& font, int dpi)
{
    return {font.face, -static_cast<int>(std::lround(font.points * dpi / 72.0)), font.bold};
}

const form::Font& FontOf(form::ControlName name)
{
    const form::Control& control = form::DefinitionOf(name);
    // Refers into the constant table or kWindow, both static, so the reference stays valid for the
    // program's life.
    return control.font ? *control.font : form::kWindow.font;
}

} // namespace tarvo::win32
