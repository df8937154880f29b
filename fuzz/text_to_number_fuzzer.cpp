// Reads one text as a number under conventions that the input itself sets.
//
// Input: a header line of tab-separated fields, then the text to read:
//   decimal, grouping separator, grouping, currency symbol, international code, currency
//   decimals, currency decimal separator, currency grouping separator, currency grouping,
//   negative sign, positive sign, money layouts
// Missing fields keep their defaults ("." and no grouping). Separators are cut to four bytes,
// symbols to eight. A grouping field's digits are group sizes, "x" is CHAR_MAX, any other byte
// stands for itself. The layouts are up to six digits: precedes, separated by space and sign
// position for positive, then for negative amounts.
//
// Properties, under any conventions: reading never crashes and either gives a finite double or
// throws RuntimeError (NotANumber or Overflow); CurrencyRound of an accepted value is finite or
// throws RuntimeError. Under conventions a locale could have (see Plausible): what was read
// renders with NumberText and reads back as the value rounded to 15 significant digits (unless
// both separators are one text, where "1,234" could be either), and CurrencyRound reads its own
// currency text back, within half a currency unit of the value.

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/user_feedback.h"
#include "fuzz/fuzz_checks.h"
#include "runtime/number_diagnosis.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "tests/support/conventions.h"

namespace tarvo::fuzz {
namespace {

constexpr std::size_t kSeparatorBytes = 4;
constexpr std::size_t kSymbolBytes = 8;

std::vector<std::string_view> SplitFields(std::string_view header)
{
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t tab = header.find('\t');
        fields.push_back(header.substr(0, tab));
        if (tab == std::string_view::npos)
            return fields;
        header.remove_prefix(tab + 1);
    }
}

std::string GroupingForm(std::string_view field)
{
    std::string form;
    for (char c : field.substr(0, 4)) {
        if (c >= '0' && c <= '9')
            form += static_cast<char>(c - '0');
        else if (c == 'x')
            form += static_cast<char>(CHAR_MAX);
        else
            form += c;
    }
    return form;
}

int Digit(char c, int highest)
{
    return static_cast<unsigned char>(c) % (highest + 1);
}

MoneyLayout LayoutOf(std::string_view digits)
{
    MoneyLayout layout;
    if (digits.size() > 0)
        layout.symbol_precedes = Digit(digits[0], 1) == 1;
    if (digits.size() > 1)
        layout.separated_by_space = Digit(digits[1], 2);
    if (digits.size() > 2)
        layout.sign_position = Digit(digits[2], 4);
    return layout;
}

NumberConventions ConventionsOf(std::string_view header)
{
    const std::vector<std::string_view> fields = SplitFields(header);
    const auto field = [&](std::size_t index, std::size_t limit) -> std::optional<std::string> {
        if (index >= fields.size())
            return std::nullopt;
        return std::string(fields[index].substr(0, limit));
    };
    NumberConventions c;
    c.decimal_separator = field(0, kSeparatorBytes).value_or(".");
    c.grouping_separator = field(1, kSeparatorBytes).value_or("");
    c.grouping = GroupingForm(field(2, 4).value_or(""));
    c.currency_symbol = field(3, kSymbolBytes).value_or("");
    c.international_currency_code = field(4, kSymbolBytes).value_or("");
    if (const auto decimals = field(5, 1); decimals && !decimals->empty())
        c.currency_decimals = Digit((*decimals)[0], 4);
    c.currency_decimal_separator = field(6, kSeparatorBytes).value_or("");
    c.currency_grouping_separator = field(7, kSeparatorBytes).value_or("");
    c.currency_grouping = GroupingForm(field(8, 4).value_or(""));
    c.negative_sign = field(9, kSeparatorBytes).value_or("-");
    c.positive_sign = field(10, kSeparatorBytes).value_or("");
    const std::string layouts = field(11, 6).value_or("");
    c.positive_money = LayoutOf(std::string_view(layouts).substr(0, 3));
    c.negative_money =
        LayoutOf(std::string_view(layouts).substr(std::min<std::size_t>(3, layouts.size())));
    return c;
}

bool Contains(std::string_view text, std::string_view part)
{
    return !part.empty() && text.find(part) != std::string_view::npos;
}

// Digits, signs, parentheses and exponent letters belong to the number itself.
bool HasNumberCharacter(std::string_view text, bool letters_allowed)
{
    for (char c : text) {
        if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '(' || c == ')')
            return true;
        if (!letters_allowed && (c == 'e' || c == 'E'))
            return true;
    }
    return Contains(text, "\u2212");
}

