#include "window/win32/main_window.h"

#include <commctrl.h>
#include <oleacc.h>
#include <uxtheme.h>
#include <wrl/client.h>

#include <algorithm>
#include <utility>

#include "calculation/calculate_click.h"
#include "runtime/runtime_error.h"
#include "window/win32/form_builder.h"
#include "window/win32/resources.h"
#include "window/win32/text.h"
#include "window/win32/user_feedback.h"

namespace tarvo::win32 {
namespace {

using enum form::ControlName;

constexpr wchar_t kWindowClass[] = L"TarvoWindow";

// What the window's frame allows: a caption, the system menu, minimising; a fixed size, since the
// controls keep their places whatever the window's size.
constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;

// The builder's styles are Windows' own.
static_assert(styles::kChild == WS_CHILD && styles::kVisible == WS_VISIBLE &&
              styles::kClipSiblings == WS_CLIPSIBLINGS && styles::kVerticalScroll == WS_VSCROLL &&
              styles::kHorizontalScroll == WS_HSCROLL && styles::kTabStop == WS_TABSTOP &&
              styles::kClientEdge == WS_EX_CLIENTEDGE);
static_assert(styles::kStaticNoPrefix == SS_NOPREFIX && styles::kStaticBitmap == SS_BITMAP &&
              styles::kStaticRealSizeControl == SS_REALSIZECONTROL && SS_LEFT == 0);
static_assert(styles::kEditCentre == ES_CENTER && styles::kEditMultiLine == ES_MULTILINE &&
              styles::kEditAutoVerticalScroll == ES_AUTOVSCROLL &&
              styles::kEditAutoHorizontalScroll == ES_AUTOHSCROLL &&
              styles::kEditWantReturn == ES_WANTRETURN && ES_LEFT == 0);
static_assert(styles::kButtonOwnerDraw == BS_OWNERDRAW && styles::kListNotify == LBS_NOTIFY &&
              styles::kListNoIntegralHeight == LBS_NOINTEGRALHEIGHT &&
              styles::kListWantKeyboardInput == LBS_WANTKEYBOARDINPUT &&
              styles::kCalendarNoToday == MCS_NOTODAY);

COLORREF Rgb(const form::Rgb& rgb)
{
    return RGB(rgb.red, rgb.green, rgb.blue);
}

// Gives controls that no label names a name for screen readers, through Active Accessibility's
// annotation service. Fields need none: a screen reader names them by the label just before them.
void NameForScreenReaders(const std::vector<std::pair<HWND, std::wstring>>& names)
{
    // The service's class, its interface and the name property, as oleacc.h declares them
    // without defining them.
    constexpr CLSID kAccPropServices = {
        0xb5f8350b, 0x0548, 0x48b1, {0xa6, 0xee, 0x88, 0xbd, 0x00, 0xb4, 0xa5, 0xe7}};
    constexpr IID kIAccPropServices = {
        0x6e26e776, 0x04f0, 0x495d, {0x80, 0xe4, 0x33, 0x30, 0x35, 0x2e, 0x31, 0x69}};
    constexpr GUID kNameProperty = {
        0x608d3df8, 0x8128, 0x4aa7, {0xa4, 0x28, 0xf5, 0x5e, 0x49, 0x26, 0x72, 0x91}};
    Microsoft::WRL::ComPtr<IAccPropServices> service;
    if (FAILED(CoCreateInstance(kAccPropServices, nullptr, CLSCTX_INPROC_SERVER, kIAccPropServices,
                                reinterpret_cast<void**>(service.GetAddressOf()))))
        return; // no annotation service: the controls keep what the system gives them
    for (const auto& [control, name] : names)
        service->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                kNameProperty, name.c_str());
}

} // namespace

bool SystemHighContrast()
{
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON) != 0;
}

