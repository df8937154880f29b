#include "runtime/numbers.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/number_forms.h"
#include "runtime/quoted_text.h"
#include "runtime/runtime_error.h"

// Reading numbers: TextToNumber, and CurrencyRound, which reads back what CurrencyText wrote.

namespace tarvo {
namespace {

using number_forms::DecimalNumber;
using number_forms::Grouping;
using number_forms::GroupingOf;
using number_forms::IsDigit;
using number_forms::MonetaryOr;

// The spaces that count as a grouping separator where the locale's separator is one of them.
constexpr std::array<std::string_view, 3> kGroupingSpaces = {" ", "\u00A0", "\u202F"};
// Invisible marks that right-to-left locales put into their symbols and signs (Windows' Kuwaiti
// dinar is "د.ك." followed by a right-to-left mark). No one types them and no one sees them, so
// they are matched nowhere and pass as spaces around the number, its sign and its symbol.
constexpr std::array<std::string_view, 3> kDirectionalMarks = {"\u200E", "\u200F", "\u061C"};
// What may surround a number and stand between it, its sign and its symbol.
constexpr std::array<std::string_view, 7> kSurroundingSpaces = {" ",
                                                                "\u00A0",
                                                                "\u202F",
                                                                "\t",
                                                                kDirectionalMarks[0],
                                                                kDirectionalMarks[1],
                                                                kDirectionalMarks[2]};
constexpr std::array<std::string_view, 3> kPlainSigns = {"+", "-", "\u2212"};

// Where the exponent of a read number is clamped: far beyond the double range either way, and far
// from int64_t's limits so that adding the digit counts of a 10 MB text cannot wrap.
constexpr std::int64_t kExponentClamp = 1'000'000'000'000;

bool IsGroupingSpace(std::string_view separator)
{
    return std::find(kGroupingSpaces.begin(), kGroupingSpaces.end(), separator) !=
           kGroupingSpaces.end();
}

// The length of the directional mark text begins with, 0 if none.
std::size_t MarkAt(std::string_view text)
{
    for (std::string_view mark : kDirectionalMarks) {
        if (text.starts_with(mark))
            return mark.size();
    }
    return 0;
}

// The length of the start of text that spells token, directional marks skipped on both sides
// (a locale's symbol may hold them, a typed text may lack them or hold others); 0 if text does
// not begin with token or token has nothing but marks.
std::size_t MatchAt(std::string_view text, std::string_view token)
{
    std::size_t in_text = 0;
    std::size_t in_token = 0;
    bool matched = false;
    for (;;) {
        while (const std::size_t mark = MarkAt(token.substr(in_token)))
            in_token += mark;
        if (in_token == token.size())
            return matched ? in_text : 0;
        // A mark in text is skipped before bytes are compared, so that a token's stray byte
        // never matches the first byte of a mark.
        if (const std::size_t mark = MarkAt(text.substr(in_text)); mark > 0) {
            in_text += mark;
        } else if (in_text < text.size() && text[in_text] == token[in_token]) {
            ++in_text;
            ++in_token;
            matched = true;
        } else {
            return 0;
        }
    }
}

// Where the first byte of token that is no directional mark stands in it; npos for none.
std::size_t FirstUnmarked(std::string_view token)
{
    std::size_t at = 0;
    while (const std::size_t mark = MarkAt(token.substr(at)))
        at += mark;
    return at < token.size() ? at : std::string_view::npos;
}

// The text as a message quotes it, with its whole length where it was cut.
std::string Quoted(std::string_view text)
{
    const std::string quoted = QuotedText(text);
    return text.size() <= kQuotedTextLimit
               ? quoted
               : quoted + " (" + std::to_string(text.size()) + " bytes)";
}

[[noreturn]] void ThrowNotANumber(std::string_view text)
{
    throw RuntimeError(ErrorKind::NotANumber, Quoted(text) + " is not a number");
}

// Whether integer groups (leftmost first, as typed) stand where the grouping puts them.
bool GroupsFit(const std::vector<std::size_t>& groups, const Grouping& grouping)
{
    if (grouping.sizes.empty())
        return false;
    // Every group but the leftmost must have exactly its size; the leftmost may be shorter, or,
    // where grouping has ended ("1234,567" where groups of three stop after one), hold all the
    // remaining digits.
    for (std::size_t from_right = 0; from_right < groups.size(); ++from_right) {
        const std::size_t group = groups[groups.size() - 1 - from_right];
        const bool leftmost = from_right + 1 == groups.size();
        const std::optional<std::size_t> size = grouping.SizeAt(from_right);
        if (!size)
            return leftmost && group > 0;
        if (leftmost ? (group == 0 || group > *size) : group != *size)
            return false;
    }
    return true;
}

// The length of the exponent that text begins with: "e" or "E", an optional sign, digits; 0 if
// none. An "e" not followed by digits is no exponent and may begin the symbol (el_GR's
// "1.234,56EUR").
std::size_t ExponentAt(std::string_view text)
{
    if (text.empty() || (text[0] != 'e' && text[0] != 'E'))
        return 0;
    std::size_t end = 1;
    if (end < text.size() && (text[end] == '+' || text[end] == '-'))
        ++end;
    if (end == text.size() || !IsDigit(text[end]))
        return 0;
    while (end < text.size() && IsDigit(text[end]))
        ++end;
    return end;
}

// Whether an exponent begins at position of text, right after a digit. There it is read as the
// exponent even where the currency symbol is "E" (the lilangeni, in en-SZ and ss-SZ), so that
// "1.5E+20" and "1E5", as NumberText writes them, read back: taken as the symbol, the digits
// after it could not be read at all. An "E" elsewhere ("E5", "5 E", "5E-") stays the symbol.
bool ExponentAfterDigit(std::string_view text, std::size_t position)
{
    return position > 0 && IsDigit(text[position - 1]) && ExponentAt(text.substr(position)) > 0;
}

// Where a text comes from: typed by a person, or written by CurrencyText, whose form is known.
enum class TextSource { Typed, OwnCurrencyText };

// Reads one text under the conventions; see TextToNumber for the grammar.
class NumberReader {
public:
    NumberReader(std::string_view text, const NumberConventions& conventions, TextSource source)
        : m_text(text), m_conventions(conventions), m_source(source),
          m_monetary(source == TextSource::OwnCurrencyText || ContainsCurrency(text, conventions))
    {
    }

