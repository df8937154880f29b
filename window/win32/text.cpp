/*
 * Reads control and list box texts through the wide Win32 calls and puts text on the clipboard;
 * each read sizes its buffer from the reported length plus one for the terminator, then trims the
 * string to what was actually copied.
 */
#include "window/win32/text.h"

#include <cstring>

namespace tarvo::win32 {

std::string WindowText(HWND control)
{
    const int length = GetWindowTextLengthW(control);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const int copied = GetWindowTextW(control, text.data(), length + 1);
    // Empty text or a failed read returns 0, so the string ends up empty rather than holding the
    // trailing nulls.
    text.resize(static_cast<std::size_t>(copied > 0 ? copied : 0));
    return Utf8(text);
}

std::wstring ListLine(HWND list, int row)
{
    const auto length = SendMessageW(list, LB_GETTEXTLEN, static_cast<WPARAM>(row), 0);
    // A row outside the list gives LB_ERR, which is returned as an empty line.
    if (length == LB_ERR)
        return {};
    std::wstring line(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(line.data()));
    line.resize(static_cast<std::size_t>(length));
    return line;
}

bool CopyToClipboard(HWND owner, const std::wstring& text)
{
    // The terminating null is counted too: three characters take eight bytes with Windows'
    // two-byte wchar_t.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr)
        return false;
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboard(owner)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    // Once set, the memory is the clipboard's.
    const bool copied = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!copied)
        GlobalFree(memory);
    CloseClipboard();
    return copied;
}

} // namespace tarvo::win32