MainWindow::MainWindow(HINSTANCE instance, PictureRotation rotation,
                       std::shared_ptr<UserFeedback> feedback, std::string locale_name,
                       HighContrastQuery high_contrast, RaiseNotification raise_notification)
    : m_instance(instance), m_rotation(std::move(rotation)), m_feedback(std::move(feedback)),
      m_locale_name(std::move(locale_name)), m_high_contrast_query(std::move(high_contrast)),
      m_announcer(std::move(raise_notification))
{
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    if (!GetClassInfoExW(instance, kWindowClass, &window_class)) {
        window_class.lpfnWndProc = &MainWindow::Procedure;
        window_class.hInstance = instance;
        window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        window_class.lpszClassName = kWindowClass;
        window_class.hIcon = static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON, 32, 32, LR_DEFAULTCOLOR));
        window_class.hIconSm = static_cast<HICON>(
            LoadImageW(instance, MAKEINTRESOURCEW(kIconId), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
        RegisterClassExW(&window_class);
    }
    // Made at its size for the system's dpi, which is the monitor's unless the default place is
    // on another monitor; Layout then sets it right for the monitor it is on.
    m_dpi = GetDpiForSystem();
    const Place client = ClientAt(static_cast<int>(m_dpi));
    RECT frame{0, 0, client.width, client.height};
    AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, 0, m_dpi);
    m_window = CreateWindowExW(0, kWindowClass, Wide(form::kWindow.caption).c_str(), kWindowStyle,
                               CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                               frame.bottom - frame.top, nullptr, nullptr, instance, this);
    if (m_feedback == nullptr)
        m_feedback = std::make_shared<SystemFeedback>(m_window);
    m_high_contrast = m_high_contrast_query();
    CreateControls();
    Layout(GetDpiForWindow(m_window));
    ApplyColours();

    // The picture the window starts with, stored in the program.
    if (HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(kFirstPictureId), RT_RCDATA)) {
        const auto* bytes =
            static_cast<const std::uint8_t*>(LockResource(LoadResource(instance, resource)));
        ShowBitmap(m_pictures.Decode({bytes, SizeofResource(instance, resource)}, PictureBox()));
    }
}

MainWindow::~MainWindow()
{
    if (m_window != nullptr)
        DestroyWindow(m_window);
    for (HFONT font : m_fonts)
        DeleteObject(font);
    if (m_text1_brush != nullptr)
        DeleteObject(m_text1_brush);
}

HWND MainWindow::Control(form::ControlName name) const
{
    return m_controls[static_cast<std::size_t>(name)];
}

void MainWindow::Show(int show_command)
{
    ShowWindow(m_window, show_command);
    UpdateWindow(m_window);
    m_focus = Control(txtSales);
    SetFocus(m_focus);
}

void MainWindow::CreateControls()
{
    std::vector<std::pair<HWND, std::wstring>> names;
    for (const form::ControlName name : kCreationOrder) {
        const form::Control& control = form::DefinitionOf(name);
        const MadeAs made_as = MadeAsFor(control.kind);
        // Placed at 96 dpi; Layout places them for the window's dpi.
        const Place place = PlaceAt(name, 96);
        HWND handle = CreateWindowExW(
            made_as.extended_style, std::wstring(made_as.window_class).c_str(),
            Wide(control.text).c_str(), made_as.style, place.x, place.y, place.width, place.height,
            m_window, reinterpret_cast<HMENU>(static_cast<INT_PTR>(ControlIdOf(name))), m_instance,
            nullptr);
        m_controls[static_cast<std::size_t>(name)] = handle;
        if (!control.accessible_name.empty())
            names.emplace_back(handle, Wide(control.accessible_name));
        switch (control.kind) {
        case form::ControlKind::Field:
        case form::ControlKind::TextBox:
            SendMessageW(handle, EM_SETLIMITTEXT, 0, 0); // as long as memory allows
            break;
        case form::ControlKind::MonthCalendar: {
            // The stored colours show only with the classic drawing; a visual style paints its
            // own.
            SetWindowTheme(handle, L"", L"");
            const form::CalendarSettings& settings = form::kWindow.calendar;
            SYSTEMTIME date{};
            date.wYear = static_cast<WORD>(settings.year);
            date.wMonth = static_cast<WORD>(settings.month);
            date.wDay = static_cast<WORD>(settings.day);
            SendMessageW(handle, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&date));
            break;
        }
        case form::ControlKind::Label:
        case form::ControlKind::Button:
        case form::ControlKind::List:
        case form::ControlKind::Picture:
            break;
        }
    }
    NameForScreenReaders(names);
}

int MainWindow::Scaled(int pixels) const
{
    return win32::Scaled(pixels, static_cast<int>(m_dpi));
}

HFONT MainWindow::MakeFont(const form::Font& font) const
{
    const FontToMake made = FontAt(font, static_cast<int>(m_dpi));
    LOGFONTW description{};
    description.lfHeight = made.height;
    description.lfWeight = made.bold ? FW_BOLD : FW_NORMAL;
    description.lfCharSet = DEFAULT_CHARSET;
    const std::wstring face = Wide(made.face);
    face.copy(description.lfFaceName, LF_FACESIZE - 1);
    return CreateFontIndirectW(&description);
}