    double Read()
    {
        std::string_view rest = TrimSpaces(m_text);
        bool parenthesised = false;
        if (rest.starts_with('(') && rest.ends_with(')')) {
            parenthesised = true;
            rest = TrimSpaces(rest.substr(1, rest.size() - 2));
        }
        ReadAffixes(rest);
        const TypedNumber typed = TakeNumber(rest);
        ReadAffixes(rest);
        if (!rest.empty() || typed.digits.empty() || (parenthesised && m_sign_seen))
            ThrowNotANumber(m_text);
        return ToDouble(Significant(typed, parenthesised || m_negative));
    }

private:
    // Whether a currency token stands in text anywhere but as the exponent of a number.
    static bool ContainsCurrency(std::string_view text, const NumberConventions& conventions)
    {
        for (const std::string* token :
             {&conventions.currency_symbol, &conventions.international_currency_code}) {
            const std::size_t first = FirstUnmarked(*token);
            if (first == std::string_view::npos)
                continue;
            for (std::size_t at = text.find((*token)[first]); at != std::string_view::npos;
                 at = text.find((*token)[first], at + 1)) {
                if (MatchAt(text.substr(at), *token) > 0 && !ExponentAfterDigit(text, at))
                    return true;
            }
        }
        return false;
    }

    static std::string_view TrimSpaces(std::string_view text) { return TrimBack(TrimFront(text)); }

    // Consumes spaces, at most one sign and at most one currency token from the front of rest.
    void ReadAffixes(std::string_view& rest)
    {
        for (;;) {
            rest = TrimFront(rest);
            if (!m_sign_seen && TakeSign(rest))
                continue;
            if (!m_currency_seen && TakeCurrency(rest))
                continue;
            return;
        }
    }

    static std::string_view TrimFront(std::string_view text)
    {
        while (const std::size_t length = SpaceAt(text, Edge::Front))
            text.remove_prefix(length);
        return text;
    }

    static std::string_view TrimBack(std::string_view text)
    {
        while (const std::size_t length = SpaceAt(text, Edge::Back))
            text.remove_suffix(length);
        return text;
    }

    enum class Edge { Front, Back };

    // The length of the surrounding space at that edge of text, 0 if none.
    static std::size_t SpaceAt(std::string_view text, Edge edge)
    {
        for (std::string_view space : kSurroundingSpaces) {
            if (edge == Edge::Front ? text.starts_with(space) : text.ends_with(space))
                return space.size();
        }
        return 0;
    }

    bool TakeSign(std::string_view& rest)
    {
        // The locale's own signs first: they may be longer than the plain ones.
        const std::string& negative = m_conventions.negative_sign;
        const std::string& positive = m_conventions.positive_sign;
        if (const std::size_t length = MatchAt(rest, negative))
            return TakeSignOf(rest, length, true);
        if (const std::size_t length = MatchAt(rest, positive))
            return TakeSignOf(rest, length, false);
        for (std::string_view sign : kPlainSigns) {
            if (rest.starts_with(sign))
                return TakeSignOf(rest, sign.size(), sign != "+");
        }
        return false;
    }

