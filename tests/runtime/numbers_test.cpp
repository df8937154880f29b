#include "runtime/numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "runtime/runtime_error.h"
#include "tests/support/conventions.h"
#include "tests/support/reads.h"

namespace tarvo {
namespace {

using test::CommaConventions;
using test::ExpectReads;
using test::OddConventions;
using test::ReadCase;
using test::ReadFailure;
using test::UsConventions;
using test::ZeroDecimalConventions;

// clang-format off
const ReadCase kUsReads[] = {
    {"plain", "1234.5", 1234.5},
    {"grouped", "1,234,567.25", 1234567.25},
    {"symbol before", "$1,234.56", 1234.56},
    {"symbol after with space", "1,234.56 $", 1234.56},
    {"sign before symbol", "-$1,234.56", -1234.56},
    {"sign after symbol", "$-1,234.56", -1234.56},
    {"sign after number", "1,234.56-", -1234.56},
    {"sign after symbol after number", "1,234.56$-", -1234.56},
    {"parentheses", "($1,234.56)", -1234.56},
    {"parentheses without symbol", "(5)", -5},
    {"international code", "USD 12", 12},
    {"code after", "12USD", 12},
    {"surrounding spaces", " \t12\u00A0\u202F", 12},
    {"plus sign", "+5", 5},
    {"unicode minus", "\u22125", -5},
    {"exponent", "1e3", 1000},
    {"exponent with sign", "1.5E+20", 1.5e20},
    {"negative exponent", "2E-07", 2e-07},
    {"fraction only", ".5", 0.5},
    {"separator without fraction", "5.", 5},
    {"leading zeros", "007", 7},
    {"negative zero keeps its sign", "-0.00", -0.0},
    {"underflow reads as zero", "1e-400", 0.0},
    {"negative underflow reads as negative zero", "-1e-400", -0.0},
    {"zero with a huge exponent", "0e999999999999999999999", 0.0},
    {"largest double", "1.7976931348623157E+308", std::numeric_limits<double>::max()},
    {"smallest subnormal", "4.9E-324", std::numeric_limits<double>::denorm_min()},
    {"many digits round correctly", "0.30000000000000001665334536937734810635447502136230468750",
     0.30000000000000004},
    {"halfway digits round to even", "9007199254740993", 9007199254740992.0},
    {"just past halfway rounds up", "9007199254740993.0000000000000000000001", 9007199254740994.0},
};
// clang-format on

TEST(TextToNumber, ReadsUsForms)
{
    for (const ReadCase& c : kUsReads)
        ExpectReads(c, UsConventions());
}

// clang-format off
const ReadCase kCommaReads[] = {
    {"decimal comma", "6,5", 6.5},
    {"grouped", "1.234,5", 1234.5},
    {"symbol after", "1.234.567,89 €", 1234567.89},
    {"parentheses around symbol", "(1.234,56 €)", -1234.56},
    {"code before", "EUR 5", 5},
    {"exponent after comma", "1,5E+20", 1.5e20},
};
// clang-format on

TEST(TextToNumber, ReadsCommaDecimalForms)
{
    for (const ReadCase& c : kCommaReads)
        ExpectReads(c, CommaConventions());
}

// Conventions whose currency symbol is "E" (the lilangeni, as Windows' en-SZ and ss-SZ give it)
// or begins with "E" or "e", where an "E" after a number's digits may be its exponent or the
// symbol.

// en-SZ: "." decimals, "," groups, "E" before the amount.
NumberConventions LilangeniConventions()
{
    return test::GroupedConventions(".", ",", "E", "SZL", 2, {true, 0, 1});
}

// ss-SZ's numbers ("," decimals, no-break space groups), with amounts of separators of their
// own ("." and ","), so that a text read as an amount shows.
NumberConventions LilangeniOwnMoneySeparators()
{
    NumberConventions c = test::GroupedConventions(",", "\u00A0", "E", "SZL", 2, {true, 0, 1});
    c.currency_decimal_separator = ".";
    c.currency_grouping_separator = ",";
    return c;
}

// ar-EG as Wine gives it: "E£" right after the amount.
NumberConventions EgyptianPoundConventions()
{
    return test::GroupedConventions(".", ",", "E£", "EGP", 2, {false, 0, 1});
}

// No locale's, but as likely to be typed after a number: a lower-case "e" for the symbol.
NumberConventions LowerCaseSymbolConventions()
{
    return test::GroupedConventions(".", ",", "e", "XXX", 2, {false, 0, 1});
}

struct SymbolReadCase {
    NumberConventions (*conventions)();
    const char* name;
    const char* text;
    double value;
};

// Where the symbol is "E", an "E" right after a digit and followed by digits (with or without
// a sign) is the exponent; an "E" anywhere else is the symbol. The six forms of NumberText in
// the first rows, "1E5", the exponent read with the numbers' separators and the lower-case
// symbol's exponent were refused with "... is not a number": the reader took the "E" for the
// symbol before it tried an exponent.
// clang-format off
const SymbolReadCase kSymbolEReads[] = {
    //  conventions                  name                                          text                    value
    {LilangeniConventions,        "exponent with fraction",                     "1.5E+20",               1.5e20},
    {LilangeniConventions,        "small exponent",                             "1E-05",                 1e-5},
    {LilangeniConventions,        "exponent from 1E+15",                        "1E+15",                 1e15},
    {LilangeniConventions,        "exponent 16",                                "1E+16",                 1e16},
    {LilangeniConventions,        "fifteen digits and an exponent",             "1.23456789012346E+17",  1.23456789012346e17},
    {LilangeniConventions,        "negative with a negative exponent",          "-2.5E-07",              -2.5e-7},
    {LilangeniConventions,        "unsigned exponent: 1 times 10^5, not 1 E 5", "1E5",                   1e5},
    {LilangeniConventions,        "lower-case exponent",                        "1e5",                   1e5},
    {LilangeniConventions,        "symbol before",                              "E1,234.56",             1234.56},
    {LilangeniConventions,        "symbol before, parentheses",                 "(E1,234.56)",           -1234.56},
    {LilangeniConventions,        "symbol after, touching",                     "1,234.56E",             1234.56},
    {LilangeniConventions,        "symbol after, then a sign",                  "1,234.56E-",            -1234.56},
    {LilangeniConventions,        "symbol, then a number with an exponent",     "E1.5E+20",              1.5e20},
    {LilangeniConventions,        "number with an exponent, then the symbol",   "1.5E+20E",              1.5e20},
    {LilangeniConventions,        "symbol after a space, then a sign",          "5 E-",                  -5},
    {LilangeniOwnMoneySeparators, "exponent read with the numbers' separators", "1,5E+20",               1.5e20},
    {LilangeniOwnMoneySeparators, "negative exponent, numbers' separators",     "-2,5E-07",              -2.5e-7},
    {LilangeniOwnMoneySeparators, "amount read with the amounts' separators",   "E1,234.56",             1234.56},
    {LilangeniOwnMoneySeparators, "grouped number",                             "1\u00A0234,5",          1234.5},
    {EgyptianPoundConventions,    "symbol that begins with E, after the number", "1,234.56E£",           1234.56},
    {EgyptianPoundConventions,    "exponent, then a symbol that begins with E", "1.5E+20E£",             1.5e20},
    {LowerCaseSymbolConventions,  "symbol e: the exponent",                     "1.5e+20",               1.5e20},
    {LowerCaseSymbolConventions,  "symbol e after the number",                  "1.5e",                  1.5},
};
// clang-format on

TEST(TextToNumber, ReadsTheExponentWhereTheSymbolIsE)
{
    for (const SymbolReadCase& c : kSymbolEReads)
        ExpectReads({c.name, c.text, c.value}, c.conventions());
    // What is neither an exponent nor the symbol and a number stays refused.
    for (const char* text : {"E", "1E5E5", "1 E5", "E-E5"})
        EXPECT_EQ(ReadFailure(text, LilangeniConventions()), ErrorKind::NotANumber) << text;
}

TEST(TextToNumber, ReadsOddSeparators)
{
    ExpectReads({"odd", "1~234?5", 1234.5}, OddConventions());
    ExpectReads({"odd money", "KD -1~234?567", -1234.567}, OddConventions());
}

// Where a locale's data gives one text for both separators (Windows' mn-Mong-MN: "," and ","),
// a text is read only where the separators can stand one way.
TEST(TextToNumber, ReadsOnlyUnambiguousTextWhereBothSeparatorsAreOne)
{
    const NumberConventions same = test::GroupedConventions(",", ",", "$", "USD", 2, {true, 0, 1});
    // clang-format off
    const ReadCase reads[] = {
        {"fraction",                             "0,89",      0.89},
        {"groups, then a fraction",              "1,234,89",  1234.89},
        {"a group, then a fraction of one digit", "1,234,5",  1234.5},
        {"whole number",                         "1234",      1234},
        {"four digits, then a fraction",         "1234,567",  1234.567},
        {"symbol, groups, fraction",             "$1,234,56", 1234.56},
        {"groups, then a final separator",       "1,234,",    1234},
    };
    // clang-format on
    for (const ReadCase& c : reads)
        ExpectReads(c, same);
    for (const char* ambiguous : {"1,234", "1,234,567", "$1,234"}) // a group or a fraction
        EXPECT_EQ(ReadFailure(ambiguous, same), ErrorKind::NotANumber) << ambiguous;
    EXPECT_EQ(ReadFailure("1,23,4", same), ErrorKind::NotANumber); // neither

    // The program's own amounts always read back: their decimals are known.
    EXPECT_EQ(CurrencyRound(1234.567, same), 1234.57);
    NumberConventions three = same;
    three.currency_decimals = 3; // "$1,234,568", ambiguous to a reader
    EXPECT_EQ(CurrencyRound(1234.5678, three), 1234.568);
    NumberConventions none = same;
    none.currency_decimals = 0;
    EXPECT_EQ(CurrencyRound(1234.5, none), 1235);
}

// Directional marks are invisible: a text reads the same with or without them, wherever the
// locale or the person typing put them.
TEST(TextToNumber, IgnoresDirectionalMarks)
{
    NumberConventions marked =
        test::GroupedConventions(".", ",", "KD\u200F", "KWD", 3, {false, 0, 0});
    marked.negative_sign = "\u200E-";
    // clang-format off
    const ReadCase reads[] = {
        {"symbol typed without its mark",     "KD 1,234.500",        1234.5},
        {"symbol with its mark",              "1,234.500KD\u200F",   1234.5},
        {"marks around the number",           "\u200F1,234.5\u200E", 1234.5},
        {"sign typed without its mark",       "-5 KD",               -5},
        {"sign with its mark",                "\u200E-5",            -5},
        {"Arabic letter mark",                "\u061C5",             5},
    };
    // clang-format on
    for (const ReadCase& c : reads)
        ExpectReads(c, marked);
    EXPECT_EQ(CurrencyRound(-2.5, marked), -2.5);
    EXPECT_EQ(ReadFailure("\u200F", marked), ErrorKind::NotANumber);
    // The message quotes the text as typed, marks included.
    try {
        TextToNumber("\u200Fx", marked);
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(std::string(error.what()), "\"\u200Fx\" is not a number");
    }
    // Plain conventions read a marked text too.
    ExpectReads({"marked text, plain conventions", "\u200F$5", 5}, UsConventions());
    // A separator keeps its marks: with U+061C as the currency's decimal separator, 0.5 was
    // written "$0\u061C50" and read back as 50 when marks were taken out of separators too.
    // A mark inside a symbol: the fuzzer's ".$" with marks before and within it could not read
    // the program's own amount back while the marks of a text were matched as written.
    NumberConventions inner = UsConventions();
    inner.currency_symbol = "\u200E.\u200E$";
    ExpectReads({"mark inside the symbol", "\u200E.\u200E$0.5", 0.5}, inner);
    ExpectReads({"symbol typed without its marks", ".$0.5", 0.5}, inner);
    EXPECT_EQ(CurrencyRound(0.0, inner), 0.0);
    NumberConventions mark_separator = UsConventions();
    mark_separator.currency_decimal_separator = "\u061C";
    EXPECT_EQ(CurrencyRound(0.5, mark_separator), 0.5);
    EXPECT_EQ(ReadFailure("1\u200F234", UsConventions()), ErrorKind::NotANumber);
}

struct RefusedCase {
    const char* name;
    const char* text;
    ErrorKind kind;
};

// clang-format off
const RefusedCase kUsRefusals[] = {
    {"empty", "", ErrorKind::NotANumber},
    {"spaces only", " \t\u00A0", ErrorKind::NotANumber},
    {"words", "abc", ErrorKind::NotANumber},
    {"second decimal separator", "1.2.3", ErrorKind::NotANumber},
    {"group of two", "1,23", ErrorKind::NotANumber},
    {"group of four", "1,2345", ErrorKind::NotANumber},
    {"leading group of four", "1234,567", ErrorKind::NotANumber},
    {"grouping after the separator", "1.234,5", ErrorKind::NotANumber},
    {"leading grouping separator", ",123", ErrorKind::NotANumber},
    {"trailing grouping separator", "1,234,", ErrorKind::NotANumber},
    {"space inside the number", "1 234", ErrorKind::NotANumber},
    {"two signs", "--5", ErrorKind::NotANumber},
    {"two different signs", "+-5", ErrorKind::NotANumber},
    {"signs on both sides", "-5-", ErrorKind::NotANumber},
    {"sign with parentheses", "(-5)", ErrorKind::NotANumber},
    {"open parenthesis only", "(5", ErrorKind::NotANumber},
    {"two symbols", "$5$", ErrorKind::NotANumber},
    {"foreign symbol", "5 €", ErrorKind::NotANumber},
    {"nan", "nan", ErrorKind::NotANumber},
    {"infinity", "inf", ErrorKind::NotANumber},
    {"exponent without digits", "1e", ErrorKind::NotANumber},
    {"exponent sign without digits", "1e+", ErrorKind::NotANumber},
    {"separator alone", ".", ErrorKind::NotANumber},
    {"hexadecimal", "0x10", ErrorKind::NotANumber},
    {"beyond the range", "1.8e308", ErrorKind::Overflow},
    {"negative beyond the range", "-1e400", ErrorKind::Overflow},
    {"huge exponent", "1e99999999999999999999999", ErrorKind::Overflow},
};
// clang-format on

TEST(TextToNumber, RefusesWhatIsNoNumber)
{
    for (const RefusedCase& c : kUsRefusals) {
        SCOPED_TRACE(std::string(c.name) + ": \"" + c.text + "\"");
        EXPECT_EQ(ReadFailure(c.text, UsConventions()), c.kind);
    }
}

TEST(TextToNumber, RefusesDotWhereDotGroups)
{
    // Read as 65 it would silently turn a rate of 6.5% into 65%.
    EXPECT_EQ(ReadFailure("6.5", CommaConventions()), ErrorKind::NotANumber);
}

TEST(TextToNumber, ErrorQuotesTheTextShortenedIfLong)
{
    try {
        TextToNumber("twelve", UsConventions());
        FAIL() << "read a word";
    } catch (const RuntimeError& error) {
        EXPECT_NE(std::string(error.what()).find("\"twelve\""), std::string::npos);
    }
    try {
        TextToNumber(std::string(100000, 'x'), UsConventions());
        FAIL() << "read x's";
    } catch (const RuntimeError& error) {
        EXPECT_LT(std::strlen(error.what()), 120u);
    }
}

struct RenderCase {
    const char* name;
    double value;
    const char* us;
    const char* odd;
};

// clang-format off
const RenderCase kRenders[] = {
    //  name                          value            US                    odd separators
    {"whole number", 600, "600", "600"},
    {"no trailing zeros", 539.6, "539.6", "539?6"},
    {"negative", -53.31, "-53.31", "-53?31"},
    {"leading zero below one", 0.5, "0.5", "0?5"},
    {"negative zero", -0.0, "0", "0"},
    {"fifteen digits, rounded", 1.0 / 3, "0.333333333333333", "0?333333333333333"},
    {"rounding carries", 0.9999999999999999, "1", "1"},
    {"large whole", 123456789012345.0, "123456789012345", "123456789012345"},
    {"exponent from 1E+15", 1e15, "1E+15", "1E+15"},
    {"exponent with fraction", 1.5e20, "1.5E+20", "1?5E+20"},
    {"small exponent", 2e-7, "2E-07", "2E-07"},
    {"small without exponent", 0.0001, "0.0001", "0?0001"},
    {"largest double", std::numeric_limits<double>::max(), "1.79769313486232E+308",
     "1?79769313486232E+308"},
    {"smallest subnormal", std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324",
     "4?94065645841247E-324"},
};
// clang-format on

TEST(NumberText, RendersFifteenDigitsInTheLocale)
{
    for (const RenderCase& c : kRenders) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NumberText(c.value, UsConventions()), c.us);
        EXPECT_EQ(NumberText(c.value, OddConventions()), c.odd);
    }
}