// What the reader takes for space around a number, directional marks included.
constexpr std::array<std::string_view, 7> kReaderSpaces = {" ",      "\t",     "\u00A0", "\u202F",
                                                           "\u200E", "\u200F", "\u061C"};

bool HasReaderSpace(std::string_view text)
{
    return std::any_of(kReaderSpaces.begin(), kReaderSpaces.end(),
                       [&](std::string_view space) { return Contains(text, space); });
}

bool IsGroupingSpace(std::string_view text)
{
    return text == " " || text == "\u00A0" || text == "\u202F";
}

bool PlausibleSeparators(std::string_view decimal, std::string_view grouping)
{
    if (decimal.empty() || HasNumberCharacter(decimal, false) || HasReaderSpace(decimal))
        return false;
    if (grouping.empty())
        return true;
    return IsGroupingSpace(grouping) ||
           (!HasNumberCharacter(grouping, false) && !HasReaderSpace(grouping));
}

// The text without the directional marks that right-to-left locales put into their symbols and
// signs, which the reader ignores.
std::string WithoutMarks(std::string_view text)
{
    std::string plain(text);
    for (std::string_view mark : {"\u200E", "\u200F", "\u061C"}) {
        for (std::size_t at = plain.find(mark); at != std::string::npos; at = plain.find(mark))
            plain.erase(at, mark.size());
    }
    return plain;
}

bool PlausibleSymbol(std::string_view symbol, const NumberConventions& c)
{
    if (HasNumberCharacter(symbol, true))
        return false;
    // A symbol within a separator (",", or the "€" of ",€") cannot be told from a separator
    // within a number.
    for (const std::string* separator :
         {&c.decimal_separator, &c.grouping_separator, &c.currency_decimal_separator,
          &c.currency_grouping_separator}) {
        if (!symbol.empty() && separator->find(symbol) != std::string::npos)
            return false;
    }
    for (std::string_view space : kReaderSpaces) {
        if (symbol.starts_with(space) || symbol.ends_with(space))
            return false;
    }
    return true;
}

// Conventions a locale could have: separators free of digits, signs, exponent letters and
// spaces (a grouping separator may be one space), symbols free of digits and signs with no space
// at either end and not the start of a separator, "-" or U+2212 for negatives; symbols and signs
// may hold directional marks.
bool Plausible(const NumberConventions& marked)
{
    // Judged as the reader sees them: symbol, code and signs without directional marks.
    NumberConventions c = marked;
    for (std::string* text :
         {&c.currency_symbol, &c.international_currency_code, &c.positive_sign, &c.negative_sign})
        *text = WithoutMarks(*text);
    const std::string& money_decimal =
        c.currency_decimal_separator.empty() ? c.decimal_separator : c.currency_decimal_separator;
    const std::string& money_grouping = c.currency_grouping_separator.empty()
                                            ? c.grouping_separator
                                            : c.currency_grouping_separator;
    return PlausibleSeparators(c.decimal_separator, c.grouping_separator) &&
           PlausibleSeparators(money_decimal, money_grouping) &&
           PlausibleSymbol(c.currency_symbol, c) &&
           PlausibleSymbol(c.international_currency_code, c) &&
           (c.negative_sign == "-" || c.negative_sign == "\u2212") &&
           (c.positive_sign.empty() || c.positive_sign == "+");
}

std::optional<double> Read(std::string_view text, const NumberConventions& conventions,
                           ErrorKind* kind)
{
    try {
        return TextToNumber(text, conventions);
    } catch (const RuntimeError& error) {
        *kind = error.Kind();
        return std::nullopt;
    }
}

void CheckRoundTrip(double value, const NumberConventions& conventions, std::string_view text)
{
    const std::string rendered = NumberText(value, conventions);
    // A symbol that occurs among a plain number's digits and separators (marks aside, as the
    // reader matches it) makes the text monetary; no locale has one. The exponent's "E" is not
    // the symbol even where the symbol is "E", as the lilangeni's is: "1.5E+20" must read back.
    const std::string_view digits_and_separators =
        std::string_view(rendered).substr(0, rendered.find('E'));
    if (Contains(digits_and_separators, WithoutMarks(conventions.currency_symbol)) ||
        Contains(digits_and_separators, WithoutMarks(conventions.international_currency_code)))
        return;
    ErrorKind kind{};
    const std::optional<double> again = Read(rendered, conventions, &kind);
    const std::string detail =
        "read \"" + Escaped(text) + "\", rendered \"" + Escaped(rendered) + "\"";
    const double expected = RoundedTo15(value);
    if (std::isinf(expected)) {
        // The top of the range, 1.797693134862315E+308 up to the largest double, rounds to
        // 1.79769313486232E+308 in 15 digits: beyond the range, so it reads as an overflow.
        Check(!again && kind == ErrorKind::Overflow,
              "a rendering beyond the double range does not read as an overflow", detail);
        return;
    }
    Check(again.has_value(), "NumberText's output does not read back", detail);
    Check(*again == expected, "NumberText's output reads back as another value", detail);
}