    bool TakeSignOf(std::string_view& rest, std::size_t length, bool negative)
    {
        rest.remove_prefix(length);
        m_sign_seen = true;
        m_negative = negative;
        return true;
    }

    bool TakeCurrency(std::string_view& rest)
    {
        const std::size_t length = CurrencyAt(rest);
        if (length == 0)
            return false;
        rest.remove_prefix(length);
        m_currency_seen = true;
        return true;
    }

    // The length of the currency symbol or code that rest begins with, the longer if both; 0 if
    // neither.
    std::size_t CurrencyAt(std::string_view rest) const
    {
        std::size_t length = 0;
        for (const std::string* token :
             {&m_conventions.currency_symbol, &m_conventions.international_currency_code}) {
            length = std::max(length, MatchAt(rest, *token));
        }
        return length;
    }

    const std::string& DecimalSeparator() const
    {
        return m_monetary ? MonetaryOr(m_conventions.currency_decimal_separator,
                                       m_conventions.decimal_separator)
                          : m_conventions.decimal_separator;
    }

    const std::string& GroupingSeparator() const
    {
        return m_monetary ? MonetaryOr(m_conventions.currency_grouping_separator,
                                       m_conventions.grouping_separator)
                          : m_conventions.grouping_separator;
    }

    // The length of a grouping separator at the front of text, 0 if none.
    std::size_t GroupingSeparatorAt(std::string_view text) const
    {
        const std::string& separator = GroupingSeparator();
        if (separator.empty())
            return 0;
        if (IsGroupingSpace(separator)) {
            for (std::string_view space : kGroupingSpaces) {
                if (text.starts_with(space))
                    return space.size();
            }
            return 0;
        }
        return text.starts_with(separator) ? separator.size() : 0;
    }

    // The length of a grouping separator at position of text that stands between two digits
    // (digits_seen: a digit came before it), 0 if none. Checked before the decimal separator, so
    // a grouping separator that begins with the decimal one is still read as grouping.
    std::size_t GroupingBetweenDigits(std::string_view text, std::size_t position,
                                      bool digits_seen) const
    {
        if (!digits_seen)
            return 0;
        const std::size_t length = GroupingSeparatorAt(text.substr(position));
        return length > 0 && position + length < text.size() && IsDigit(text[position + length])
                   ? length
                   : 0;
    }

    // The number itself as typed: its digits, the sizes of its integer groups (leftmost first)
    // and the exponent written after it.
    struct TypedNumber {
        std::string digits;
        std::vector<std::size_t> groups{0};
        std::int64_t integer_digits = 0;
        std::int64_t exponent = 0;
        bool decimal_seen = false;
    };

    // Takes the number itself (digits, separators, exponent) from the front of rest, in one pass.
    // The first currency token may only follow the number, so the separators it may contain
    // ("kr.") are never read as part of the number; an exponent right after a digit is read as
    // one even where it begins with the symbol ("1E5" where the symbol is "E"). A grouping
    // separator is tried before the decimal one, so one that begins with the decimal separator
    // is still read as grouping.
    TypedNumber TakeNumber(std::string_view& rest) const
    {
        TypedNumber number;
        std::size_t position = 0;
        bool& decimal_seen = number.decimal_seen;
        const std::string& decimal = DecimalSeparator();
        while (position < rest.size()) {
            const std::string_view here = rest.substr(position);
            const bool digits_seen = !number.digits.empty();
            if (digits_seen && CurrencyAt(here) > 0 && !ExponentAfterDigit(rest, position))
                break;
            if (IsDigit(here[0])) {
                number.digits.push_back(here[0]);
                if (!decimal_seen) {
                    ++number.groups.back();
                    ++number.integer_digits;
                }
                ++position;
                continue;
            }
            if (!decimal_seen) {
                if (const std::size_t length = GroupingBetweenDigits(rest, position, digits_seen)) {
                    position += length;
                    number.groups.push_back(0);
                    continue;
                }
                if (!decimal.empty() && here.starts_with(decimal)) {
                    decimal_seen = true;
                    position += decimal.size();
                    continue;
                }
            }
            if (digits_seen) {
                if (const std::size_t length = ExponentAt(here)) {
                    number.exponent = ExponentOf(here.substr(1, length - 1));
                    position += length;
                }
            }
            break;
        }
        rest.remove_prefix(position);
        return number;
    }

