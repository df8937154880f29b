#pragma once
// What the fuzz targets share: a failed property stops the run loudly, so that libFuzzer saves
// the input, and an independent rounding to 15 significant digits to compare against.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace tarvo::fuzz {

// Reports a broken property with the texts involved and aborts: libFuzzer records the input as a
// crash.
[[noreturn]] inline void Fail(std::string_view what, std::string_view detail = {})
{
    std::fprintf(stderr, "\nproperty broken: %.*s\n  %.*s\n", static_cast<int>(what.size()),
                 what.data(), static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void Check(bool holds, std::string_view what, std::string_view detail = {})
{
    if (!holds)
        Fail(what, detail);
}

// x rounded to 15 significant digits through the C library's printf and strtod, a path
// independent of the program's own. The targets never leave the C locale.
inline double RoundedTo15(double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.14e", x);
    return std::strtod(text, nullptr);
}

// The text with its bytes escaped where they are not printable ASCII, for failure reports.
inline std::string Escaped(std::string_view text)
{
    std::string escaped;
    for (unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            escaped += static_cast<char>(c);
        } else {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02x", c);
            escaped += buffer;
        }
    }
    return escaped;
}

} // namespace tarvo::fuzz
