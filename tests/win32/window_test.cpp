// The window TARVO on Windows: what it shows at start, as its definition sets it; the keyboard;
// the click and its failures; its colours, under high contrast too; and its dpi.

#include <windows.h>

#include <commctrl.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/field_texts.h"
#include "tests/support/shared_looks.h"
#include "win32_fixture.h"
#include "window/win32/form.h"
#include "window/win32/form_builder.h"

namespace tarvo::test {
namespace {

using enum form::ControlName;

const std::string kDefaultLine = "A loan of 90000 dollars  at 6% for 30 years =  539.6";

// The control's place and size in the window's client area.
RECT PlaceOf(HWND control)
{
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(HWND_DESKTOP, GetParent(control), reinterpret_cast<POINT*>(&place), 2);
    return place;
}

std::string ClassOf(HWND control)
{
    wchar_t name[64] = {};
    GetClassNameW(control, name, 64);
    return win32::Utf8(name);
}

LOGFONTW FontOf(HWND control)
{
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font,
               &font);
    return font;
}

// The pixel height of a font of that many points at 96 dpi: 8.25 pt is 11 pixels.
LONG PixelHeight(double points, int dpi = 96)
{
    return -static_cast<LONG>(std::lround(points * dpi / 72.0));
}

TEST_F(Win32WindowTest, StartsAsItsDefinitionSays)
{
    MakeWindow();
    EXPECT_EQ(Text(m_window->Handle()), "TARVO");
    RECT client{};
    GetClientRect(m_window->Handle(), &client);
    EXPECT_EQ(client.right, 571);
    EXPECT_EQ(client.bottom, 477);
    EXPECT_EQ(GetMenu(m_window->Handle()), nullptr);
    // The icon at 32 and 16 pixels, from the program's icon.
    for (const auto& [index, size] : {std::pair{GCLP_HICON, 32}, std::pair{GCLP_HICONSM, 16}}) {
        const auto icon = reinterpret_cast<HICON>(GetClassLongPtrW(m_window->Handle(), index));
        ICONINFO information{};
        ASSERT_TRUE(GetIconInfo(icon, &information));
        BITMAP mask{};
        GetObjectW(information.hbmMask, sizeof mask, &mask);
        EXPECT_EQ(mask.bmWidth, size);
        DeleteObject(information.hbmMask);
        DeleteObject(information.hbmColor);
    }

    // clang-format off
    const std::pair<form::ControlKind, std::string> kClasses[] = {
        {form::ControlKind::Label, "Static"},   {form::ControlKind::Field, "Edit"},
        {form::ControlKind::TextBox, "Edit"},   {form::ControlKind::Button, "Button"},
        {form::ControlKind::List, "ListBox"},   {form::ControlKind::Picture, "Static"},
        {form::ControlKind::MonthCalendar, "SysMonthCal32"},
    };
    // clang-format on
    for (const form::ControlName name : form::kControlNames) {
        const form::Control& control = form::DefinitionOf(name);
        SCOPED_TRACE(std::string(control.name));
        HWND handle = Control(name);
        ASSERT_NE(handle, nullptr);
        for (const auto& [kind, name] : kClasses) {
            if (kind == control.kind) {
                EXPECT_EQ(ClassOf(handle), name);
            }
        }
        const RECT place = PlaceOf(handle);
        EXPECT_EQ(place.left, control.x);
        EXPECT_EQ(place.top, control.y);
        EXPECT_EQ(place.right - place.left, control.width);
        EXPECT_EQ(place.bottom - place.top, control.height);
        if (control.kind == form::ControlKind::Picture)
            continue; // no text, no font
        EXPECT_EQ(Text(handle), control.text);
        const form::Font& font = control.font ? *control.font : form::kWindow.font;
        const LOGFONTW shown = FontOf(handle);
        EXPECT_EQ(win32::Utf8(shown.lfFaceName), font.face);
        EXPECT_EQ(shown.lfHeight, PixelHeight(font.points));
        EXPECT_EQ(shown.lfWeight, font.bold ? FW_BOLD : FW_NORMAL);
    }
    EXPECT_THAT(Text(Control(Text2)), "Quennholt Realtors \r\nVelmora, QV  40471");
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(GetFocus(), Control(txtSales));
}

// What Active Accessibility gives a screen reader of the control's own object by one of its
// properties (IAccessible::get_accName, get_accValue); nothing where it fails.
std::optional<std::string>
AccessibleText(HWND control, HRESULT (STDMETHODCALLTYPE IAccessible::*property)(VARIANT, BSTR*))
{
    Microsoft::WRL::ComPtr<IAccessible> object;
    if (AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(object.GetAddressOf())) != S_OK)
        return std::nullopt;
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    BSTR text = nullptr;
    if (((*object.Get()).*property)(self, &text) != S_OK)
        return std::nullopt;
    const std::wstring read = text != nullptr ? std::wstring(text, SysStringLen(text)) : L"";
    SysFreeString(text);
    return win32::Utf8(read);
}

