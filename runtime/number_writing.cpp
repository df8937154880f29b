/*
 * Turns doubles into text under the caller's NumberConventions. NumberText formats with
 * std::to_chars at 15 significant digits and swaps in the decimal separator, and GroupedNumberText
 * and SignedNumberText build on that text. CurrencyText takes another path: ShortestDecimal gives
 * the magnitude's shortest decimal digits, RoundToDecimals rounds them to the currency's places,
 * and Grouped inserts separators into the integer digits. The currency decimal separator and
 * fraction are then appended, and MoneyForm places the symbol and sign as the positive or negative
 * MoneyLayout sets them. The sign is chosen after rounding, so an amount that rounds to zero shows
 * as positive.
 */
#include "runtime/numbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/number_forms.h"
#include "runtime/runtime_error.h"

// Writing numbers: NumberText, SignedNumberText and CurrencyText.

namespace tarvo {
namespace {

using number_forms::DecimalNumber;
using number_forms::Grouping;
using number_forms::GroupingOf;
using number_forms::IsDigit;
using number_forms::MonetaryOr;

// The shortest decimal digits that read back to value (positive, finite), with the position of
// the decimal point: value = 0.DIGITS x 10^exponent.
DecimalNumber ShortestDecimal(double value)
{
    char buffer[64];
    // Scientific form without a precision writes the shortest digits that read back to the same
    // double, e.g. "2.675e+00".
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    (void)error;
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t e = text.find('e');
    DecimalNumber number;
    // Keeps only the mantissa's digits and drops its point, so "2.675e+00" gives "2675".
    for (char c : text.substr(0, e)) {
        if (IsDigit(c))
            number.digits.push_back(c);
    }
    int exponent = 0;
    std::string_view exponent_text = text.substr(e + 1);
    if (exponent_text.starts_with('+'))
        exponent_text.remove_prefix(1);
    std::from_chars(exponent_text.data(), exponent_text.data() + exponent_text.size(), exponent);
    // Scientific form is d.ddd x 10^exp, and moving the point before the first digit adds one:
    // exponent 0 becomes 1, so 2.675 = 0.2675 x 10^1.
    number.exponent = exponent + 1;
    return number;
}

// The integer and fraction digits of |value| rounded to `decimals` places, halves away from zero
// as decided on the shortest decimal form of the double.
struct RoundedDigits {
    std::string integer;  // at least "0"
    std::string fraction; // exactly `decimals` digits
    bool IsZero() const
    {
        return integer.find_first_not_of('0') == std::string::npos &&
               fraction.find_first_not_of('0') == std::string::npos;
    }
};

RoundedDigits RoundToDecimals(double magnitude, int decimals)
{
    RoundedDigits rounded;
    // Zero is answered here because ShortestDecimal expects a positive value.
    if (magnitude == 0) {
        rounded.integer = "0";
        rounded.fraction.assign(static_cast<std::size_t>(decimals), '0');
        return rounded;
    }
    // Rounding works on the shortest digits, not the binary value, so 2.675 (held just below
    // 2.675) still rounds up to 2.68.
    const DecimalNumber number = ShortestDecimal(magnitude);
    // All digits up to the kept places, as one string with `point` integer digits.
    std::int64_t point = number.exponent;
    std::string digits = number.digits;
    // A value below 0.1 has a point of zero or less, and leading zeros move the string's start to
    // the units: 0.005 is "5" with exponent -2, giving "005" with point 0.
    if (point < 0) {
        digits.insert(0, static_cast<std::size_t>(-point), '0');
        point = 0;
    }
    // Large values get zeros up to the units: 1.2e5 is "12" with point 6, giving "120000".
    if (static_cast<std::int64_t>(digits.size()) < point)
        digits.append(static_cast<std::size_t>(point) - digits.size(), '0');
    const std::size_t kept = static_cast<std::size_t>(point + decimals);
    // Only the first dropped digit decides the half: at 2 places, 2.675 ("2675", point 1, kept 3)
    // looks at the '5' and rounds up.
    const bool round_up = digits.size() > kept && digits[kept] >= '5';
    // resize also pads with zeros where there are fewer digits than kept places, so the fraction
    // always has `decimals` digits.
    digits.resize(kept, '0');
    if (round_up) {
        std::size_t index = kept;
        // Carries through trailing nines. If every kept digit is a nine, a leading 1 is added and
        // the integer part grows: 9.996 at 2 places gives "1000" with point 2, which is 10.00.
        while (index > 0 && digits[index - 1] == '9')
            digits[--index] = '0';
        if (index == 0) {
            digits.insert(digits.begin(), '1');
            ++point;
        } else {
            ++digits[index - 1];
        }
    }
    // When point is 0 there are no integer digits, so the integer part is written as "0".
    rounded.integer = point > 0 ? digits.substr(0, static_cast<std::size_t>(point)) : "0";
    rounded.fraction = digits.substr(static_cast<std::size_t>(point));
    return rounded;
}

// Digits with the separator between the groups that the grouping form sets.
std::string Grouped(const std::string& digits, const std::string& separator,
                    const std::string& form)
{
    const Grouping grouping = GroupingOf(form);
    if (separator.empty() || grouping.sizes.empty())
        return digits;
    std::vector<std::string> groups;
    std::size_t end = digits.size();
    std::size_t group_index = 0;
    // Groups are cut from the right, with sizes taken by group index. Where SizeAt gives no size,
    // all remaining digits form one group.
    while (end > 0) {
        const std::size_t size = std::min(grouping.SizeAt(group_index).value_or(end), end);
        groups.push_back(digits.substr(end - size, size));
        end -= size;
        ++group_index;
    }
    std::string text;
    // Groups were collected right to left, so they are joined in reverse order.
    for (auto group = groups.rbegin(); group != groups.rend(); ++group) {
        if (!text.empty())
            text += separator;
        text += *group;
    }
    return text;
}

// Places the symbol and the sign around the quantity as localeconv's layout sets them.
std::string MoneyForm(const std::string& quantity, const std::string& symbol,
                      const std::string& sign, const MoneyLayout& layout, bool negative)
{
    // Without a symbol, only the sign is placed. Position 0 puts parentheses around a negative,
    // position 2 puts the sign after, and any other position puts it before.
    if (symbol.empty()) {
        if (layout.sign_position == 0)
            return negative ? "(" + quantity + ")" : quantity;
        return layout.sign_position == 2 ? quantity + sign : sign + quantity;
    }
    // A separated_by_space of 1 puts the space between the symbol and the quantity (inside join).
    // A value of 2 puts it next to the sign, and only when a sign is shown.
    const std::string sign_space = layout.separated_by_space == 2 && !sign.empty() ? " " : "";
    const auto join = [&](const std::string& symbol_part) {
        const std::string space = layout.separated_by_space == 1 ? " " : "";
        return layout.symbol_precedes ? symbol_part + space + quantity
                                      : quantity + space + symbol_part;
    };
    // Positions follow localeconv: 0 parentheses, 1 sign before everything, 2 after, 3 just before
    // the symbol, 4 just after it. Any other value falls through to the sign first. For example,
    // "-$1,234.57" comes from position 1 with the symbol first and no space.
    switch (layout.sign_position) {
    case 0:
        return negative ? "(" + join(symbol) + ")" : join(symbol);
    case 1:
        return sign + (layout.symbol_precedes ? sign_space : "") + join(symbol);
    case 2:
        return join(symbol) + (layout.symbol_precedes ? "" : sign_space) + sign;
    case 3:
        return join(sign + sign_space + symbol);
    case 4:
        return join(symbol + sign_space + sign);
    }
    return sign + join(symbol);
}

int CurrencyDecimals(const NumberConventions& conventions)
{
    // Clamping keeps the place count within 0 to 15, so RoundToDecimals never gets a negative
    // count.
    return std::clamp(conventions.currency_decimals, 0, 15);
}

} // namespace

std::string NumberText(double value, const NumberConventions& conventions)
{
    // Without this check, to_chars would write "-0".
    if (value == 0)
        return "0"; // negative zero included
    char buffer[64];
    // The general format with precision 15 drops trailing zeros and switches to exponent form as
    // %.15G does. Only its lowercase 'e' needs raising.
    const auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    (void)error;
    std::string text;
    text.reserve(static_cast<std::size_t>(end - buffer) + 4);
    // The '.' is replaced by the conventions' separator, which may be longer than one character.
    for (const char* c = buffer; c != end; ++c) {
        if (*c == '.')
            text += conventions.decimal_separator;
        else if (*c == 'e')
            text += 'E';
        else
            text += *c; // digits, "-", "+", and "inf"/"nan" for values that are not finite
    }
    return text;
}

std::string GroupedNumberText(double value, const NumberConventions& conventions)
{
    const std::string text = NumberText(value, conventions);
    // Where one text is both separators, a grouped number may read two ways; an ungrouped one
    // reads one way only.
    if (text.find('E') != std::string::npos ||
        conventions.grouping_separator == conventions.decimal_separator)
        return text;
    // Only the digit run after an optional '-' is grouped, and the separator and fraction follow
    // unchanged: under US conventions "-1234.5" becomes "-1,234.5".
    const std::size_t sign = text.starts_with('-') ? 1 : 0;
    std::size_t integer_end = sign;
    while (integer_end < text.size() && IsDigit(text[integer_end]))
        ++integer_end;
    return text.substr(0, sign) +
           Grouped(text.substr(sign, integer_end - sign), conventions.grouping_separator,
                   conventions.grouping) +
           text.substr(integer_end);
}

std::string SignedNumberText(double value)
{
    std::string text = NumberText(value, NumberConventions());
    return text.starts_with('-') ? text : " " + text;
}

std::string CurrencyText(double value, const NumberConventions& conventions)
{
    // NaN is reported as an invalid operation and either infinity as an overflow, since
    // RoundToDecimals needs a finite value.
    if (!std::isfinite(value)) {
        throw RuntimeError(std::isnan(value) ? ErrorKind::InvalidOperation : ErrorKind::Overflow,
                           "an amount of " + NumberText(value, conventions) +
                               " has no currency form");
    }
    const int decimals = CurrencyDecimals(conventions);
    const RoundedDigits rounded = RoundToDecimals(std::fabs(value), decimals);
    // The sign comes from the rounded digits: at 2 places -0.004 rounds to 0.00 and shows as
    // positive, as -0.0 does.
    const bool negative = std::signbit(value) && !rounded.IsZero();

    // The currency's own separator and grouping are used, each through MonetaryOr with the plain
    // number setting as the other choice.
    std::string quantity =
        Grouped(rounded.integer,
                MonetaryOr(conventions.currency_grouping_separator, conventions.grouping_separator),
                MonetaryOr(conventions.currency_grouping, conventions.grouping));
    if (decimals > 0) {
        quantity +=
            MonetaryOr(conventions.currency_decimal_separator, conventions.decimal_separator) +
            rounded.fraction;
    }

    const MoneyLayout& layout = negative ? conventions.negative_money : conventions.positive_money;
    std::string sign = negative ? conventions.negative_sign : conventions.positive_sign;
    // A negative amount always gets a sign, even where the locale gives none. Position 0 uses
    // parentheses and ignores it.
    if (negative && sign.empty())
        sign = "-";
    return MoneyForm(quantity, conventions.currency_symbol, sign, layout, negative);
}

} // namespace tarvo