TEST(SignedNumberText, PutsASpaceWhereTheMinusWouldBe)
{
    EXPECT_EQ(SignedNumberText(53.31), " 53.31");
    EXPECT_EQ(SignedNumberText(-53.31), "-53.31");
    EXPECT_EQ(SignedNumberText(0.0), " 0");
    EXPECT_EQ(SignedNumberText(-0.0), " 0");
    EXPECT_EQ(SignedNumberText(1.5e20), " 1.5E+20");
}

// x rounded to 15 significant digits through glibc's own printf and strtod, a path independent
// of the one under test. The test process never leaves the C locale.
double RoundedTo15(double x)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.14e", x);
    return std::strtod(text, nullptr);
}

TEST(NumberText, ReadsBackAsTheValueRoundedTo15Digits)
{
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<std::uint64_t> bits;
    const NumberConventions conventions[] = {UsConventions(),
                                             CommaConventions(),
                                             OddConventions(),
                                             ConventionsOfLocale("fr_FR.UTF-8"),
                                             ConventionsOfLocale("hi_IN.UTF-8"),
                                             LilangeniConventions(),
                                             LilangeniOwnMoneySeparators()};
    for (const NumberConventions& convention : conventions) {
        for (int i = 0; i < 20000; ++i) {
            // Every bit pattern: all magnitudes from subnormals to the largest, both signs.
            double x = 0;
            const std::uint64_t pattern = bits(random);
            std::memcpy(&x, &pattern, sizeof x);
            if (!std::isfinite(x))
                continue;
            const std::string text = NumberText(x, convention);
            const double read = TextToNumber(text, convention);
            ASSERT_EQ(read, RoundedTo15(x)) << text;
        }
    }
}

