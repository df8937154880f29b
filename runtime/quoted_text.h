#pragma once
// A text of the user's as a message quotes it: in double quotes, and where it is long, cut at a
// character after its first 40 bytes and marked where it was cut, so that a message stays short
// whatever was typed.

#include <cstddef>
#include <string>
#include <string_view>

namespace tarvo {

// Longest text quoted whole, in bytes.
inline constexpr std::size_t kQuotedTextLimit = 40;

// "\"6.5\""; for 60 x's, 40 of them and "…" in quotes.
inline std::string QuotedText(std::string_view text)
{
    if (text.size() <= kQuotedTextLimit)
        return "\"" + std::string(text) + "\"";
    std::size_t cut = kQuotedTextLimit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return "\"" + std::string(text.substr(0, cut)) + "\u2026\"";
}

} // namespace tarvo
