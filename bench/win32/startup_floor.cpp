// The floor of the Windows program's start-up: the barest Win32 program that shows the same
// kinds of control in a window of the same size, with nothing of Tarvo's own. Four labels, six
// edit boxes (two multi-line), a push button, a list box, a month calendar, and a picture box
// showing the same JPEG decoded by WIC to 155 x 215; one font, no colours, no table.

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <wincodec.h>

#include "window/win32/resources.h"

namespace {

// The main window's procedure: destroying the window posts WM_QUIT, which ends the message loop in
// wWinMain, and every other message gets the default handling.
LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, w, l);
}

// Makes one visible child of parent at client position x, y; style is added to WS_CHILD |
// WS_VISIBLE, and extended, zero unless given, adds styles such as WS_EX_CLIENTEDGE's sunken
// border.
HWND Make(HWND parent, const wchar_t* window_class, const wchar_t* text, DWORD style, int x, int y,
          int width, int height, DWORD extended = 0)
{
    return CreateWindowExW(extended, window_class, text, WS_CHILD | WS_VISIBLE | style, x, y, width,
                           height, parent, nullptr, GetModuleHandleW(nullptr), nullptr);
}

// The JPEG stored in the program, decoded by WIC straight to the box.
HBITMAP Picture(HINSTANCE instance)
{
    // The JPEG is raw data (RT_RCDATA) that is read in place from the loaded module, and the
    // stream below reads its SizeofResource bytes without copying them.
    HRSRC resource = FindResourceW(instance, MAKEINTRESOURCEW(TARVO_FIRST_PICTURE_ID), RT_RCDATA);
    auto* bytes = static_cast<BYTE*>(LockResource(LoadResource(instance, resource)));
    IWICImagingFactory* factory = nullptr;
    IWICStream* stream = nullptr;
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    IWICBitmapScaler* scaler = nullptr;
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                     IID_PPV_ARGS(&factory));
    factory->CreateStream(&stream);
    stream->InitializeFromMemory(bytes, SizeofResource(instance, resource));
    factory->CreateDecoderFromStream(stream, nullptr, WICDecodeMetadataCacheOnDemand, &decoder);
    decoder->GetFrame(0, &frame);
    factory->CreateFormatConverter(&converter);
    // Converting to 24-bit BGR gives the scaler the same three-byte layout as the DIB section that
    // receives the pixels.
    converter->Initialize(frame, GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                          WICBitmapPaletteTypeCustom);
    factory->CreateBitmapScaler(&scaler);
    scaler->Initialize(converter, 155, 215, WICBitmapInterpolationModeFant);
    BITMAPINFO information{};
    // The negative height makes the DIB top-down, so the scaler's first row, the top of the
    // picture, fills the first row of bits.
    information.bmiHeader = {sizeof information.bmiHeader, 155, -215, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &information, DIB_RGB_COLORS, &bits, nullptr, 0);
    // Rows of a 24-bit DIB are padded to four bytes: 155 pixels take 465 bytes, rounded up to 468,
    // so the copy is 468 x 215 = 100,620 bytes.
    const UINT stride = (155 * 3 + 3) & ~3u;
    scaler->CopyPixels(nullptr, stride, stride * 215, static_cast<BYTE*>(bits));
    // The WIC objects can go once CopyPixels has written into the section, whose pixels the
    // returned bitmap keeps.
    scaler->Release();
    converter->Release();
    frame->Release();
    decoder->Release();
    stream->Release();
    factory->Release();
    return bitmap;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int show_command)
{
    // The apartment must exist before Picture calls CoCreateInstance for the WIC factory.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // ICC_DATE_CLASSES registers the month calendar's class used below.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof window_class;
    window_class.lpfnWndProc = Procedure;
    window_class.hInstance = instance;
    window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    window_class.lpszClassName = L"Floor";
    RegisterClassExW(&window_class);
    // A window of fixed size, with no sizing border or maximize box; AdjustWindowRectEx widens the
    // 571 x 477 client rectangle by this style's caption and borders to give the outer size.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, 571, 477};
    AdjustWindowRectEx(&frame, style, FALSE, 0);
    HWND window = CreateWindowExW(0, L"Floor", L"floor", style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                  nullptr, instance, nullptr);
    HFONT font = CreateFontW(-11, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0,
                             L"MS Sans Serif");
    const HWND made[] = {
        Make(window, L"STATIC", L"Sale Price", SS_LEFT, 24, 96, 65, 17),
        Make(window, L"EDIT", L"100000", ES_AUTOHSCROLL | WS_TABSTOP, 152, 88, 129, 25,
             WS_EX_CLIENTEDGE),
        Make(window, L"STATIC", L"Interest Rate:", SS_LEFT, 24, 160, 65, 17),
        Make(window, L"EDIT", L"6", ES_AUTOHSCROLL | WS_TABSTOP, 152, 152, 129, 19,
             WS_EX_CLIENTEDGE),
        Make(window, L"STATIC", L"Years:", SS_LEFT, 24, 192, 57, 17),
        Make(window, L"EDIT", L"30", ES_AUTOHSCROLL | WS_TABSTOP, 152, 192, 121, 19,
             WS_EX_CLIENTEDGE),
        Make(window, L"STATIC", L"Down Payment:", SS_LEFT, 24, 128, 97, 17),
        Make(window, L"EDIT", L"10000", ES_AUTOHSCROLL | WS_TABSTOP, 152, 120, 129, 19,
             WS_EX_CLIENTEDGE),
        Make(window, L"EDIT", L"Idra T. Vellane GRI 555-013-2786",
             ES_MULTILINE | ES_CENTER | WS_TABSTOP, 360, 240, 161, 41, WS_EX_CLIENTEDGE),
        Make(window, L"EDIT", L"Quennholt Realtors \r\nVelmora, QV  40471",
             ES_MULTILINE | ES_CENTER | WS_TABSTOP, 8, 8, 313, 57, WS_EX_CLIENTEDGE),
        Make(window, L"BUTTON", L"Calculate Payment", BS_PUSHBUTTON | WS_TABSTOP, 136, 248, 153,
             33),
        Make(window, L"LISTBOX", L"", LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_TABSTOP, 8, 304, 305,
             147, WS_EX_CLIENTEDGE),
        Make(window, MONTHCAL_CLASSW, L"", WS_TABSTOP, 312, 304, 241, 153),
    };
    // The font goes only to the controls in made; the picture box is made afterwards and shows a
    // bitmap, not text.
    for (HWND control : made)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    HWND picture = Make(window, L"STATIC", L"", SS_BITMAP, 360, 16, 155, 215);
    // The JPEG is decoded here, before the window is shown, so its cost is part of the start-up
    // being measured.
    SendMessageW(picture, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(Picture(instance)));
    ShowWindow(window, show_command);
    UpdateWindow(window);
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // IsDialogMessageW moves the focus between the WS_TABSTOP controls with Tab; a message it
        // handles is not dispatched again.
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Reached when GetMessageW returns 0 for WM_QUIT, or -1 on failure, as the loop's condition
    // stops for both.
    CoUninitialize();
    return 0;
}