// A screen reader names each field by the label just before it; the window makes each label just
// before its field, whatever their tab indexes.
TEST_F(Win32WindowTest, ScreenReadersNameEachFieldByItsLabel)
{
    MakeWindow();
    for (const form::ControlName control : form::kControlNames) {
        const form::Control& label = form::DefinitionOf(control);
        if (label.kind != form::ControlKind::Label)
            continue;
        SCOPED_TRACE(std::string(label.names));
        ASSERT_TRUE(win32::FieldNamedBy(control).has_value());
        EXPECT_EQ(AccessibleText(Control(*win32::FieldNamedBy(control)), &IAccessible::get_accName),
                  std::string(label.text));
    }
}

// A screen reader reads a field's value as the field takes the focus: Windows' edit control
// gives it the whole text, whatever its length or characters (tests/support/field_texts.h, the
// table the Linux program's fields answer too).
TEST_F(Win32WindowTest, ScreenReadersReadEachFieldsWholeText)
{
    MakeWindow();
    for (const FieldText& row : kFieldTexts) {
        SCOPED_TRACE(row.name);
        const auto name = std::find_if(form::kControlNames.begin(), form::kControlNames.end(),
                                       [&](form::ControlName control) {
                                           return form::DefinitionOf(control).name == row.field;
                                       });
        ASSERT_NE(name, form::kControlNames.end());
        SetText(Control(*name), row.text);
        EXPECT_EQ(AccessibleText(Control(*name), &IAccessible::get_accValue),
                  std::string(row.text));
    }
}

TEST_F(Win32WindowTest, CalendarShowsJuneTwoThousandThreeWithSixWeeks)
{
    MakeWindow();
    HWND calendar = Control(Calendar1);
    SYSTEMTIME selected{};
    ASSERT_TRUE(SendMessageW(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&selected)));
    EXPECT_EQ(selected.wYear, 2003);
    EXPECT_EQ(selected.wMonth, 6);
    EXPECT_EQ(selected.wDay, 3);
    // All the days shown, those of May and July included: six weeks from 25 May to 5 July.
    SYSTEMTIME range[2] = {};
    SendMessageW(calendar, MCM_GETMONTHRANGE, GMR_DAYSTATE, reinterpret_cast<LPARAM>(range));
    EXPECT_EQ(range[0].wMonth * 100 + range[0].wDay, 525);
    EXPECT_EQ(range[1].wMonth * 100 + range[1].wDay, 705);
    // The month with its six weeks fits inside the box.
    RECT needed{};
    ASSERT_TRUE(SendMessageW(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&needed)));
    EXPECT_LE(needed.right - needed.left, 241);
    EXPECT_LE(needed.bottom - needed.top, 153);
}