void MainWindow::Layout(UINT dpi)
{
    m_dpi = dpi == 0 ? 96 : dpi;
    const Place scaled_client = ClientAt(static_cast<int>(m_dpi));
    const SIZE client{scaled_client.width, scaled_client.height};
    RECT frame{0, 0, client.cx, client.cy};
    AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, 0, m_dpi);
    SIZE outer{frame.right - frame.left, frame.bottom - frame.top};
    RECT now{};
    GetWindowRect(m_window, &now);
    if (now.right - now.left != outer.cx || now.bottom - now.top != outer.cy)
        SetWindowPos(m_window, nullptr, 0, 0, outer.cx, outer.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Where the frame as drawn differs from the frame as computed (a system that draws frames at
    // one dpi for every monitor), the client area is set right by the difference.
    RECT drawn{};
    GetClientRect(m_window, &drawn);
    if (drawn.right != client.cx || drawn.bottom != client.cy) {
        outer.cx += client.cx - drawn.right;
        outer.cy += client.cy - drawn.bottom;
        SetWindowPos(m_window, nullptr, 0, 0, outer.cx, outer.cy,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    std::vector<HFONT> old_fonts = std::move(m_fonts);
    m_fonts.clear();
    const HFONT window_font = MakeFont(form::kWindow.font);
    m_fonts.push_back(window_font);
    for (const form::ControlName name : form::kControlNames) {
        HFONT font = window_font;
        if (const form::Control& control = form::DefinitionOf(name); control.font) {
            font = MakeFont(*control.font);
            m_fonts.push_back(font);
        }
        const Place place = PlaceAt(name, static_cast<int>(m_dpi));
        SetWindowPos(Control(name), nullptr, place.x, place.y, place.width, place.height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(Control(name), WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    }
    for (HFONT font : old_fonts)
        DeleteObject(font);
    // The list's widest line, measured again in the new font.
    HWND list = Control(List1);
    m_widest_line = 0;
    SendMessageW(list, LB_SETHORIZONTALEXTENT, 0, 0);
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row)
        MeasureLine(ListLine(list, row));
}

COLORREF MainWindow::ColourOf(const form::Colour& colour) const
{
    switch (colour.system) {
    case form::Colour::System::ButtonFace:
        return GetSysColor(COLOR_BTNFACE);
    case form::Colour::System::ButtonShadow:
        return GetSysColor(COLOR_BTNSHADOW);
    case form::Colour::System::None:
        break;
    }
    return Rgb(colour.rgb);
}

void MainWindow::ApplyColours()
{
    if (m_text1_brush != nullptr)
        DeleteObject(m_text1_brush);
    m_text1_brush = CreateSolidBrush(ColourOf(*form::DefinitionOf(Text1).back_colour));

    // The calendar: its stored colours, or under high contrast the control's own defaults, which
    // are the theme's. The month calendar draws the day names and the selected date in its
    // title's background colour, so the stored (0, 0, 160) goes there, and the title's text
    // stands in the background's colour on it.
    HWND calendar = Control(Calendar1);
    const form::CalendarSettings& settings = form::kWindow.calendar;
    const auto set = [&](int part, const form::Colour& colour) {
        SendMessageW(calendar, MCM_SETCOLOR, part,
                     static_cast<LPARAM>(m_high_contrast ? CLR_DEFAULT : ColourOf(colour)));
    };
    set(MCSC_BACKGROUND, settings.background);
    set(MCSC_MONTHBK, settings.background);
    set(MCSC_TEXT, settings.date_text);
    set(MCSC_TITLEBK, settings.title);
    set(MCSC_TITLETEXT, settings.background);
    set(MCSC_TRAILINGTEXT, settings.other_month);
    InvalidateRect(m_window, nullptr, TRUE);
}

SIZE MainWindow::PictureBox() const
{
    const Place image = PlaceAt(Image1, static_cast<int>(m_dpi));
    return {image.width, image.height};
}

void MainWindow::ShowBitmap(Bitmap bitmap)
{
    SendMessageW(Control(Image1), STM_SETIMAGE, IMAGE_BITMAP,
                 reinterpret_cast<LPARAM>(bitmap.get()));
    // The bitmap shown before is released only now that the control no longer shows it.
    m_picture = std::move(bitmap);
}

bool MainWindow::HandleDialogKey(MSG& message)
{
    if (message.hwnd != m_window && !IsChild(m_window, message.hwnd))
        return false;
    if (message.message == WM_KEYDOWN && message.wParam == VK_TAB && GetKeyState(VK_CONTROL) >= 0 &&
        GetKeyState(VK_MENU) >= 0) {
        // Moved here rather than by IsDialogMessage, which hands Tab to a multi-line box.
        MoveFocus(GetKeyState(VK_SHIFT) < 0);
        return true;
    }
    if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN &&
        message.hwnd == Control(Command1)) {
        SendMessageW(message.hwnd, BM_CLICK, 0, 0);
        return true;
    }
    return IsDialogMessageW(m_window, &message) != FALSE;
}

void MainWindow::MoveFocus(bool backwards)
{
    HWND next = GetNextDlgTabItem(m_window, GetFocus(), backwards ? TRUE : FALSE);
    if (next == nullptr)
        return;
    SendMessageW(m_window, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    SetFocus(next);
    if (SendMessageW(next, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(next, EM_SETSEL, 0, -1);
}

void MainWindow::DrawButton(const DRAWITEMSTRUCT& item) const
{
    HDC dc = item.hDC;
    RECT rectangle = item.rcItem;
    const bool pressed = (item.itemState & ODS_SELECTED) != 0;
    const bool focused = (item.itemState & ODS_FOCUS) != 0;
    const form::Control& button = form::DefinitionOf(Command1);

    // The default button's frame: the focused button is the one Return presses.
    if (focused) {
        FrameRect(dc, &rectangle, GetSysColorBrush(COLOR_WINDOWFRAME));
        InflateRect(&rectangle, -1, -1);
    }
    const COLORREF face =
        m_high_contrast ? GetSysColor(COLOR_BTNFACE) : ColourOf(*button.back_colour);
    HBRUSH face_brush = CreateSolidBrush(face);
    FillRect(dc, &rectangle, face_brush);
    DeleteObject(face_brush);
    if (pressed)
        FrameRect(dc, &rectangle, GetSysColorBrush(COLOR_BTNSHADOW));
    else
        DrawEdge(dc, &rectangle, EDGE_RAISED, BF_RECT);

    const std::wstring caption = Wide(WindowText(item.hwndItem));
    RECT text = rectangle;
    if (pressed)
        OffsetRect(&text, 1, 1);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
    DrawTextW(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE);

    if (focused && !(item.itemState & ODS_NOFOCUSRECT)) {
        RECT focus = rectangle;
        InflateRect(&focus, -Scaled(3), -Scaled(3));
        DrawFocusRect(dc, &focus);
    }
}

LRESULT MainWindow::ControlColour(HDC dc, HWND control)
{
    if (!m_high_contrast && control == Control(Text1)) {
        const form::Control& text1 = form::DefinitionOf(Text1);
        SetTextColor(dc, ColourOf(*text1.text_colour));
        SetBkColor(dc, ColourOf(*text1.back_colour));
        return reinterpret_cast<LRESULT>(m_text1_brush);
    }
    if (!m_high_contrast && control == Control(List1)) {
        // The list's colour stands on the white it was chosen against.
        const form::Control& list = form::DefinitionOf(List1);
        SetTextColor(dc, ColourOf(*list.text_colour));
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
    }
    return -1; // the system's own
}

LRESULT CALLBACK MainWindow::Procedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<MainWindow*>(reinterpret_cast<CREATESTRUCTW*>(l)->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    auto* self = reinterpret_cast<MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (self == nullptr)
        return DefWindowProcW(window, message, w, l);
    return self->Handle(message, w, l);
}

LRESULT MainWindow::Handle(UINT message, WPARAM w, LPARAM l)
{
    switch (message) {
    case WM_COMMAND:
        if (LOWORD(w) == ControlIdOf(Command1) &&
            (HIWORD(w) == BN_CLICKED || HIWORD(w) == BN_DOUBLECLICKED)) {
            // Two quick clicks reach an owner-drawn button as a double-click: both are clicks.
            CalculateClick(*this, *m_feedback, m_rotation, form::kWindow.caption, m_locale_name);
            return 0;
        }
        break;
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(l);
        if (item.CtlID == static_cast<UINT>(ControlIdOf(Command1))) {
            DrawButton(item);
            return TRUE;
        }
        break;
    }
    case WM_VKEYTOITEM:
        // The list asks about each key it is given: Ctrl+C copies the selected line, as it does
        // in the Linux program's list; every other key is the list's own.
        if (reinterpret_cast<HWND>(l) == Control(List1) && LOWORD(w) == 'C' &&
            GetKeyState(VK_CONTROL) < 0 && GetKeyState(VK_MENU) >= 0) {
            CopySelectedLine();
            return -2; // handled
        }
        return -1;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        const LRESULT brush = ControlColour(reinterpret_cast<HDC>(w), reinterpret_cast<HWND>(l));
        if (brush != -1)
            return brush;
        break;
    }
    case WM_ACTIVATE:
        if (LOWORD(w) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus != nullptr && IsChild(m_window, focus))
                m_focus = focus;
        } else if (m_focus != nullptr) {
            SetFocus(m_focus);
        }
        return 0;
    case WM_SETFOCUS:
        if (m_focus != nullptr)
            SetFocus(m_focus);
        return 0;
    case WM_GETMINMAXINFO: {
        // The window is as large as its definition makes it at its dpi, even where that is more
        // than the screen holds.
        auto& limits = *reinterpret_cast<MINMAXINFO*>(l);
        const Place client = ClientAt(static_cast<int>(m_dpi));
        RECT frame{0, 0, client.width, client.height};
        AdjustWindowRectExForDpi(&frame, kWindowStyle, FALSE, 0, m_dpi);
        const LONG slack = Scaled(100); // room for a frame drawn larger than computed
        limits.ptMaxTrackSize.x =
            std::max<LONG>(limits.ptMaxTrackSize.x, frame.right - frame.left + slack);
        limits.ptMaxTrackSize.y =
            std::max<LONG>(limits.ptMaxTrackSize.y, frame.bottom - frame.top + slack);
        return 0;
    }
    case WM_DPICHANGED: {
        const RECT& suggested = *reinterpret_cast<const RECT*>(l);
        SetWindowPos(m_window, nullptr, suggested.left, suggested.top,
                     suggested.right - suggested.left, suggested.bottom - suggested.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        Layout(HIWORD(w));
        return 0;
    }
    case WM_SETTINGCHANGE:
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        SendMessageW(Control(Calendar1), message, w, l);
        m_high_contrast = m_high_contrast_query();
        ApplyColours();
        break;
    case WM_DESTROY:
        m_window = nullptr;
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return DefWindowProcW(m_window, message, w, l);
}

HWND MainWindow::Field(InputField field) const
{
    switch (field) {
    case InputField::Sales:
        return Control(txtSales);
    case InputField::Down:
        return Control(txtDown);
    case InputField::Rate:
        return Control(txtRate);
    case InputField::Years:
        return Control(txtYears);
    }
    return Control(txtSales);
}

std::string MainWindow::FieldText(InputField field) const
{
    return WindowText(Field(field));
}

void MainWindow::ShowPicture(const std::string& path)
{
    // Decoded at the box's size in device pixels: sharp at any dpi, and never larger than the
    // box needs.
    ShowBitmap(m_pictures.Load(HostPicturePath(path), PictureBox()));
}

void MainWindow::Alert()
{
    m_feedback->Alert();
}

void MainWindow::AppendLine(const std::string& line)
{
    const std::wstring wide = Wide(line);
    const LRESULT row =
        SendMessageW(Control(List1), LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(wide.c_str()));
    if (row == LB_ERR || row == LB_ERRSPACE)
        throw RuntimeError(ErrorKind::InvalidOperation,
                           "The results list cannot hold another line");
    MeasureLine(wide);
    // A screen reader does not read a list the focus is not in: it is told of the line.
    m_announcer.AnnounceLine(Control(List1), wide);
}

void MainWindow::FocusField(InputField field)
{
    m_focus = Field(field);
    SetFocus(m_focus);
    SendMessageW(m_focus, EM_SETSEL, 0, -1);
}

void MainWindow::CopySelectedLine() const
{
    HWND list = Control(List1);
    const LRESULT row = SendMessageW(list, LB_GETCURSEL, 0, 0);
    if (row != LB_ERR)
        CopyToClipboard(m_window, ListLine(list, static_cast<int>(row)));
}

void MainWindow::MeasureLine(const std::wstring& line)
{
    // The list scrolls sideways as far as the end of its widest line.
    HWND list = Control(List1);
    HDC dc = GetDC(list);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(list, WM_GETFONT, 0, 0)));
    SIZE extent{};
    GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &extent);
    SelectObject(dc, old);
    ReleaseDC(list, dc);
    const int width = extent.cx + Scaled(4);
    if (width > m_widest_line) {
        m_widest_line = width;
        SendMessageW(list, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(width), 0);
    }
}

} // namespace tarvo::win32
