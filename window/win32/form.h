#pragma once
// The window TARVO as data: every control's kind, place, size, text, font, colours and tab
// index, in the order the definition stores them. The Windows window makes its controls from
// this table and nothing else, as form_builder.h works them out from it, and names them in code
// by ControlName; a test holds it against window/qt/tarvo.ui, the Linux window's form, so the two
// cannot drift apart. Plain C++ with no Windows include, so that test runs on Linux.
// Places and sizes are pixels at 96 dpi (twips / 15); fonts are in points.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace tarvo::form {

// The kinds of control, each a standard Windows class.
enum class ControlKind {
    Label,        // STATIC
    Field,        // single-line EDIT
    TextBox,      // multi-line EDIT, text centred and wrapped
    Button,       // BUTTON, owner-drawn to show its own face colour
    List,         // LISTBOX
    Picture,      // STATIC showing a bitmap stretched to the box
    MonthCalendar // SysMonthCal32
};

struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A colour the definition stores: a fixed one, or one of the system's.
struct Colour {
    enum class System { None, ButtonFace, ButtonShadow };
    Rgb rgb;
    System system = System::None;

    static constexpr Colour Fixed(std::uint8_t red, std::uint8_t green, std::uint8_t blue)
    {
        return {{red, green, blue}, System::None};
    }
    static constexpr Colour Of(System system) { return {{}, system}; }
    friend bool operator==(const Colour&, const Colour&) = default;
};

struct Font {
    std::string_view face;
    double points = 0;
    bool bold = false;

    friend bool operator==(const Font&, const Font&) = default;
};

struct Control {
    std::string_view name;
    ControlKind kind;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    // The text it starts with, UTF-8; lines of a multi-line box joined by CR LF.
    std::string_view text;
    // Where the definition stores none, the control takes the window's font and the platform's
    // colours.
    std::optional<Font> font;
    std::optional<Colour> text_colour;
    std::optional<Colour> back_colour;
    // The tab index; none for a control that has none. Labels hold one but take no focus.
    std::optional<int> tab_index;
    // A label's field: the control it names for the keyboard and for screen readers.
    std::string_view names;
    // What a screen reader calls a control that no label names.
    std::string_view accessible_name;
};

// The calendar's stored settings: the date it shows selected and its colours. (Its fonts: the
// control takes one, the dates', Calendar1's own font; it draws the title and day names bold.)
struct CalendarSettings {
    int year = 0;
    int month = 0;
    int day = 0;
    Colour background;  // behind the dates and the title
    Colour date_text;   // the dates of the month
    Colour title;       // the month and year, and the day names and the selected date
    Colour other_month; // the dates of the months before and after
};

struct Window {
    std::string_view caption;
    int client_width = 0;
    int client_height = 0;
    // Where a control stores no font: the one the definition sized its boxes for, Windows'
    // classic dialog face, in which "Interest Rate:" is 64 pixels wide in its label of 65. (Arial
    // 8 pt, the Linux window's choice, is drawn 11 pixels high by Windows and takes 66.)
    Font font;
    CalendarSettings calendar;
};