// Tab order by tab index: the fields in the order sale price, rate, years, down payment, not
// their order on screen; the two multi-line boxes pass the focus on.
TEST_F(Win32WindowTest, TabAndShiftTabFollowTheTabOrder)
{
    MakeWindow();
    // clang-format off
    const std::pair<form::ControlName, form::ControlName> kTabs[] = {
        {txtSales, txtRate},   {txtRate, txtYears}, {txtYears, txtDown},
        {txtDown, Text1},      {Text1, Text2},      {Text2, Command1},
        {Command1, List1},     {List1, Calendar1},  {Calendar1, txtSales},
    };
    // clang-format on
    for (const auto& [from, to] : kTabs) {
        SCOPED_TRACE(std::string(form::DefinitionOf(from).name) + " -> " +
                     std::string(form::DefinitionOf(to).name));
        SetFocus(Control(from));
        Press(VK_TAB);
        EXPECT_EQ(GetFocus(), Control(to));
        Press(VK_TAB, true);
        EXPECT_EQ(GetFocus(), Control(from));
    }
}

TEST_F(Win32WindowTest, ClickAppendsTheLineShowsThePictureAndAlerts)
{
    MakeWindow();
    Click();
    EXPECT_THAT(Lines(), ::testing::ElementsAre(kDefaultLine));
    EXPECT_EQ(m_feedback->alerts, 1);
    EXPECT_TRUE(m_feedback->reports.empty());
    // Read at the moment of the click: a later edit leaves the line as it was.
    SetText(Control(txtYears), "15");
    Click();
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0], kDefaultLine);
    EXPECT_EQ(Lines()[1], "A loan of 90000 dollars  at 6% for 15 years =  759.47");
    // The new line is neither selected nor scrolled to.
    EXPECT_EQ(SendMessageW(Control(List1), LB_GETCURSEL, 0, 0), LB_ERR);
}

