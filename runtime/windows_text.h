#pragma once
// Conversions at the edge of the Windows API: the program's texts are UTF-8, Windows' are UTF-16.
// Built on Windows only.

#include <optional>
#include <string>
#include <string_view>

namespace tarvo {

// Invalid UTF-8 becomes U+FFFD, as Windows converts it.
std::wstring Wide(std::string_view text);
// None where the text is not valid UTF-8.
std::optional<std::wstring> WideIfValid(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf8(std::wstring_view text);

} // namespace tarvo