// clang-format off
inline constexpr Control kControls[] = {
    //  name         kind                       x    y    width height  text,
    //  then font, text colour, back colour, tab index, the label's field, the accessible name
    {"Calendar1", ControlKind::MonthCalendar, 312, 304, 241, 153, "", Font{"Arial", 8.25, false},
     {}, {}, 12, "", "Calendar"},
    {"List1",     ControlKind::List,            8, 304, 305, 147, "", Font{"Tahoma", 8.25, true},
     Colour::Fixed(0, 0, 192), {}, 11, "", "Results"},
    {"Command1",  ControlKind::Button,        136, 248, 153,  33, "Calculate Payment",
     Font{"MS Sans Serif", 9.75, true}, {}, Colour::Fixed(0, 192, 192), 10, "", ""},
    {"Text2",     ControlKind::TextBox,         8,   8, 313,  57,
     "Quennholt Realtors \r\nVelmora, QV  40471", Font{"Arial", 15, true}, {}, {}, 9, "",
     "Quennholt Realtors, Velmora, QV 40471"},
    {"Text1",     ControlKind::TextBox,       360, 240, 161,  41, "Idra T. Vellane GRI 555-013-2786",
     Font{"Courier", 9.75, true}, Colour::Fixed(255, 255, 192), Colour::Fixed(0, 0, 255), 8, "",
     "Idra T. Vellane GRI 555-013-2786"},
    {"txtDown",   ControlKind::Field,         152, 120, 129,  19, "10000",  {}, {}, {}, 6, "", ""},
    {"txtYears",  ControlKind::Field,         152, 192, 121,  19, "30",     {}, {}, {}, 5, "", ""},
    {"txtRate",   ControlKind::Field,         152, 152, 129,  19, "6",      {}, {}, {}, 4, "", ""},
    {"txtSales",  ControlKind::Field,         152,  88, 129,  25, "100000", {}, {}, {}, 0, "", ""},
    {"Image1",    ControlKind::Picture,       360,  16, 155, 215, "",       {}, {}, {}, {}, "",
     "Property picture"},
    {"Label4",    ControlKind::Label,          24, 128,  97,  17, "Down Payment:",  {}, {}, {}, 7,
     "txtDown", ""},
    {"Label3",    ControlKind::Label,          24, 192,  57,  17, "Years:",         {}, {}, {}, 3,
     "txtYears", ""},
    {"Label2",    ControlKind::Label,          24, 160,  65,  17, "Interest Rate:", {}, {}, {}, 2,
     "txtRate", ""},
    {"Label1",    ControlKind::Label,          24,  96,  65,  17, "Sale Price",     {}, {}, {}, 1,
     "txtSales", ""},
};

inline constexpr Window kWindow = {
    "TARVO", 571, 477, Font{"MS Sans Serif", 8, false},
    CalendarSettings{
        2003, 6, 3,
        Colour::Of(Colour::System::ButtonFace),
        Colour::Fixed(0, 0, 0),
        Colour::Fixed(0, 0, 160),
        Colour::Of(Colour::System::ButtonShadow),
    },
};
// clang-format on

// The place in kControls of the control of that name, worked out while the program compiles: a
// name that is not in the table throws, which a constant cannot, so it fails to compile.
consteval std::size_t IndexOf(std::string_view name)
{
    for (std::size_t index = 0; index < std::size(kControls); ++index) {
        if (kControls[index].name == name)
            return index;
    }
    throw std::invalid_argument("no control of that name in kControls");
}

// The controls as code names them: each is its place in kControls, checked against the table's
// names when the program compiles, so a mistyped name is an error of the build rather than a
// control that is not found.
enum class ControlName : std::size_t {
    Calendar1 = IndexOf("Calendar1"),
    List1 = IndexOf("List1"),
    Command1 = IndexOf("Command1"),
    Text2 = IndexOf("Text2"),
    Text1 = IndexOf("Text1"),
    txtDown = IndexOf("txtDown"),
    txtYears = IndexOf("txtYears"),
    txtRate = IndexOf("txtRate"),
    txtSales = IndexOf("txtSales"),
    Image1 = IndexOf("Image1"),
    Label4 = IndexOf("Label4"),
    Label3 = IndexOf("Label3"),
    Label2 = IndexOf("Label2"),
    Label1 = IndexOf("Label1"),
};

consteval std::array<ControlName, std::size(kControls)> AllControlNames()
{
    std::array<ControlName, std::size(kControls)> names{};
    for (std::size_t index = 0; index < std::size(kControls); ++index)
        names[index] = static_cast<ControlName>(index);
    return names;
}

// Every control of the table, in the table's order.
inline constexpr auto kControlNames = AllControlNames();

// The control's entry in the table.
constexpr const Control& DefinitionOf(ControlName name)
{
    return kControls[static_cast<std::size_t>(name)];
}

} // namespace tarvo::form
