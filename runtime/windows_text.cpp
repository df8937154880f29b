/*
 * Converts between UTF-8 and UTF-16 with the Windows API's two calls. The first call passes no
 * buffer and gets the length back, and the second fills a string of exactly that size. Wide and
 * WideIfValid share Convert and differ only in MB_ERR_INVALID_CHARS, which makes invalid UTF-8
 * fail rather than be replaced.
 */
#include "runtime/windows_text.h"

#include <windows.h>

namespace tarvo {

namespace {

// The text in UTF-16 with MultiByteToWideChar's flags; none where it refuses the text.
std::optional<std::wstring> Convert(std::string_view text, DWORD flags)
{
    // Empty input is answered here, because the API's length of 0 marks a refusal.
    if (text.empty())
        return std::wstring();
    const int length =
        MultiByteToWideChar(CP_UTF8, flags, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0)
        return std::nullopt;
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, flags, text.data(), static_cast<int>(text.size()), wide.data(),
                        length);
    return wide;
}

} // namespace

std::wstring Wide(std::string_view text)
{
    // A refused text gives an empty string.
    return Convert(text, 0).value_or(std::wstring());
}

std::optional<std::wstring> WideIfValid(std::string_view text)
{
    return Convert(text, MB_ERR_INVALID_CHARS);
}

std::string Utf8(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), narrow.data(),
                        length, nullptr, nullptr);
    return narrow;
}

} // namespace tarvo