struct CurrencyCase {
    const char* name;
    double value;
    double rounded;
};

// clang-format off
const CurrencyCase kTwoDecimals[] = {
    {"payment", 53.309273, 53.31},
    {"tie away from zero as written", 2.675, 2.68},
    {"tie below a binary half", 1.005, 1.01},
    {"negative tie", -2.675, -2.68},
    {"no change", 539.6, 539.6},
    {"rounding carries into units", 9.995, 10},
    {"tiny negative becomes plus zero", -0.004, 0.0},
    {"large", 1e20, 1e20},
    {"largest double", std::numeric_limits<double>::max(), std::numeric_limits<double>::max()},
};
// clang-format on

TEST(CurrencyRound, RoundsToTheCurrencysDecimals)
{
    const NumberConventions conventions[] = {UsConventions(),
                                             CommaConventions(),
                                             ConventionsOfLocale("en_US.UTF-8"),
                                             ConventionsOfLocale("de_DE.UTF-8"),
                                             ConventionsOfLocale("fr_FR.UTF-8"),
                                             ConventionsOfLocale("da_DK.UTF-8"),
                                             ConventionsOfLocale("de_CH.UTF-8"),
                                             ConventionsOfLocale("nl_NL.UTF-8"),
                                             LilangeniConventions(),
                                             LilangeniOwnMoneySeparators(),
                                             EgyptianPoundConventions()};
    for (const NumberConventions& convention : conventions) {
        SCOPED_TRACE(convention.currency_symbol);
        for (const CurrencyCase& c : kTwoDecimals) {
            SCOPED_TRACE(c.name);
            const double rounded = CurrencyRound(c.value, convention);
            EXPECT_EQ(rounded, c.rounded);
            EXPECT_FALSE(rounded == 0 && std::signbit(rounded));
        }
    }
}