// The list box does not have the focus when a line is added, and a screen reader reads no list
// it is not in: it is told of each line in a notification from the list, with the line's text,
// one for each line added and none for a click that failed.
TEST_F(Win32WindowTest, EachNewLineIsAnnouncedOnceWithItsText)
{
    MakeWindow();
    Click();
    SetText(Control(txtYears), "15");
    Click();
    SetText(Control(txtRate), "");
    Click();
    ASSERT_EQ(m_feedback->reports.size(), 1u);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(m_notifications.size(), lines.size());
    for (std::size_t row = 0; row < lines.size(); ++row) {
        SCOPED_TRACE(lines[row]);
        const Notification& told = m_notifications[row];
        EXPECT_EQ(told.source, Control(List1));
        EXPECT_EQ(told.kind, win32::NotificationKind::ItemAdded);
        EXPECT_EQ(told.processing, win32::NotificationProcessing::ImportantAll);
        EXPECT_EQ(told.text, lines[row]);
        EXPECT_EQ(told.activity, "Tarvo.ResultLine");
    }
    // Told of, the line is still neither selected nor scrolled to, and the button keeps the
    // focus.
    EXPECT_EQ(SendMessageW(Control(List1), LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessageW(Control(List1), LB_GETTOPINDEX, 0, 0), 0);
}

// Windows' own announcer raises UI Automation's notification where Windows has it (Windows 10
// 1709 and later) and, where it has not (earlier versions, Wine 8), raises nothing and says so,
// and the line is added all the same.
TEST(Win32Announcer, RaisesWindowsOwnNotificationWhereWindowsHasIt)
{
    HMODULE core = LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const bool windows_has_it =
        core != nullptr && GetProcAddress(core, "UiaRaiseNotificationEvent") != nullptr;
    HWND list = CreateWindowExW(0, L"LISTBOX", L"", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr,
                                nullptr, GetModuleHandleW(nullptr), nullptr);
    ASSERT_NE(list, nullptr);
    win32::Announcer announcer;
    EXPECT_EQ(announcer.AnnounceLine(list, L"A loan of 90000 dollars  at 6% for 30 years =  539.6"),
              windows_has_it);
    DestroyWindow(list);
    if (core != nullptr)
        FreeLibrary(core);
}

TEST_F(Win32WindowTest, FailuresAreReportedOnceAndLeaveTheWindowAsTheyFoundIt)
{
    MakeWindow();
    SetText(Control(txtRate), "");
    Click();
    SetText(Control(txtRate), "6");
    SetText(Control(txtYears), "0");
    Click();
    EXPECT_THAT(m_feedback->Kinds(),
                ::testing::ElementsAre(ErrorKind::NotANumber, ErrorKind::DivisionByZero));
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(m_feedback->alerts, 0);
    // The program goes on: the next good click works.
    SetText(Control(txtYears), "30");
    Click();
    EXPECT_THAT(Lines(), ::testing::ElementsAre(kDefaultLine));
}

TEST_F(Win32WindowTest, AMissingPictureIsReportedWithItsName)
{
    MakeWindow();
    DeleteFileW(win32::Wide(m_folder.File("3.jpg")).c_str());
    Click();
    ASSERT_THAT(m_feedback->Kinds(), ::testing::ElementsAre(ErrorKind::PictureMissing));
    EXPECT_THAT(m_feedback->Texts()[0], ::testing::HasSubstr(m_folder.File("3.jpg")));
    EXPECT_TRUE(Lines().empty());
}

TEST_F(Win32WindowTest, SpaceReturnAndDoubleClickPressTheButton)
{
    MakeWindow();
    HWND button = Control(Command1);
    SetFocus(button);
    Press(VK_SPACE);
    Press(VK_RETURN);
    EXPECT_EQ(Lines().size(), 2u);
    // Two quick clicks at one spot: a click and a double-click, both clicks of the button.
    const LPARAM inside = MAKELPARAM(20, 10);
    for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
        SendMessageW(button, message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, inside);
    Pump(m_window.get());
    EXPECT_EQ(Lines().size(), 4u);
    // Return in a field presses nothing.
    SetFocus(Control(txtSales));
    Press(VK_RETURN);
    EXPECT_EQ(Lines().size(), 4u);
}

// An edit control takes 32,767 typed characters unless told otherwise; these take any length.
// Closing the window, as Alt+F4 does, ends the program at once, lines in the list or not.
TEST_F(Win32WindowTest, ClosingEndsTheProgramWithoutAsking)
{
    MakeWindow();
    Click();
    HWND window = m_window->Handle();
    SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_FALSE(IsWindow(window));
    MSG quit{};
    EXPECT_TRUE(PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_TRUE(m_feedback->reports.empty());
}

// The program's version resource, compiled into these tests as into the program.
TEST(Win32Program, IdentifiesItselfAsTarvoOneHundred)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::vector<BYTE> information(GetFileVersionInfoSizeW(path, nullptr));
    ASSERT_FALSE(information.empty());
    ASSERT_TRUE(
        GetFileVersionInfoW(path, 0, static_cast<DWORD>(information.size()), information.data()));
    for (const auto& [key, expected] :
         {std::pair{L"FileVersion", "1.00"}, std::pair{L"ProductVersion", "1.00"},
          std::pair{L"ProductName", "Tarvo"}}) {
        const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + key;
        wchar_t* value = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(information.data(), query.c_str(),
                                   reinterpret_cast<void**>(&value), &length));
        EXPECT_EQ(win32::Utf8(value), expected);
    }
}

TEST_F(Win32WindowTest, FieldsTakeTextsOfAnyLength)
{
    MakeWindow();
    for (const form::ControlName name : {txtSales, txtDown, txtRate, txtYears, Text1, Text2}) {
        SCOPED_TRACE(std::string(form::DefinitionOf(name).name));
        EXPECT_GE(static_cast<std::uint32_t>(SendMessageW(Control(name), EM_GETLIMITTEXT, 0, 0)),
                  0x7FFFFFFEu);
    }
    // Pasted as a user pastes, past the usual limit. (Longer texts are left out: Wine's edit
    // control takes time growing as the square of the length.)
    HWND field = Control(txtSales);
    SetText(field, "");
    const std::wstring digits(33'000, L'9');
    SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(digits.c_str()));
    EXPECT_EQ(GetWindowTextLengthW(field), 33'000);
}

// The list scrolls sideways as far as its widest line, not further.
TEST_F(Win32WindowTest, ListScrollsToItsWidestLine)
{
    MakeWindow();
    HWND list = Control(List1);
    EXPECT_EQ(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), 0);
    SetText(Control(txtSales), "123456789012345");
    Click();
    const LRESULT wide = SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0);
    EXPECT_GT(wide, 305);
    SetText(Control(txtSales), "100000");
    Click();
    EXPECT_EQ(SendMessageW(list, LB_GETHORIZONTALEXTENT, 0, 0), wide);
}

