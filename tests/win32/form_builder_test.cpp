// The Windows window's controls as the builder works them out from form.h: the order they are
// made in, which is the tab order and how screen readers name a field; the identifiers Windows
// reports them by; what each is made as; and places, sizes and fonts at the dpis of common
// monitors. Pure C++: these run on Linux as well as under Wine.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calculation/user_feedback.h"
#include "window/win32/form.h"
#include "window/win32/form_builder.h"

namespace tarvo::win32::test {
namespace {

using enum form::ControlName;

std::string NameOf(form::ControlName name)
{
    return std::string(form::DefinitionOf(name).name);
}

// A second control of one name could never be named in code: the name finds the first.
TEST(FormBuilder, EveryControlIsNamedOnce)
{
    std::set<std::string_view> names;
    for (const form::ControlName name : form::kControlNames)
        EXPECT_TRUE(names.insert(form::DefinitionOf(name).name).second) << NameOf(name);
}

// Windows' tab order is the order of making, and a screen reader names a field by the label
// made just before it: the fields by their tab indexes (sale price, rate, years, down payment,
// not their order on screen), each after its label; the picture, which takes no focus, last.
TEST(FormBuilder, MakesEachFieldRightAfterItsLabelInTabOrder)
{
    const std::vector<form::ControlName> expected = {
        Label1,  txtSales, Label2, txtRate,  Label3, txtYears,  Label4,
        txtDown, Text1,    Text2,  Command1, List1,  Calendar1, Image1,
    };
    const auto names = [](const auto& controls) {
        std::vector<std::string> named;
        named.reserve(std::size(controls));
        for (const form::ControlName name : controls)
            named.push_back(NameOf(name));
        return named;
    };
    EXPECT_EQ(names(kCreationOrder), names(expected));
}

TEST(FormBuilder, LabelsNameTheirFields)
{
    struct Case {
        form::ControlName label;
        std::optional<form::ControlName> field;
    };
    // clang-format off
    const Case kCases[] = {
        {Label1, txtSales}, {Label2, txtRate}, {Label3, txtYears}, {Label4, txtDown},
        {txtSales, std::nullopt},  // a field names nothing
        {List1, std::nullopt},     // named for screen readers by its accessible name instead
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(NameOf(c.label));
        EXPECT_EQ(FieldNamedBy(c.label), c.field);
    }
}

// A report names a field by its label as the window shows it, without its colon: the labels the
// form gives both windows (form.h, held against the Linux form by its own test).
TEST(FormBuilder, ReportsNameEachFieldByItsLabel)
{
    const std::pair<InputField, form::ControlName> kFields[] = {
        {InputField::Sales, txtSales},
        {InputField::Down, txtDown},
        {InputField::Rate, txtRate},
        {InputField::Years, txtYears},
    };
    for (const auto& [field, control] : kFields) {
        SCOPED_TRACE(NameOf(control));
        std::string_view label;
        for (std::size_t index = 0; index < std::size(form::kControls); ++index) {
            if (FieldNamedBy(static_cast<form::ControlName>(index)) == control)
                label = form::kControls[index].text;
        }
        if (label.ends_with(':'))
            label.remove_suffix(1);
        EXPECT_EQ(FieldLabel(field), label);
    }
}

// WM_COMMAND carries the identifier in 16 bits, and IsDialogMessage sends IDOK (1) and IDCANCEL
// (2) for Return and Escape: an identifier there would be pressed by those keys.
TEST(FormBuilder, ControlIdentifiersAreDistinctAndClearOfTheDialogsOwn)
{
    std::set<int> identifiers;
    for (const form::ControlName name : form::kControlNames) {
        SCOPED_TRACE(NameOf(name));
        const int identifier = ControlIdOf(name);
        EXPECT_TRUE(identifiers.insert(identifier).second);
        EXPECT_GT(identifier, 2);
        EXPECT_LE(identifier, 0xFFFF);
    }
}

TEST(FormBuilder, EachKindIsMadeAsAStandardControl)
{
    using namespace styles;
    struct Case {
        form::ControlKind kind;
        std::wstring_view window_class;
        // Styles it must have, and must not.
        std::uint32_t with;
        std::uint32_t without;
    };
    // clang-format off
    const Case kCases[] = {
        // Labels and the picture take no focus; a label's "&" is shown, not an access key.
        {form::ControlKind::Label,   L"STATIC",  kStaticNoPrefix,                      kTabStop},
        {form::ControlKind::Picture, L"STATIC",  kStaticBitmap | kStaticRealSizeControl, kTabStop},
        {form::ControlKind::Field,   L"EDIT",    kTabStop | kEditAutoHorizontalScroll, kEditMultiLine},
        // Text1 and Text2: centred lines that wrap, Return starts a line.
        {form::ControlKind::TextBox, L"EDIT",
         kTabStop | kEditMultiLine | kEditCentre | kEditWantReturn,                    kEditAutoHorizontalScroll},
        // Owner-drawn, so it shows its stored face colour.
        {form::ControlKind::Button,  L"BUTTON",  kTabStop | kButtonOwnerDraw,          0},
        // Exactly the box's height, not rounded down to whole lines; scrolls both ways; asks the
        // window about keys, which copies the selected line on Ctrl+C.
        {form::ControlKind::List,    L"LISTBOX",
         kTabStop | kListNoIntegralHeight | kVerticalScroll | kHorizontalScroll |
         kListWantKeyboardInput,                                                        0},
        {form::ControlKind::MonthCalendar, L"SysMonthCal32", kTabStop | kCalendarNoToday, 0},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        const MadeAs made = MadeAsFor(c.kind);
        EXPECT_EQ(made.window_class, c.window_class);
        EXPECT_EQ(made.style & (kChild | kVisible | kClipSiblings),
                  kChild | kVisible | kClipSiblings);
        EXPECT_EQ(made.style & c.with, c.with);
        EXPECT_EQ(made.style & c.without, 0u);
    }
}

// Places, sizes and fonts at the dpis of common monitors, rounded to the nearest as Windows'
// MulDiv rounds, halves up; a control that stores no font takes the window's.
TEST(FormBuilder, PlacesAndFontsScaleToTheDpi)
{
    struct Case {
        const char* name;
        form::ControlName control;
        int dpi;
        Place place;
        FontToMake font;
    };
    // clang-format off
    const Case kCases[] = {
        //  name                                    control   dpi  place                 font: face, height, bold
        {"Text1 as stored, 9.75 pt is 13 pixels",  Text1,     96, {360, 240, 161,  41}, {"Courier",       -13, true}},
        {"Text1 at 125%: 201.25, 51.25 down",      Text1,    120, {450, 300, 201,  51}, {"Courier",       -16, true}},
        {"Text1 at 150%: 241.5, 61.5 and 19.5 up", Text1,    144, {540, 360, 242,  62}, {"Courier",       -20, true}},
        {"Text1 at 200%: doubled",                 Text1,    192, {720, 480, 322,  82}, {"Courier",       -26, true}},
        {"List1 as stored, 8.25 pt is 11 pixels",  List1,     96, {  8, 304, 305, 147}, {"Tahoma",        -11, true}},
        {"List1 at 150%: 457.5, 220.5, 16.5 up",   List1,    144, { 12, 456, 458, 221}, {"Tahoma",        -17, true}},
        {"a field stores no font: the window's",   txtSales,  96, {152,  88, 129,  25}, {"MS Sans Serif", -11, false}},
        {"a label at 150%: 97.5 and 25.5 up",      Label2,   144, { 36, 240,  98,  26}, {"MS Sans Serif", -16, false}},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlaceAt(c.control, c.dpi), c.place);
        EXPECT_EQ(FontAt(FontOf(c.control), c.dpi), c.font);
    }
    // The client area: 571 x 477 at 96 dpi, 856.5 x 715.5 rounded up at 144.
    EXPECT_EQ(ClientAt(96), (Place{0, 0, 571, 477}));
    EXPECT_EQ(ClientAt(144), (Place{0, 0, 857, 716}));
}

} // namespace
} // namespace tarvo::win32::test
