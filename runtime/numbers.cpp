/*
 * Reads and writes numbers in C-locale form and ignores the conventions passed in. TextToNumber
 * accepts only text that std::from_chars consumes whole, NumberText writes 15 significant digits,
 * and both currency functions round to two places with std::round.
 */
#include "runtime/numbers.h"

#include <charconv>
#include <cmath>

#include "runtime/runtime_error.h"

// Provisional: plain C-locale reading and writing until the locale-aware grammar lands.
namespace tarvo {

double TextToNumber(std::string_view text, const NumberConventions&)
{
    double value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses a failed parse, any trailing characters and empty text. For example, both "6.5x" and
    // " 6" throw NotANumber.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw RuntimeError(ErrorKind::NotANumber, "not a number: \"" + std::string(text) + "\"");
    return value;
}

std::string NumberText(double value, const NumberConventions&)
{
    char buffer[64];
    // Mapping -0 to +0 makes it print as "0".
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value,
                                      std::chars_format::general, 15);
    (void)error;
    return std::string(buffer, end);
}

std::string SignedNumberText(double value)
{
    std::string text = NumberText(value, NumberConventions());
    return text.starts_with('-') ? text : " " + text;
}

std::string CurrencyText(double value, const NumberConventions&)
{
    return std::to_string(std::round(value * 100) / 100);
}

double CurrencyRound(double value, const NumberConventions&)
{
    // Adding 0.0 turns a -0 result into +0.
    return std::round(value * 100) / 100 + 0.0;
}

} // namespace tarvo