// The clipboard's Unicode text; empty where it holds none.
std::wstring ClipboardText()
{
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        text = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

// Clicks the list's line, as the mouse does.
void ClickLine(HWND list, int row)
{
    RECT line{};
    ASSERT_NE(SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(row),
                           reinterpret_cast<LPARAM>(&line)),
              LB_ERR);
    const LPARAM inside = MAKELPARAM(line.left + 5, (line.top + line.bottom) / 2);
    SendMessageW(list, WM_LBUTTONDOWN, MK_LBUTTON, inside);
    SendMessageW(list, WM_LBUTTONUP, 0, inside);
}

// As in the Linux program: Ctrl+C copies the selected line as Unicode text, and nothing while no
// line is selected.
TEST_F(Win32WindowTest, AClickSelectsALineAndCtrlCCopiesIt)
{
    MakeWindow();
    HWND list = Control(List1);
    for (const char* line : {"first", "second", "A loan of 1\u202f000 \u20ac"}) {
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(win32::Wide(line).c_str()));
    }
    ASSERT_TRUE(win32::CopyToClipboard(m_window->Handle(), L"held before"));
    SetFocus(list);
    Press('C', false, true);
    EXPECT_EQ(win32::Utf8(ClipboardText()), "held before");

    ClickLine(list, 2);
    Pump(m_window.get());
    EXPECT_EQ(SendMessageW(list, LB_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(GetFocus(), list);
    Press('C', false, true);
    EXPECT_EQ(win32::Utf8(ClipboardText()), "A loan of 1\u202f000 \u20ac");
    // C alone is no copy.
    ClickLine(list, 0);
    Pump(m_window.get());
    Press('C');
    EXPECT_EQ(win32::Utf8(ClipboardText()), "A loan of 1\u202f000 \u20ac");
}

// Lines stand as far apart as in the Linux program's list (tests/support/shared_looks.h): the list
// box's own item height for its font.
TEST_F(Win32WindowTest, ListLinesStandAsFarApartAsInTheLinuxProgram)
{
    MakeWindow();
    HWND list = Control(List1);
    EXPECT_EQ(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0), kListLinePitch);
    Click();
    Click();
    RECT first{};
    RECT second{};
    SendMessageW(list, LB_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&second));
    EXPECT_EQ(second.top - first.top, kListLinePitch);
}

// The lines of a multi-line box as it wraps them, each with the space it broke at.
std::vector<std::string> BoxLines(HWND box)
{
    std::vector<std::string> lines;
    const int count = static_cast<int>(SendMessageW(box, EM_GETLINECOUNT, 0, 0));
    for (int line = 0; line < count; ++line) {
        const auto start = SendMessageW(box, EM_LINEINDEX, static_cast<WPARAM>(line), 0);
        const auto length = SendMessageW(box, EM_LINELENGTH, static_cast<WPARAM>(start), 0);
        // EM_GETLINE takes the room it has in the buffer's first character.
        std::wstring text(static_cast<std::size_t>(std::max<LRESULT>(length, 1)), L'\0');
        text[0] = static_cast<wchar_t>(text.size());
        const auto copied = SendMessageW(box, EM_GETLINE, static_cast<WPARAM>(line),
                                         reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(copied));
        lines.push_back(win32::Utf8(text));
    }
    return lines;
}

// Text1 breaks its line where the Linux program breaks it (tests/support/shared_looks.h).
TEST_F(Win32WindowTest, Text1WrapsAsInTheLinuxProgram)
{
    MakeWindow();
    EXPECT_EQ(BoxLines(Control(Text1)),
              std::vector<std::string>(std::begin(kText1Lines), std::end(kText1Lines)));
}

