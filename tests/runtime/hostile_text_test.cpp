// Texts no one should type but someone will paste: huge fields, the edges of the double range,
// every kind of space and minus sign, bytes that are no text. Each reads as a value or fails
// with NotANumber or Overflow and a short message. How long reading takes is measured by the
// benchmarks, never here.

#include "runtime/numbers.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/runtime_error.h"
#include "tests/support/conventions.h"

namespace tarvo {
namespace {

using test::CommaConventions;
using test::UsConventions;

// A value read, or the kind of the failure.
using Outcome = std::variant<double, ErrorKind>;

constexpr std::size_t kMegabyte = std::size_t{1} << 20;
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kSmallest = std::numeric_limits<double>::denorm_min();

struct HostileCase {
    std::string name;
    std::string text;
    Outcome outcome;
};

std::string Repeated(std::string_view piece, std::size_t bytes)
{
    std::string text;
    text.reserve(bytes + piece.size());
    while (text.size() < bytes)
        text += piece;
    return text;
}

// Reads the text and compares with the expected outcome: a value with its sign (-0 is not 0), or
// the failure's kind with a message short enough for a dialog, whatever the text's length.
void ExpectOutcome(const HostileCase& c, const NumberConventions& conventions)
{
    SCOPED_TRACE(c.name);
    try {
        const double value = TextToNumber(c.text, conventions);
        ASSERT_TRUE(std::holds_alternative<double>(c.outcome)) << "read as " << value;
        EXPECT_EQ(value, std::get<double>(c.outcome));
        EXPECT_EQ(std::signbit(value), std::signbit(std::get<double>(c.outcome)));
    } catch (const RuntimeError& error) {
        ASSERT_TRUE(std::holds_alternative<ErrorKind>(c.outcome)) << "refused: " << error.what();
        EXPECT_EQ(error.Kind(), std::get<ErrorKind>(c.outcome));
        EXPECT_LT(std::strlen(error.what()), 200u);
    }
}

NumberConventions SpaceGroupingConventions()
{
    NumberConventions c = CommaConventions();
    c.grouping_separator = "\u202F";
    c.currency_grouping_separator = "\u202F";
    return c;
}

TEST(HostileText, HugeFieldsReadOrFailClearly)
{
    const std::string ten_megabytes_of_zeros(10 * kMegabyte, '0');
    // clang-format off
    const HostileCase cases[] = {
        {"10 MB of digits", std::string(10 * kMegabyte, '7'), ErrorKind::Overflow},
        {"10 MB of zeros, then a one", ten_megabytes_of_zeros + "1", 1.0},
        {"10 MB of zeros after the point", "1." + ten_megabytes_of_zeros, 1.0},
        // 0.333... to ten million places has 1/3's nearest double: no double lies between them.
        {"10 MB of fraction digits", "0." + std::string(10 * kMegabyte, '3'), 1.0 / 3},
        // 1 followed by 10485760 zeros, times 10^-10485760.
        {"10 MB of digits brought back by the exponent",
         "1" + ten_megabytes_of_zeros + "e-" + std::to_string(10 * kMegabyte), 1.0},
        {"10 MB of digits in groups", "7" + Repeated(",777", 10 * kMegabyte), ErrorKind::Overflow},
        {"10 MB of digits, one group misplaced", "7" + Repeated(",777", 10 * kMegabyte) + ",77",
         ErrorKind::NotANumber},
        {"1 MB of spaces", std::string(kMegabyte, ' '), ErrorKind::NotANumber},
        {"1 MB of no-break spaces", Repeated("\u00A0", kMegabyte), ErrorKind::NotANumber},
        {"1 MB of spaces around a number",
         std::string(kMegabyte / 2, ' ') + "5" + std::string(kMegabyte / 2, ' '), 5.0},
        {"1 MB of tabs between sign and number", "-" + std::string(kMegabyte, '\t') + "5", -5.0},
        {"1 MB of minus signs", std::string(kMegabyte, '-') + "5", ErrorKind::NotANumber},
        {"1 MB of parentheses", std::string(kMegabyte / 2, '(') + "5" + std::string(kMegabyte / 2, ')'),
         ErrorKind::NotANumber},
        {"1 MB of decimal separators", std::string(kMegabyte, '.'), ErrorKind::NotANumber},
        {"only grouping separators", ",,,", ErrorKind::NotANumber},
        {"1 MB of grouping separators", std::string(kMegabyte, ','), ErrorKind::NotANumber},
        {"1 MB of exponent digits", "1e" + std::string(kMegabyte, '9'), ErrorKind::Overflow},
        {"1 MB of negative exponent digits", "1e-" + std::string(kMegabyte, '9'), 0.0},
    };
    // clang-format on
    for (const HostileCase& c : cases)
        ExpectOutcome(c, UsConventions());
}

TEST(HostileText, OnlyGroupingSeparatorsUnderOtherLocales)
{
    ExpectOutcome({"dots where dots group", "...", ErrorKind::NotANumber}, CommaConventions());
    ExpectOutcome(
        {"narrow no-break spaces where they group", "\u202F\u202F\u202F", ErrorKind::NotANumber},
        SpaceGroupingConventions());
    ExpectOutcome(
        {"every space kind where spaces group", " \u00A0\u202F \u00A0", ErrorKind::NotANumber},
        SpaceGroupingConventions());
}

TEST(HostileText, EdgesOfTheDoubleRange)
{
    // The largest double is 1.7976931348623157081e308; halfway to 2^1024 lies
    // 1.7976931348623158079e308. Half the smallest subnormal is 2.4703282292062327209e-324.
    // clang-format off
    const HostileCase cases[] = {
        {"largest double", "1.7976931348623157E+308", kLargest},
        {"negative largest double", "-1.7976931348623157E+308", -kLargest},
        {"below halfway past the largest rounds to it", "1.7976931348623158E+308", kLargest},
        {"above halfway past the largest", "1.7976931348623159E+308", ErrorKind::Overflow},
        {"largest double in 15 digits rounds beyond the range", "1.79769313486232E+308",
         ErrorKind::Overflow},
        {"smallest subnormal", "4.9E-324", kSmallest},
        {"smallest subnormal in 15 digits", "4.94065645841247E-324", kSmallest},
        {"negative smallest subnormal", "-4.9E-324", -kSmallest},
        {"just below half the smallest subnormal: zero", "2.4703282292062327E-324", 0.0},
        {"just above half the smallest subnormal", "2.4703282292062328E-324", kSmallest},
        {"negative underflow keeps its sign", "-2E-324", -0.0},
        {"smallest normal", "2.2250738585072014E-308", std::numeric_limits<double>::min()},
        {"largest double written out", "179769313486231570814527423731704356798070567525844996598917476803157260780028538760589558632766878171540458953514382464234321326889464182768467546703537516986049910576551282076245490090389328944075868508455133942304583236903222948165808559332123348274797826204144723168738177180919299881250404026184124858368",
         kLargest},
    };
    // clang-format on
    for (const HostileCase& c : cases)
        ExpectOutcome(c, UsConventions());
    ExpectOutcome({"largest double with a decimal comma", "1,7976931348623157E+308", kLargest},
                  CommaConventions());
    ExpectOutcome({"smallest subnormal with a decimal comma", "4,9E-324", kSmallest},
                  CommaConventions());
}

// Only ASCII space, no-break space U+00A0, narrow no-break space U+202F and tab surround a
// number, and the first three stand for a grouping space. Other spaces are refused, never
// dropped: the error quotes the text, and nothing is read as another number.
TEST(HostileText, UnicodeSpaces)
{
    struct Space {
        const char* name;
        const char* space;
        bool surrounds; // may stand around a number, and group where spaces group
    };
    // clang-format off
    const Space spaces[] = {
        {"space", " ", true},
        {"no-break space U+00A0", "\u00A0", true},
        {"narrow no-break space U+202F", "\u202F", true},
        {"en quad U+2000", "\u2000", false},
        {"en space U+2002", "\u2002", false},
        {"em space U+2003", "\u2003", false},
        {"figure space U+2007", "\u2007", false},
        {"punctuation space U+2008", "\u2008", false},
        {"thin space U+2009", "\u2009", false},
        {"hair space U+200A", "\u200A", false},
        {"zero width space U+200B", "\u200B", false},
        {"medium mathematical space U+205F", "\u205F", false},
        {"ideographic space U+3000", "\u3000", false},
        {"ogham space mark U+1680", "\u1680", false},
        {"byte order mark U+FEFF", "\uFEFF", false},
        {"line feed", "\n", false},
        {"carriage return", "\r", false},
        {"vertical tab", "\v", false},
    };
    // clang-format on
    for (const Space& s : spaces) {
        SCOPED_TRACE(s.name);
        const std::string space = s.space;
        const auto expect = [&](double value) {
            return s.surrounds ? Outcome(value) : Outcome(ErrorKind::NotANumber);
        };
        ExpectOutcome({"before", space + "5", expect(5)}, UsConventions());
        ExpectOutcome({"after", "5" + space, expect(5)}, UsConventions());
        ExpectOutcome({"between sign and number", "-" + space + "5", expect(-5)}, UsConventions());
        ExpectOutcome({"between symbol and number", "$" + space + "5", expect(5)}, UsConventions());
        ExpectOutcome({"grouping where spaces group", "1" + space + "234,5", expect(1234.5)},
                      SpaceGroupingConventions());
        ExpectOutcome(
            {"inside a number where commas group", "1" + space + "234", ErrorKind::NotANumber},
            UsConventions());
    }
    ExpectOutcome({"tab is no grouping space", "1\t234,5", ErrorKind::NotANumber},
                  SpaceGroupingConventions());
    ExpectOutcome({"tab around a number", "\t5\t", 5.0}, UsConventions());
}

TEST(HostileText, MinusSigns)
{
    // clang-format off
    const HostileCase cases[] = {
        {"minus sign U+2212 before", "\u22125", -5.0},
        {"minus sign U+2212 after", "5\u2212", -5.0},
        {"minus sign U+2212 before the symbol", "\u2212$5", -5.0},
        {"minus sign U+2212 on zero keeps the sign", "\u22120", -0.0},
        {"minus sign U+2212 in the exponent", "5E\u22122", ErrorKind::NotANumber},
        {"two minus signs U+2212", "\u2212\u22125", ErrorKind::NotANumber},
        {"minus sign U+2212 and hyphen-minus", "\u2212-5", ErrorKind::NotANumber},
        {"minus sign U+2212 with parentheses", "(\u22125)", ErrorKind::NotANumber},
        {"hyphen U+2010", "\u20105", ErrorKind::NotANumber},
        {"non-breaking hyphen U+2011", "\u20115", ErrorKind::NotANumber},
        {"figure dash U+2012", "\u20125", ErrorKind::NotANumber},
        {"en dash U+2013", "\u20135", ErrorKind::NotANumber},
        {"small hyphen-minus U+FE63", "\uFE635", ErrorKind::NotANumber},
        {"full-width hyphen-minus U+FF0D", "\uFF0D5", ErrorKind::NotANumber},
    };
    // clang-format on
    for (const HostileCase& c : cases)
        ExpectOutcome(c, UsConventions());
}

TEST(HostileText, BytesThatAreNoText)
{
    // clang-format off
    const HostileCase cases[] = {
        {"NUL after the number", std::string("5\0", 2), ErrorKind::NotANumber},
        {"NUL inside the number", std::string("1\0" "5", 3), ErrorKind::NotANumber},
        {"invalid UTF-8 before the number", "\xFF\xFE" "5", ErrorKind::NotANumber},
        {"lone continuation byte", "5\x80", ErrorKind::NotANumber},
        {"no-break space cut after its first byte", "\xC2" "5", ErrorKind::NotANumber},
        {"narrow no-break space cut after two bytes", "5\xE2\x80", ErrorKind::NotANumber},
        {"full-width digits", "\uFF11\uFF12", ErrorKind::NotANumber},
        {"Arabic-Indic digits", "\u0661\u0662", ErrorKind::NotANumber},
        {"10 MB of invalid UTF-8", std::string(10 * kMegabyte, '\xFF'), ErrorKind::NotANumber},
    };
    // clang-format on
    for (const HostileCase& c : cases)
        ExpectOutcome(c, UsConventions());
}

// Conventions the fuzzer found the reader mishandling; each row stays as a regression.
TEST(HostileText, FoundByFuzzing)
{
    // Groups of three that stop after one group (localeconv "\3\177"): the leftmost group holds
    // every remaining digit. The reader used to refuse "1234,567", the very form CurrencyText
    // writes, so CurrencyRound failed on its own text.
    NumberConventions one_group = UsConventions();
    one_group.grouping = "\3\177";
    one_group.currency_grouping = "\3\177";
    ExpectOutcome({"grouping that ends: long leftmost group", "1234,567", 1234567.0}, one_group);
    ExpectOutcome({"grouping that ends: money", "$-12345,678.91", -12345678.91}, one_group);
    ExpectOutcome({"grouping that ends: no second separator", "1,234,567", ErrorKind::NotANumber},
                  one_group);
    EXPECT_EQ(CurrencyText(1234567.891, one_group), "$1234,567.89");
    EXPECT_EQ(CurrencyRound(1234567.891, one_group), 1234567.89);

    // A grouping separator that begins with the decimal separator: "1..234" groups. The reader
    // took ".." as grouping, then split the digits taking "." as the decimal separator first,
    // and looped for ever, growing its memory, on the second ".".
    NumberConventions double_dot = UsConventions();
    double_dot.grouping_separator = "..";
    double_dot.currency_grouping_separator = "..";
    ExpectOutcome({"grouping begins with the decimal separator", "1..234", 1234.0}, double_dot);
    ExpectOutcome({"grouping begins with the decimal separator, fraction", "1..234.5", 1234.5},
                  double_dot);
    EXPECT_EQ(CurrencyRound(1.8e38, double_dot), 1.8e38);
}

} // namespace
} // namespace tarvo
