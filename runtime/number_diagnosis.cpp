#include "runtime/number_diagnosis.h"

#include <algorithm>
#include <array>

#include "runtime/numbers.h"
#include "runtime/runtime_error.h"

namespace tarvo {
namespace {

// Reads text under conventions: the number, or none where it is refused. beyond_range tells an
// Overflow from other refusals.
std::optional<double> Read(std::string_view text, const NumberConventions& conventions,
                           bool* beyond_range = nullptr)
{
    try {
        return TextToNumber(text, conventions);
    } catch (const RuntimeError& error) {
        if (beyond_range != nullptr)
            *beyond_range = error.Kind() == ErrorKind::Overflow;
        return std::nullopt;
    }
}

// The conventions with "." and "," in the roles the other common way of writing numbers gives
// them: where the decimal separator is ".", a "," before the decimals and "." between groups of
// three; otherwise "." before the decimals and "," between groups of three.
NumberConventions OtherSeparators(const NumberConventions& conventions)
{
    NumberConventions other = conventions;
    const bool point = conventions.decimal_separator == ".";
    other.decimal_separator = other.currency_decimal_separator = point ? "," : ".";
    other.grouping_separator = other.currency_grouping_separator = point ? "." : ",";
    other.grouping = other.currency_grouping = "\3";
    return other;
}

// Whether text begins with token (not empty); its length if so.
std::size_t TokenAt(std::string_view text, std::string_view token)
{
    return !token.empty() && text.starts_with(token) ? token.size() : 0;
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

NumberDiagnosis DiagnoseNumberText(std::string_view text, const NumberConventions& conventions)
{
    // The spaces and invisible marks the reader takes around a number.
    constexpr std::array<std::string_view, 7> kSpaces = {" ",      "\t",     "\u00A0", "\u202F",
                                                         "\u200E", "\u200F", "\u061C"};
    constexpr std::array<std::string_view, 3> kPlainSigns = {"+", "-", "\u2212"};
    const auto space_at = [&](std::string_view rest) -> std::size_t {
        for (std::string_view space : kSpaces) {
            if (rest.starts_with(space))
                return space.size();
        }
        return 0;
    };

    std::string_view trimmed = text;
    while (const std::size_t length = space_at(trimmed))
        trimmed.remove_prefix(length);
    if (trimmed.empty())
        return {NumberFault::Empty, {}, std::nullopt};
    bool beyond_range = false;
    Read(text, conventions, &beyond_range);
    if (beyond_range)
        return {NumberFault::TooLarge, {}, std::nullopt};
    if (const std::optional<double> meant = Read(text, OtherSeparators(conventions)))
        return {NumberFault::OtherSeparators, {}, meant};

    // The parts of the text, each taken where it stands: spaces, digits, the separators, signs,
    // parentheses, the currency symbol and code, an exponent. The first part that is none of
    // them is stray.
    const std::array<const std::string*, 6> separators = {&conventions.decimal_separator,
                                                          &conventions.grouping_separator,
                                                          &conventions.currency_decimal_separator,
                                                          &conventions.currency_grouping_separator,
                                                          &conventions.currency_symbol,
                                                          &conventions.international_currency_code};
    bool digits = false;
    int signs = 0;
    bool parentheses = false;
    std::string_view rest = text;
    while (!rest.empty()) {
        std::size_t length = space_at(rest);
        if (length == 0 && IsDigit(rest[0])) {
            digits = true;
            length = 1;
        }
        if (length == 0 && (rest[0] == '(' || rest[0] == ')')) {
            parentheses = true;
            length = 1;
        }
        if (length == 0 && digits && (rest[0] == 'e' || rest[0] == 'E')) {
            // An exponent: "e", an optional sign, digits.
            std::size_t end = 1;
            if (end < rest.size() && (rest[end] == '+' || rest[end] == '-'))
                ++end;
            if (end < rest.size() && IsDigit(rest[end]))
                length = end;
        }
        for (const std::string* separator : separators)
            length = length > 0 ? length : TokenAt(rest, *separator);
        if (length == 0) {
            for (std::string_view sign : {std::string_view(conventions.negative_sign),
                                          std::string_view(conventions.positive_sign),
                                          kPlainSigns[0], kPlainSigns[1], kPlainSigns[2]}) {
                if (const std::size_t sign_length = TokenAt(rest, sign)) {
                    ++signs;
                    length = sign_length;
                    break;
                }
            }
        }
        if (length == 0) {
            // A stray part: up to the next space, digit or part that belongs in a number.
            std::size_t end = 0;
            while (end < rest.size() && space_at(rest.substr(end)) == 0 && !IsDigit(rest[end])) {
                // Whole UTF-8 characters.
                ++end;
                while (end < rest.size() && (static_cast<unsigned char>(rest[end]) & 0xC0) == 0x80)
                    ++end;
            }
            return {NumberFault::StrayPart, std::string(rest.substr(0, end)), std::nullopt};
        }
        rest.remove_prefix(length);
    }
    if (!digits)
        return {NumberFault::NoDigits, {}, std::nullopt};
    if (signs > 1)
        return {NumberFault::TwoSigns, {}, std::nullopt};
    if (signs == 1 && parentheses)
        return {NumberFault::SignAndParentheses, {}, std::nullopt};
    return {NumberFault::MisplacedSeparator, {}, std::nullopt};
}

} // namespace tarvo