double Luminance(COLORREF colour)
{
    const auto channel = [](int value) {
        const double c = value / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(GetRValue(colour)) + 0.7152 * channel(GetGValue(colour)) +
           0.0722 * channel(GetBValue(colour));
}

double Contrast(COLORREF a, COLORREF b)
{
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// The colours the definition fixes, read from the window's pixels: the button's face, Text1's
// background, and the darkest pixel of a result line, each readable against its background.
TEST_F(Win32WindowTest, ShowsTheStoredColoursReadably)
{
    for (bool high_contrast : {false, true}) {
        SCOPED_TRACE(high_contrast ? "high contrast" : "default colours");
        MakeWindow(high_contrast);
        Click();
        const Screenshot shot = Shoot();
        // Left of the caption, inside the focus rectangle the click left.
        const COLORREF face = shot.Pixel(136 + 6, 248 + 16);
        const COLORREF text1 = shot.Pixel(360 + 3, 240 + 38);
        // The line's text: the pixel farthest from the list's background.
        const COLORREF list_back = shot.Pixel(8 + 300, 304 + 100);
        COLORREF line = list_back;
        for (int x = 8 + 3; x < 8 + 200; ++x) {
            for (int y = 304 + 2; y < 304 + 14; ++y) {
                const COLORREF here = shot.Pixel(x, y);
                if (Contrast(here, list_back) > Contrast(line, list_back))
                    line = here;
            }
        }
        if (!high_contrast) {
            EXPECT_EQ(face, RGB(0, 192, 192));
            EXPECT_EQ(text1, RGB(0, 0, 255));
            EXPECT_EQ(line, RGB(0, 0, 192));
        } else {
            EXPECT_EQ(face, GetSysColor(COLOR_BTNFACE));
            EXPECT_EQ(text1, GetSysColor(COLOR_WINDOW));
            EXPECT_EQ(line, GetSysColor(COLOR_WINDOWTEXT));
        }
        EXPECT_EQ(list_back, GetSysColor(COLOR_WINDOW));
        EXPECT_GE(Contrast(line, list_back), 4.5);
        m_window.reset();
        Pump();
    }
}

// On a monitor of twice the density every place, size and font doubles, and the picture is
// decoded for the box's new size.
TEST_F(Win32WindowTest, ScalesWithTheMonitorsDpi)
{
    MakeWindow();
    RECT suggested{};
    GetWindowRect(m_window->Handle(), &suggested);
    SendMessageW(m_window->Handle(), WM_DPICHANGED, MAKEWPARAM(192, 192),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_EQ(m_window->Dpi(), 192u);
    RECT client{};
    GetClientRect(m_window->Handle(), &client);
    EXPECT_EQ(client.right, 2 * 571);
    EXPECT_EQ(client.bottom, 2 * 477);
    for (const form::ControlName name : form::kControlNames) {
        const form::Control& control = form::DefinitionOf(name);
        SCOPED_TRACE(std::string(control.name));
        HWND handle = Control(name);
        const RECT place = PlaceOf(handle);
        EXPECT_EQ(place.left, 2 * control.x);
        EXPECT_EQ(place.right - place.left, 2 * control.width);
        if (control.kind == form::ControlKind::Picture)
            continue;
        const form::Font& font = control.font ? *control.font : form::kWindow.font;
        EXPECT_EQ(FontOf(handle).lfHeight, PixelHeight(font.points, 192));
    }
    Click();
    BITMAP shown{};
    GetObjectW(
        reinterpret_cast<HBITMAP>(SendMessageW(Control(Image1), STM_GETIMAGE, IMAGE_BITMAP, 0)),
        sizeof shown, &shown);
    EXPECT_EQ(shown.bmWidth, 2 * 155);
    EXPECT_EQ(shown.bmHeight, 2 * 215);
}

} // namespace
} // namespace tarvo::test
