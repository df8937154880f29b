// Clicks on the real Windows window, measured in pairs against a floor in the same run, the two
// sides alternating which goes first (the machines are shared and noisy):
//   first sight: a click whose picture is a 6000 x 4000 JPEG not shown last, against WIC alone
//                loading that file to the box's size, with nothing of Tarvo's;
//   repeat:      a click whose picture is the unchanged file shown last;
//   long list:   a repeat click with 100,000 lines in the list against one with none, with a
//                control pair of two windows without lines; and what each line costs in memory.
// A click is what a user's click is: the button pressed and released, the calculation, and the
// window painted again.
//
// Usage: click_bench.exe PHOTOGRAPH [PAIRS]   (PHOTOGRAPH: a 6000 x 4000 JPEG; PAIRS default 21)

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>
#include <psapi.h>
#include <wincodec.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/silent_feedback.h"
#include "pictures/picture_rotation.h"
#include "runtime/runtime_error.h"
#include "window/win32/main_window.h"
#include "window/win32/text.h"

namespace {

using tarvo::win32::MainWindow;

double Now()
{
    LARGE_INTEGER counter{};
    LARGE_INTEGER frequency{};
    QueryPerformanceCounter(&counter);
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(counter.QuadPart) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Stops the benchmark: every click of a benchmark must succeed.
void Pump()
{
    MSG message{};
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

// The program's window on a folder, drawing the picture the benchmark chooses.
struct BenchWindow {
    explicit BenchWindow(const std::string& folder)
        : window(GetModuleHandleW(nullptr),
                 tarvo::PictureRotation(folder,
                                        [this] { return (static_cast<float>(number) - 0.5f) / 6; }),
                 std::make_shared<tarvo::bench::SilentFeedback>())
    {
        window.Show(SW_SHOWNOACTIVATE);
        Pump();
    }
    // Milliseconds from the press of the button to the window painted again. The window is
    // made the active one first where it is not, untimed: a user clicking again and again clicks
    // in one window, and the benchmark's changes from one window to another would otherwise be
    // timed.
    double Click(int picture)
    {
        number = picture;
        if (GetActiveWindow() != window.Handle()) {
            SetActiveWindow(window.Handle());
            SetFocus(window.Control(tarvo::form::ControlName::Command1));
            Pump();
        }
        const double start = Now();
        SendMessageW(window.Control(tarvo::form::ControlName::Command1), BM_CLICK, 0, 0);
        RedrawWindow(window.Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        return Now() - start;
    }
    int number = 3;
    MainWindow window;
};

// WIC alone: the file decoded and scaled to the box, as a bare program does it.
double WicLoad(IWICImagingFactory& factory, const std::wstring& path)
{
    const double start = Now();
    IWICBitmapDecoder* decoder = nullptr;
    IWICBitmapFrameDecode* frame = nullptr;
    IWICFormatConverter* converter = nullptr;
    IWICBitmapScaler* scaler = nullptr;
    factory.CreateDecoderFromFilename(path.c_str(), nullptr, GENERIC_READ,
                                      WICDecodeMetadataCacheOnDemand, &decoder);
    decoder->GetFrame(0, &frame);
    factory.CreateFormatConverter(&converter);
    converter->Initialize(frame, GUID_WICPixelFormat24bppBGR, WICBitmapDitherTypeNone, nullptr, 0,
                          WICBitmapPaletteTypeCustom);
    factory.CreateBitmapScaler(&scaler);
    scaler->Initialize(converter, 155, 215, WICBitmapInterpolationModeFant);
    const UINT stride = (155 * 3 + 3) & ~3u;
    std::vector<BYTE> pixels(std::size_t{stride} * 215);
    scaler->CopyPixels(nullptr, stride, static_cast<UINT>(pixels.size()), pixels.data());
    scaler->Release();
    converter->Release();
    frame->Release();
    decoder->Release();
    return Now() - start;
}

// The process's private memory (its commit charge), which Wine reports as PagefileUsage only.
std::size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS counters{};
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PagefileUsage;
}

// The floor of a click that adds a line: a bare window whose push button adds a line to its list
// box, made as List1 is (Tahoma 8.25 pt bold, both scroll bars, as wide as a result line), and
// nothing else: no picture, no calculation.
struct BareList {
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l)
    {
        if (message == WM_COMMAND && HIWORD(w) == BN_CLICKED) {
            auto* self = reinterpret_cast<BareList*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            SendMessageW(self->list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(self->line.c_str()));
            return 0;
        }
        return DefWindowProcW(window, message, w, l);
    }

    explicit BareList(std::wstring added) : line(std::move(added))
    {
        WNDCLASSEXW window_class{};
        window_class.cbSize = sizeof window_class;
        if (!GetClassInfoExW(GetModuleHandleW(nullptr), L"BareList", &window_class)) {
            window_class.lpfnWndProc = Procedure;
            window_class.hInstance = GetModuleHandleW(nullptr);
            window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
            window_class.lpszClassName = L"BareList";
            RegisterClassExW(&window_class);
        }
        parent = CreateWindowExW(0, L"BareList", L"bare", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 600, 0,
                                 400, 300, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        SetWindowLongPtrW(parent, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        button = CreateWindowExW(0, L"BUTTON", L"Add", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 8,
                                 160, 150, 33, parent, nullptr, nullptr, nullptr);
        list = CreateWindowExW(WS_EX_CLIENTEDGE, L"LISTBOX", L"",
                               WS_CHILD | WS_VISIBLE | LBS_NOINTEGRALHEIGHT | LBS_NOTIFY |
                                   WS_VSCROLL | WS_HSCROLL,
                               8, 8, 305, 147, parent, nullptr, nullptr, nullptr);
        font = CreateFontW(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
        SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        SendMessageW(list, LB_SETHORIZONTALEXTENT, 320, 0);
        Pump();
    }
    ~BareList()
    {
        DestroyWindow(parent);
        DeleteObject(font);
    }
    BareList(const BareList&) = delete;
    BareList& operator=(const BareList&) = delete;

    // As BenchWindow::Click: its window made the active one first where it is not, untimed.
    double Add()
    {
        if (GetActiveWindow() != parent) {
            SetActiveWindow(parent);
            SetFocus(button);
            Pump();
        }
        const double start = Now();
        SendMessageW(button, BM_CLICK, 0, 0);
        RedrawWindow(parent, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        Pump();
        return Now() - start;
    }
    std::wstring line;
    HWND parent = nullptr;
    HWND button = nullptr;
    HWND list = nullptr;
    HFONT font = nullptr;
};

// A folder of the benchmark's own with the photograph as pictures 3 and 4, two files, and their
// times set an hour back, so that a picture shown again counts as unchanged.
std::string MakeFolder(const std::wstring& photograph)
{
    wchar_t temporary[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporary);
    const std::wstring folder = std::wstring(temporary) + L"tarvo-click-bench\\";
    CreateDirectoryW(folder.c_str(), nullptr);
    for (const wchar_t* name : {L"3.jpg", L"4.jpg"}) {
        const std::wstring path = folder + name;
        CopyFileW(photograph.c_str(), path.c_str(), FALSE);
        HANDLE file =
            CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        FILETIME now{};
        GetSystemTimeAsFileTime(&now);
        ULARGE_INTEGER earlier{{now.dwLowDateTime, now.dwHighDateTime}};
        earlier.QuadPart -= 36'000'000'000ULL;
        const FILETIME hour_ago{earlier.LowPart, earlier.HighPart};
        SetFileTime(file, nullptr, nullptr, &hour_ago);
        CloseHandle(file);
    }
    return tarvo::win32::Utf8(folder);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: click_bench.exe PHOTOGRAPH [PAIRS]\n");
        return 2;
    }
    const std::wstring photograph = argv[1];
    const int pairs = argc > 2 ? _wtoi(argv[2]) : 21;
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_DATE_CLASSES};
    InitCommonControlsEx(&controls);
    IWICImagingFactory* factory = nullptr;
    CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                     IID_PPV_ARGS(&factory));
    const std::string folder = MakeFolder(photograph);

    // First sight: pictures 3 and 4 in turn, so every click decodes; WIC alone on the same file.
    BenchWindow window(folder);
    window.Click(3); // warm-up: codecs loaded, caches filled
    WicLoad(*factory, photograph);
    std::vector<double> clicks, floors, ratios;
    for (int pair = 0; pair < pairs; ++pair) {
        const int picture = 4 - pair % 2; // never the picture shown last
        double click = 0;
        double floor = 0;
        if (pair % 2 == 0) {
            click = window.Click(picture);
            floor = WicLoad(*factory, photograph);
        } else {
            floor = WicLoad(*factory, photograph);
            click = window.Click(picture);
        }
        clicks.push_back(click);
        floors.push_back(floor);
        ratios.push_back(click / floor);
    }
    std::printf("first sight of 6000 x 4000: click %.1f ms, WIC alone %.1f ms, ratio %.3f "
                "[%.3f..%.3f], %d pairs\n",
                Median(clicks), Median(floors), Median(ratios),
                *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), pairs);

    // Repeat: the file shown last, unchanged; beside it, a bare list box of as many lines
    // taking one more, the part of the click that is the list box's own.
    const std::wstring line = L"A loan of 90000 dollars  at 6% for 30 years =  539.6";
    BareList bare(line);
    const int shown = static_cast<int>(
        SendMessageW(window.window.Control(tarvo::form::ControlName::List1), LB_GETCOUNT, 0, 0));
    for (int row = 0; row < shown; ++row)
        bare.Add();
    // In blocks of ten, each after one untimed click that makes its window the active one.
    std::vector<double> repeats, adds;
    for (int block = 0; block < pairs; ++block) {
        window.Click(3);
        for (int click = 0; click < 10; ++click)
            repeats.push_back(window.Click(3));
        bare.Add();
        for (int click = 0; click < 10; ++click)
            adds.push_back(bare.Add());
    }
    std::printf("repeat click on an unchanged picture: median %.2f ms [%.2f..%.2f], %zu clicks; "
                "a bare window's button adding a line to its list box: median %.2f ms\n",
                Median(repeats), *std::min_element(repeats.begin(), repeats.end()),
                *std::max_element(repeats.begin(), repeats.end()), repeats.size(), Median(adds));

    // A long list. What 100,000 lines of a result line's length cost; then a click after them
    // against one after 20 (both lists scroll), with a control pair of two windows of 20 lines;
    // and a click after them against the very first click of a window, beside the same two
    // cases for bare list boxes: the list box's own share.
    BenchWindow longer(folder);
    BenchWindow twenty(folder);
    BenchWindow control(folder);
    HWND list = longer.window.Control(tarvo::form::ControlName::List1);
    longer.Click(3);
    const std::size_t before = PrivateBytes();
    // Filled without drawing each line, which a benchmark of clicks need not wait for.
    SendMessageW(list, WM_SETREDRAW, FALSE, 0);
    for (int row = 0; row < 100'000; ++row)
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageW(list, WM_SETREDRAW, TRUE, 0);
    const std::size_t after = PrivateBytes();
    std::printf("100,000 lines: +%.2f MB private, %.0f bytes a line of %zu characters\n",
                static_cast<double>(after - before) / 1048576.0,
                static_cast<double>(after - before) / 100000.0, line.size());
    for (int row = 0; row < 20; ++row) {
        twenty.Click(3);
        control.Click(3);
    }
    std::vector<double> long_ratios, control_ratios;
    for (int pair = 0; pair < 10 * pairs; ++pair) {
        const bool long_first = pair % 2 == 0;
        const double a = long_first ? longer.Click(3) : twenty.Click(3);
        const double b = long_first ? twenty.Click(3) : longer.Click(3);
        long_ratios.push_back(long_first ? a / b : b / a);
        const double c = control.Click(3);
        const double d = twenty.Click(3);
        control_ratios.push_back(c / d);
    }
    std::printf("click at 100,000 lines against one at 20: ratio %.3f; control pair (20 and 20) "
                "%.3f; %zu pairs\n",
                Median(long_ratios), Median(control_ratios), long_ratios.size());

    std::vector<double> firsts, lasts, bare_firsts, bare_lasts;
    BareList long_bare(line);
    SendMessageW(long_bare.list, WM_SETREDRAW, FALSE, 0);
    for (int row = 0; row < 100'000; ++row)
        SendMessageW(long_bare.list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    SendMessageW(long_bare.list, WM_SETREDRAW, TRUE, 0);
    for (int sample = 0; sample < pairs; ++sample) {
        BenchWindow fresh(folder);
        fresh.Click(3); // the picture decoded; the list gets its first line next
        SendMessageW(fresh.window.Control(tarvo::form::ControlName::List1), LB_RESETCONTENT, 0, 0);
        firsts.push_back(fresh.Click(3));
        lasts.push_back(longer.Click(3));
        BareList bare_fresh(line);
        bare_firsts.push_back(bare_fresh.Add());
        bare_lasts.push_back(long_bare.Add());
    }
    std::printf("the first click %.2f ms, a click at 100,000 lines %.2f ms; the bare window's "
                "first line %.2f ms, its line at 100,000 %.2f ms; %d samples\n",
                Median(firsts), Median(lasts), Median(bare_firsts), Median(bare_lasts), pairs);
    factory->Release();
    return 0;
}