    bool GroupsFitEither(const std::vector<std::size_t>& groups) const
    {
        return GroupsFit(groups, GroupingOf(m_conventions.grouping)) ||
               GroupsFit(groups, GroupingOf(m_conventions.currency_grouping));
    }

    // Whether the last separator between digits is the decimal one, where the locale's data gives
    // one text for both separators (Windows' mn-Mong-MN: "," and ","). The scan took every
    // separator between digits for grouping; the last may instead be the decimal one. A typed
    // text that reads either way ("1,234": 1234 or 1.234) or neither way is refused; "12,5" and
    // "1,234,56" read one way only. CurrencyText's own text has decimals wherever the currency
    // has them.
    bool LastSeparatorIsDecimal(const TypedNumber& typed) const
    {
        if (m_source == TextSource::OwnCurrencyText)
            return m_conventions.currency_decimals > 0;
        const std::vector<std::size_t> integer(typed.groups.begin(), typed.groups.end() - 1);
        const bool as_grouping = GroupsFitEither(typed.groups);
        const bool as_decimal = integer.size() == 1 || GroupsFitEither(integer);
        if (as_grouping == as_decimal)
            ThrowNotANumber(m_text);
        return as_decimal;
    }

    // The number's significant digits and the exponent that places them; checks where its
    // grouping separators stand.
    DecimalNumber Significant(TypedNumber typed, bool negative) const
    {
        if (typed.groups.size() > 1 && !typed.decimal_seen && !DecimalSeparator().empty() &&
            DecimalSeparator() == GroupingSeparator() && LastSeparatorIsDecimal(typed)) {
            typed.integer_digits -= static_cast<std::int64_t>(typed.groups.back());
            typed.groups.pop_back();
        }
        if (typed.groups.size() > 1 && !GroupsFitEither(typed.groups))
            ThrowNotANumber(m_text);

        DecimalNumber number;
        number.negative = negative;
        const std::size_t first_significant = typed.digits.find_first_not_of('0');
        if (first_significant == std::string::npos)
            return number; // zero
        const std::size_t last_significant = typed.digits.find_last_not_of('0');
        number.digits =
            typed.digits.substr(first_significant, last_significant - first_significant + 1);
        number.exponent =
            typed.integer_digits - static_cast<std::int64_t>(first_significant) + typed.exponent;
        return number;
    }

    // The value of an exponent's text ("+12", "-3", "7"), clamped far outside the double range.
    static std::int64_t ExponentOf(std::string_view text)
    {
        bool negative = false;
        if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
            negative = text[0] == '-';
            text.remove_prefix(1);
        }
        std::int64_t value = 0;
        for (char c : text)
            value = std::min<std::int64_t>(value * 10 + (c - '0'), kExponentClamp);
        return negative ? -value : value;
    }

    double ToDouble(const DecimalNumber& number) const
    {
        const double zero = number.negative ? -0.0 : 0.0;
        if (number.digits.empty())
            return zero;
        if (number.exponent > 400)
            ThrowOverflow();
        if (number.exponent < -400)
            return zero;
        // "0.DIGITSe<exponent>" in the C form that from_chars reads, exactly rounded.
        std::string form = "0." + number.digits + "e" + std::to_string(number.exponent);
        double value = 0;
        const auto [end, error] = std::from_chars(form.data(), form.data() + form.size(), value);
        if (error == std::errc::result_out_of_range) {
            if (number.exponent > 0)
                ThrowOverflow();
            return zero;
        }
        if (error != std::errc() || end != form.data() + form.size())
            ThrowNotANumber(m_text);
        if (std::isinf(value))
            ThrowOverflow();
        return number.negative ? -value : value;
    }

    [[noreturn]] void ThrowOverflow() const
    {
        throw RuntimeError(ErrorKind::Overflow,
                           Quoted(m_text) + " is beyond the range of numbers this program holds");
    }

    std::string_view m_text;
    const NumberConventions& m_conventions;
    TextSource m_source;
    // A text with a currency token is read with the monetary separators, wherever the token
    // stands.
    bool m_monetary;
    bool m_sign_seen = false;
    bool m_negative = false;
    bool m_currency_seen = false;
};

} // namespace

double TextToNumber(std::string_view text, const NumberConventions& conventions)
{
    return NumberReader(text, conventions, TextSource::Typed).Read();
}

double CurrencyRound(double value, const NumberConventions& conventions)
{
    const double rounded =
        NumberReader(CurrencyText(value, conventions), conventions, TextSource::OwnCurrencyText)
            .Read();
    return rounded == 0 ? 0.0 : rounded;
}

} // namespace tarvo
