#pragma once
// Conversions at the edge of the Windows window: the core's texts are UTF-8, Windows' are UTF-16.

#include <string>
#include <string_view>

namespace tarvo::win32 {

// Invalid UTF-8 becomes U+FFFD, as Windows converts it.
std::wstring Wide(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf8(std::wstring_view text);

} // namespace tarvo::win32
