#pragma once
// The Windows window's controls as Windows is asked to make them, worked out from form.h alone:
// the order they are made in (which is the tab order, each field right after the label that
// names it), their control identifiers, the class and styles each is made as, and their places,
// sizes and fonts at a dpi. Plain C++ with no Windows include, so its tests run on Linux too;
// the window (main_window.cpp) hands what it gives to Windows, and checks the style values below
// against Windows' own headers.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "window/win32/form.h"

namespace tarvo::win32 {

// The styles the controls are made with, by the values Windows' headers give them.
namespace styles {
inline constexpr std::uint32_t kChild = 0x40000000;                // WS_CHILD
inline constexpr std::uint32_t kVisible = 0x10000000;              // WS_VISIBLE
inline constexpr std::uint32_t kClipSiblings = 0x04000000;         // WS_CLIPSIBLINGS
inline constexpr std::uint32_t kVerticalScroll = 0x00200000;       // WS_VSCROLL
inline constexpr std::uint32_t kHorizontalScroll = 0x00100000;     // WS_HSCROLL
inline constexpr std::uint32_t kTabStop = 0x00010000;              // WS_TABSTOP
inline constexpr std::uint32_t kClientEdge = 0x00000200;           // WS_EX_CLIENTEDGE
inline constexpr std::uint32_t kStaticNoPrefix = 0x0080;           // SS_NOPREFIX
inline constexpr std::uint32_t kStaticBitmap = 0x000E;             // SS_BITMAP
inline constexpr std::uint32_t kStaticRealSizeControl = 0x0040;    // SS_REALSIZECONTROL
inline constexpr std::uint32_t kEditCentre = 0x0001;               // ES_CENTER
inline constexpr std::uint32_t kEditMultiLine = 0x0004;            // ES_MULTILINE
inline constexpr std::uint32_t kEditAutoVerticalScroll = 0x0040;   // ES_AUTOVSCROLL
inline constexpr std::uint32_t kEditAutoHorizontalScroll = 0x0080; // ES_AUTOHSCROLL
inline constexpr std::uint32_t kEditWantReturn = 0x1000;           // ES_WANTRETURN
inline constexpr std::uint32_t kButtonOwnerDraw = 0x000B;          // BS_OWNERDRAW
inline constexpr std::uint32_t kListNotify = 0x0001;               // LBS_NOTIFY
inline constexpr std::uint32_t kListNoIntegralHeight = 0x0100;     // LBS_NOINTEGRALHEIGHT
inline constexpr std::uint32_t kListWantKeyboardInput = 0x0400;    // LBS_WANTKEYBOARDINPUT
inline constexpr std::uint32_t kCalendarNoToday = 0x0010;          // MCS_NOTODAY
} // namespace styles

// What a control is made as: one of Windows' standard classes, with its styles. Every control is
// a visible child that does not draw over its siblings; those that take the focus are tab stops.
struct MadeAs {
    std::wstring_view window_class;
    std::uint32_t style = 0;
    std::uint32_t extended_style = 0;
};
MadeAs MadeAsFor(form::ControlKind kind);

// Control identifiers, which WM_COMMAND and WM_DRAWITEM name a control by, are the controls'
// places in form.h from here on.
inline constexpr int kFirstControlId = 100;
constexpr int ControlIdOf(form::ControlName name)
{
    return kFirstControlId + static_cast<int>(name);
}

namespace build {

// For each control, the control it names for the keyboard and for screen readers, if a label.
consteval std::array<std::optional<form::ControlName>, std::size(form::kControls)> NamedFields()
{
    std::array<std::optional<form::ControlName>, std::size(form::kControls)> fields{};
    for (std::size_t index = 0; index < fields.size(); ++index) {
        if (!form::kControls[index].names.empty())
            fields[index] =
                static_cast<form::ControlName>(form::IndexOf(form::kControls[index].names));
    }
    return fields;
}

inline constexpr auto kNamedFields = NamedFields();

// The controls that take the focus by their tab index, each preceded by the labels that name it;
// then the rest in the table's order.
consteval std::array<form::ControlName, std::size(form::kControls)> CreationOrder()
{
    constexpr std::size_t kCount = std::size(form::kControls);
    std::array<form::ControlName, kCount> order{};
    std::size_t made = 0;
    std::array<bool, kCount> taken{};
    for (;;) {
        // The focusable control of the lowest tab index not made yet.
        std::optional<std::size_t> next;
        for (std::size_t index = 0; index < kCount; ++index) {
            const form::Control& control = form::kControls[index];
            if (taken[index] || control.kind == form::ControlKind::Label || !control.tab_index)
                continue;
            if (!next || *control.tab_index < *form::kControls[*next].tab_index)
                next = index;
        }
        if (!next)
            break;
        for (std::size_t label = 0; label < kCount; ++label) {
            if (kNamedFields[label] == static_cast<form::ControlName>(*next)) {
                order[made++] = static_cast<form::ControlName>(label);
                taken[label] = true;
            }
        }
        order[made++] = static_cast<form::ControlName>(*next);
        taken[*next] = true;
    }
    for (std::size_t index = 0; index < kCount; ++index) {
        if (!taken[index])
            order[made++] = static_cast<form::ControlName>(index);
    }
    return order;
}

} // namespace build

// The order in which the controls are made, which is Windows' tab order and the order in which
// screen readers find a field's label: Sale Price, txtSales, Interest Rate:, txtRate, ...
inline constexpr auto kCreationOrder = build::CreationOrder();

// The field a label names; none for a control that is no label or names nothing.
constexpr std::optional<form::ControlName> FieldNamedBy(form::ControlName label)
{
    return build::kNamedFields[static_cast<std::size_t>(label)];
}

// Pixels at 96 dpi at another dpi, rounded to the nearest as Windows' MulDiv rounds, halves away
// from zero: 41 pixels are 62 at 144 dpi (61.5 rounded up), and every size doubles at 192.
int Scaled(int pixels, int dpi);

struct Place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const Place&, const Place&) = default;
};
// The control's place and size in the window's client area at a dpi.
Place PlaceAt(form::ControlName name, int dpi);
// The size of the window's client area at a dpi.
Place ClientAt(int dpi);

// A font as Windows is asked to make it.
struct FontToMake {
    std::string_view face;
    // LOGFONT's height: minus the em's height in pixels, the points at the dpi rounded to the
    // nearest (8.25 pt at 96 dpi: -11; at 144 dpi 16.5 rounds to -17).
    int height = 0;
    bool bold = false;
    friend bool operator==(const FontToMake&, const FontToMake&) = default;
};
FontToMake FontAt(const form::Font& font, int dpi);
// The font a control shows: its own, or the window's where the definition stores none.
const form::Font& FontOf(form::ControlName name);

} // namespace tarvo::win32
