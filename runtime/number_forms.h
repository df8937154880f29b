#pragma once
// What reading and writing numbers share: a number as decimal digits and the locale's digit
// grouping as localeconv describes it. Used by number_reading.cpp and number_writing.cpp only.

#include <climits>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tarvo::number_forms {

inline bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A monetary separator, or the numeric one where the locale leaves the monetary one empty.
inline const std::string& MonetaryOr(const std::string& monetary, const std::string& numeric)
{
    return monetary.empty() ? numeric : monetary;
}

// One number in decimal: its significant digits, the decimal exponent that places them
// (value = 0.DIGITS x 10^exponent), its sign.
struct DecimalNumber {
    std::string digits; // no leading zeros; empty for zero
    std::int64_t exponent = 0;
    bool negative = false;
};

// Group sizes from the decimal separator leftwards, from localeconv form; empty: no grouping.
// The last size repeats unless the form ends it with CHAR_MAX or a non-positive byte.
struct Grouping {
    std::vector<int> sizes;
    bool repeats = true;

    // The size of the group at index (0 next to the decimal separator); none where grouping has
    // ended, so that the remaining digits form one group.
    std::optional<std::size_t> SizeAt(std::size_t index) const
    {
        if (index < sizes.size())
            return static_cast<std::size_t>(sizes[index]);
        if (repeats && !sizes.empty())
            return static_cast<std::size_t>(sizes.back());
        return std::nullopt;
    }
};

inline Grouping GroupingOf(const std::string& form)
{
    Grouping grouping;
    for (char byte : form) {
        const int size = static_cast<unsigned char>(byte);
        if (size == 0)
            break; // the previous size repeats
        if (size == CHAR_MAX || size > 100) {
            grouping.repeats = false;
            break;
        }
        grouping.sizes.push_back(size);
    }
    return grouping;
}

} // namespace tarvo::number_forms
