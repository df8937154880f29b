/*
 * Test fixture and helpers that drive the real Win32 main window. Each test gets a TemporaryFolder
 * whose files feed the window's PictureRotation: SetUp copies house.jpg into it, a test then calls
 * MakeWindow with its locale, and TearDown destroys the window and handles the last messages.
 * Click, Press, Shoot and MakeWindow each end with Pump, so the window has handled their messages
 * before the test checks text, focus, list lines, UI Automation notifications or pixels.
 */
#include "win32_fixture.h"

#include <oleauto.h>
#include <uiautomationclient.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "pictures/picture_rotation.h"
#include "test_pictures.h"

namespace tarvo::test {

std::string SourcePath(const std::string& relative)
{
    // Relies on Wine's Z: drive mapping the Unix root: a source directory of /src/tarvo and
    // "resources/house.jpg" give Z:\src\tarvo\resources\house.jpg.
    std::string path = std::string("Z:") + TARVO_SOURCE_DIR + "/" + relative;
    for (char& c : path) {
        if (c == '/')
            c = '\\';
    }
    return path;
}

TemporaryFolder::TemporaryFolder()
{
    wchar_t temporary[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temporary);
    wchar_t unique[MAX_PATH] = {};
    // The file GetTempFileNameW creates only reserves a unique name; it is deleted and a directory
    // is made under that name.
    GetTempFileNameW(temporary, L"trv", 0, unique);
    DeleteFileW(unique);
    CreateDirectoryW(unique, nullptr);
    // The trailing backslash lets names be appended directly, as the destructor's search pattern
    // does.
    m_path = win32::Utf8(unique) + "\\";
}

TemporaryFolder::~TemporaryFolder()
{
    // Under Wine the folder may hold FIFOs and links of the Unix file system, which Windows calls
    // cannot remove, or remove wrongly: deleting a link deletes the file it points to.
    if (UnderWine()) {
        try {
            RunUnixCommand("rm -rf -- " + Quoted(UnixPath(m_path)));
        } catch (const std::exception& error) {
            ADD_FAILURE() << "cannot remove " << m_path << ": " << error.what();
        }
        return;
    }
    // Outside Wine only one level is emptied: files are deleted, subdirectories are removed only
    // if already empty, and then the folder itself.
    const std::wstring folder = win32::Wide(m_path);
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            if (name == L"." || name == L"..")
                continue;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveDirectoryW((folder + name).c_str());
            else
                DeleteFileW((folder + name).c_str());
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    RemoveDirectoryW(folder.c_str());
}

void TemporaryFolder::Write(const std::string& name, const std::string& bytes) const
{
    std::ofstream file(std::filesystem::path(win32::Wide(File(name))), std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // ASSERT_TRUE in a void function fails the test and returns from Write alone.
    ASSERT_TRUE(file.good()) << name;
}

void TemporaryFolder::Copy(const std::string& from, const std::string& name) const
{
    // FALSE lets the copy replace a file of the same name.
    ASSERT_TRUE(CopyFileW(win32::Wide(from).c_str(), win32::Wide(File(name)).c_str(), FALSE))
        << from << ": " << GetLastError();
}

void Pump(win32::MainWindow* window)
{
    MSG message{};
    // Drains the queue without waiting for new messages; WM_QUIT is skipped rather than
    // dispatched.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            continue;
        // The window's HandleDialogKey sees each message first, and messages it takes are neither
        // translated nor dispatched.
        if (window != nullptr && window->HandleDialogKey(message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

void Win32WindowTest::SetUp()
{
    m_folder.Copy(SourcePath("resources/house.jpg"), "3.jpg");
}

void Win32WindowTest::TearDown()
{
    // The window is destroyed first, then the messages its destruction posted are handled before
    // the next test starts.
    m_window.reset();
    Pump();
}

HWND WindowOfElement(IRawElementProviderSimple* element)
{
    VARIANT handle{};
    // Returns null for a null element, a failed lookup, or a handle not held as VT_I4.
    if (element == nullptr ||
        FAILED(element->GetPropertyValue(UIA_NativeWindowHandlePropertyId, &handle)) ||
        handle.vt != VT_I4)
        return nullptr;
    return reinterpret_cast<HWND>(static_cast<INT_PTR>(handle.lVal));
}

void Win32WindowTest::MakeWindow(bool high_contrast, const std::string& locale)
{
    auto record = [this](IRawElementProviderSimple* element, win32::NotificationKind kind,
                         win32::NotificationProcessing processing, BSTR text, BSTR activity) {
        // SysStringLen keeps the BSTR's full length, embedded nulls included; a null BSTR becomes
        // an empty string.
        const auto utf8 = [](BSTR string) {
            return string != nullptr ? win32::Utf8(std::wstring(string, SysStringLen(string)))
                                     : std::string();
        };
        m_notifications.push_back(
            {WindowOfElement(element), kind, processing, utf8(text), utf8(activity)});
        return S_OK;
    };
    m_window = std::make_unique<win32::MainWindow>(
        GetModuleHandleW(nullptr), PictureRotation(m_folder.Path(), [] { return 0.4f; }),
        m_feedback, locale, [high_contrast] { return high_contrast; }, record);
    // Pumped so the window is created and painted before the test acts on it.
    m_window->Show(SW_SHOWNORMAL);
    Pump(m_window.get());
}

std::string Win32WindowTest::Text(HWND control) const
{
    return win32::WindowText(control);
}

void Win32WindowTest::SetText(HWND control, const std::string& text) const
{
    SetWindowTextW(control, win32::Wide(text).c_str());
}

std::vector<std::string> Win32WindowTest::Lines() const
{
    HWND list = Control(form::ControlName::List1);
    std::vector<std::string> lines;
    const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
    // LB_GETCOUNT returns LB_ERR, which is -1, on error; max keeps the reserve at 0 then, and the
    // loop runs zero times.
    lines.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int row = 0; row < count; ++row)
        lines.push_back(win32::Utf8(win32::ListLine(list, row)));
    return lines;
}

void Win32WindowTest::Click()
{
    SendMessageW(Control(form::ControlName::Command1), BM_CLICK, 0, 0);
    Pump(m_window.get());
}

void Win32WindowTest::Press(UINT key, bool shift, bool control)
{
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    // 0x80 marks a key down, so handlers reading the keyboard state see Shift and Ctrl as given;
    // both are released again after the key-up.
    keys[VK_SHIFT] = shift ? 0x80 : 0;
    keys[VK_CONTROL] = control ? 0x80 : 0;
    SetKeyboardState(keys);
    for (UINT message : {WM_KEYDOWN, WM_KEYUP}) {
        MSG input{};
        input.hwnd = GetFocus();
        input.message = message;
        input.wParam = key;
        // lParam carries a repeat count of 1; for the key-up, bits 30 and 31 (previous state and
        // transition) are set as well.
        input.lParam = message == WM_KEYUP ? static_cast<LPARAM>(0xC0000001) : 1;
        if (!m_window->HandleDialogKey(input)) {
            TranslateMessage(&input);
            DispatchMessageW(&input);
        }
        Pump(m_window.get());
    }
    keys[VK_SHIFT] = 0;
    keys[VK_CONTROL] = 0;
    SetKeyboardState(keys);
}

Screenshot Win32WindowTest::Shoot() const
{
    HWND window = m_window->Handle();
    // RDW_UPDATENOW paints at once, and the pump handles what painting posted, so the capture
    // shows the current state.
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    Pump(m_window.get());
    RECT client{};
    GetClientRect(window, &client);
    Screenshot shot;
    shot.width = client.right;
    shot.height = client.bottom;
    shot.pixels.resize(static_cast<std::size_t>(shot.width) * shot.height);
    BITMAPINFO information{};
    information.bmiHeader.biSize = sizeof information.bmiHeader;
    information.bmiHeader.biWidth = shot.width;
    // A negative height makes the DIB top-down, so pixels[y * width + x] is row y counted from the
    // top.
    information.bmiHeader.biHeight = -shot.height;
    information.bmiHeader.biPlanes = 1;
    information.bmiHeader.biBitCount = 32;
    information.bmiHeader.biCompression = BI_RGB;
    HDC window_dc = GetDC(window);
    HDC memory = CreateCompatibleDC(window_dc);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(window_dc, &information, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, shot.width, shot.height, window_dc, 0, 0, SRCCOPY);
    // GdiFlush completes the BitBlt before the DIB's bits are read.
    GdiFlush();
    std::memcpy(shot.pixels.data(), bits, shot.pixels.size() * sizeof(std::uint32_t));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(window, window_dc);
    return shot;
}

HBITMAP Win32WindowTest::ShownPicture() const
{
    // STM_GETIMAGE returns the bitmap handle the picture control currently shows; comparing
    // handles tells whether the shown picture changed.
    return reinterpret_cast<HBITMAP>(
        SendMessageW(Control(form::ControlName::Image1), STM_GETIMAGE, IMAGE_BITMAP, 0));
}

COLORREF Screenshot::Pixel(int x, int y) const
{
    // Each pixel is 0x00RRGGBB in the top-down DIB, and the shifts rebuild a COLORREF from its
    // red, green and blue bytes.
    const std::uint32_t pixel = pixels[static_cast<std::size_t>(y) * width + x];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

} // namespace tarvo::test
