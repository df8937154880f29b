#pragma once
// Conversions at the edge of the Windows API: the program's texts are UTF-8, Windows' are UTF-16.
// Built on Windows only.

#include <string>
#include <string_view>

namespace tarvo {

// Invalid UTF-8 becomes U+FFFD, as Windows converts it.
std::wstring Wide(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf8(std::wstring_view text);

} // namespace tarvo