TEST(CurrencyRound, FollowsTheCurrencysNumberOfDecimals)
{
    EXPECT_EQ(CurrencyRound(53.309273, ZeroDecimalConventions()), 53);
    EXPECT_EQ(CurrencyRound(-2.5, ZeroDecimalConventions()), -3);
    EXPECT_EQ(CurrencyRound(53.309273, OddConventions()), 53.309);
    EXPECT_EQ(CurrencyRound(53.309273, ConventionsOfLocale("ja_JP.UTF-8")), 53);
    EXPECT_EQ(CurrencyRound(53.3095, ConventionsOfLocale("ar_KW.UTF-8")), 53.31);
    EXPECT_EQ(CurrencyRound(-53.3094, ConventionsOfLocale("ar_KW.UTF-8")), -53.309);
}

TEST(CurrencyText, ShowsNegativeAmountsInTheLocalesForm)
{
    EXPECT_EQ(CurrencyText(-5, ZeroDecimalConventions()), "(¥5)");
    EXPECT_EQ(CurrencyText(-1234.5, CommaConventions()), "-1.234,50 €");
}

struct GroupingPairCase {
    const char* name;
    const char* grouping;          // of numbers, localeconv form
    const char* currency_grouping; // of amounts
    const char* text;              // CurrencyText(1234567.891)
};