void CheckCurrencyRound(double value, const NumberConventions& conventions, bool plausible)
{
    double rounded = 0;
    try {
        rounded = CurrencyRound(value, conventions);
    } catch (const RuntimeError& error) {
        const std::string detail = "value " + std::to_string(value) + ": " + error.what();
        Check(!plausible || error.Kind() == ErrorKind::Overflow,
              "CurrencyRound cannot read its own currency text", detail);
        return;
    }
    Check(std::isfinite(rounded), "CurrencyRound gave a value that is not finite");
    if (!plausible)
        return;
    const double largest = std::max(std::fabs(value), std::fabs(rounded));
    const double ulp = std::nextafter(largest, INFINITY) - largest;
    const double half_unit = 0.5 * std::pow(10.0, -conventions.currency_decimals);
    char detail[160];
    std::snprintf(detail, sizeof detail, "%.17g rounded to %d decimals gave %.17g", value,
                  conventions.currency_decimals, rounded);
    Check(std::fabs(rounded - value) <= half_unit * (1 + 1e-9) + 2 * ulp,
          "CurrencyRound moved the value by more than half a unit", detail);
}

// What a report tells of a refused text, as the rate field's: never an error of its own, and
// what it tells the user to type reads, where the conventions are a locale's: a number the text
// means under the other common separators, written here, reads back to it.
void CheckReport(std::string_view text, const NumberConventions& conventions, ErrorKind kind,
                 bool plausible)
{
    RuntimeError error(kind, "refused");
    error.SetInput({InputField::Rate, InputProblem::Unreadable, std::string(text)});
    const FailureReport report = ReportOf(error, "TARVO", conventions);
    Check(report.field == InputField::Rate && !report.text.empty(),
          "a report of a refused text names no field or says nothing", Escaped(text));
    const NumberDiagnosis diagnosis = DiagnoseNumberText(text, conventions);
    if (diagnosis.fault == NumberFault::StrayPart)
        Check(!diagnosis.stray.empty() && text.find(diagnosis.stray) != std::string_view::npos,
              "the stray part is not a part of the text", Escaped(text));
    if (diagnosis.fault != NumberFault::OtherSeparators || !plausible ||
        test::SeparatorsAreOne(conventions))
        return;
    Check(diagnosis.meant.has_value() && std::isfinite(*diagnosis.meant),
          "the number meant is not a number", Escaped(text));
    const std::string suggested = GroupedNumberText(*diagnosis.meant, conventions);
    ErrorKind kind_here{};
    const std::optional<double> read = Read(suggested, conventions, &kind_here);
    // What the number meant reads as, rounded to the digits a text shows: none at the very end of
    // the range, where the report shows no number to type.
    ErrorKind kind_rounded{};
    const std::optional<double> rounded =
        Read(NumberText(*diagnosis.meant, NumberConventions()), NumberConventions(), &kind_rounded);
    Check(read == rounded, "the number the report tells the user to type does not read back",
          Escaped(text) + " -> " + Escaped(suggested));
    if (!rounded)
        Check(report.text.find(suggested) == std::string::npos,
              "the report tells the user to type a number beyond the range", Escaped(suggested));
}

} // namespace
} // namespace tarvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvo;
    using namespace tarvo::fuzz;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    if (newline == std::string_view::npos)
        return 0;
    const NumberConventions conventions = ConventionsOf(input.substr(0, newline));
    const std::string_view text = input.substr(newline + 1);
    const bool plausible = Plausible(conventions);

    ErrorKind kind{};
    const std::optional<double> value = Read(text, conventions, &kind);
    if (!value) {
        Check(kind == ErrorKind::NotANumber || kind == ErrorKind::Overflow,
              "reading failed with a kind other than NotANumber or Overflow", Escaped(text));
        CheckReport(text, conventions, kind, plausible);
        return 0;
    }
    Check(std::isfinite(*value), "reading gave a value that is not finite", Escaped(text));
    if (plausible && !test::SeparatorsAreOne(conventions))
        CheckRoundTrip(*value, conventions, text);
    else
        (void)NumberText(*value, conventions);
    CheckCurrencyRound(*value, conventions, plausible);
    return 0;
}