// The amounts' own grouping, where it differs from that of the numbers. Amounts not grouped while
// numbers are (a user's currency grouping of "0" on Windows) were written grouped as the numbers:
// the conventions had no way to say "none" apart from "as the numbers".
// clang-format off
const GroupingPairCase kGroupingPairs[] = {
    //  name                                     numbers     amounts     text
    {"amounts grouped as the numbers",           "\3",       "",         "$1,234,567.89"},
    {"amounts not grouped, numbers in threes",   "\3",       "\x7f",     "$1234567.89"},
    {"amounts in threes, numbers not grouped",   "",         "\3",       "$1,234,567.89"},
    {"amounts in lakhs, numbers in threes",      "\3",       "\3\2",     "$12,34,567.89"},
    {"amounts: one group, then none",            "\3\2",     "\3\x7f",   "$1234,567.89"},
};
// clang-format on

TEST(CurrencyText, GroupsAmountsByTheirOwnGrouping)
{
    for (const GroupingPairCase& c : kGroupingPairs) {
        SCOPED_TRACE(c.name);
        NumberConventions conventions = UsConventions();
        conventions.grouping = c.grouping;
        conventions.currency_grouping = c.currency_grouping;
        EXPECT_EQ(CurrencyText(1234567.891, conventions), c.text);
        EXPECT_EQ(CurrencyRound(1234567.891, conventions), 1234567.89);
        // Groups may stand where either grouping puts them.
        ExpectReads({"the amount as written", c.text, 1234567.89}, conventions);
    }
}

} // namespace
} // namespace tarvo
