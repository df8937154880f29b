// Why a refused text is no number, and numbers written grouped, under conventions made by hand.

#include "runtime/number_diagnosis.h"

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "tests/support/conventions.h"

namespace tarvo {
namespace {

using test::CommaConventions;
using test::OddConventions;
using test::UsConventions;

// Every case must be refused by TextToNumber and then explained by DiagnoseNumberText as the
// fault, the stray part or the value meant under the other separators.
TEST(DiagnoseNumberText, TellsWhatMakesARefusedTextNoNumber)
{
    struct Case {
        const char* name;
        NumberConventions conventions;
        const char* text;
        NumberDiagnosis diagnosis;
    };
    const NumberConventions us = UsConventions(), comma = CommaConventions(),
                            odd = OddConventions();
    // Expected diagnoses: a bare fault carries no part and no value; stray names the text that
    // belongs to no number; meant gives the value the text has under the swapped separators.
    const auto fault = [](NumberFault fault) { return NumberDiagnosis{fault, {}, std::nullopt}; };
    const auto stray = [](const char* part) {
        return NumberDiagnosis{NumberFault::StrayPart, part, std::nullopt};
    };
    // For example, "6.5" under comma conventions is refused, since "." groups there, and is
    // diagnosed as meaning 6.5.
    const auto meant = [](double value) {
        return NumberDiagnosis{NumberFault::OtherSeparators, {}, value};
    };
    // clang-format off
    const Case kCases[] = {
        {"empty",                          us,    "",             fault(NumberFault::Empty)},
        {"spaces of every kind",           us,    " \t\u00A0\u202F", fault(NumberFault::Empty)},
        {"a sign alone",                   us,    "-",            fault(NumberFault::NoDigits)},
        {"the symbol alone",               us,    "$",            fault(NumberFault::NoDigits)},
        {"a percent sign",                 us,    "6%",           stray("%")},
        {"another currency's symbol",      comma, "$100",         stray("$")},
        {"another currency's code",        comma, "100 USD",      stray("USD")},
        {"a word",                         us,    "thirty",       stray("thirty")},
        {"a letter among digits",          us,    "1O0",          stray("O")},
        {"a character of two bytes",       us,    "6\u00B05",     stray("\u00B0")},
        {"German 6.5 under German",        comma, "6.5",          meant(6.5)},
        {"German 1,234.56 under German",   comma, "1,234.56",     meant(1234.56)},
        {"American 6,5 under American",    us,    "6,5",          meant(6.5)},
        {"the usual 6.5 under odd ones",   odd,   "6.5",          meant(6.5)},
        {"two signs",                      us,    "--5",          fault(NumberFault::TwoSigns)},
        {"a sign after a sign",            us,    "+5-",          fault(NumberFault::TwoSigns)},
        {"a sign and parentheses",         us,    "(-5)",         fault(NumberFault::SignAndParentheses)},
        {"two decimal separators",         us,    "1.2.3",        fault(NumberFault::MisplacedSeparator)},
        {"a group of two",                 comma, "1.23.456,7",   fault(NumberFault::MisplacedSeparator)},
        {"beyond the range",               us,    "1e999",        fault(NumberFault::TooLarge)},
        {"beyond the range, grouped",      comma, "-9.999e400",   fault(NumberFault::TooLarge)},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The message appears only if TextToNumber returned a value instead of throwing.
        EXPECT_THROW(TextToNumber(c.text, c.conventions), RuntimeError) << "accepted";
        EXPECT_EQ(DiagnoseNumberText(c.text, c.conventions), c.diagnosis);
    }
}

TEST(GroupedNumberText, GroupsTheIntegerDigitsAsTheLocaleGroupsThem)
{
    NumberConventions indian = UsConventions();
    // Groups are counted from the decimal separator in localeconv form: 3 digits, then 2 repeated,
    // so 1234567 becomes "12,34,567".
    indian.grouping = "\3\2";
    NumberConventions ungrouped = UsConventions();
    // With no separator text, nothing is grouped even though grouping stays "\3": 1234567.25 is
    // written "1234567.25".
    ungrouped.grouping_separator.clear();
    // Windows' mn-Mong-MN: "1,234,5" would read, "250,000" two ways.
    NumberConventions one_text = UsConventions();
    // The decimal separator is made the same text as the grouping separator, so a grouped
    // "250,000" could be read as 250 or as 250000; the case expects the digits written without
    // groups.
    one_text.decimal_separator = ",";
    struct Case {
        const char* name;
        NumberConventions conventions;
        double value;
        const char* text;
    };
    // clang-format off
    const Case kCases[] = {
        {"American",            UsConventions(),    1234.5,     "1,234.5"},
        {"German",              CommaConventions(), 1234.5,     "1.234,5"},
        {"German, negative",    CommaConventions(), -1234.5,    "-1.234,5"},
        {"odd separators",      OddConventions(),   250000,     "250~000"},
        {"Indian lakhs",        indian,             1234567,    "12,34,567"},
        {"no grouping",         ungrouped,          1234567.25, "1234567.25"},
        {"one separator text",  one_text,           250000,     "250000"},
        {"under a thousand",    UsConventions(),    999,        "999"},
        {"exponent form stays", UsConventions(),    1.5e20,     "1.5E+20"},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each text must also read back exactly to its value, so the grouping that is written is
        // one that TextToNumber accepts.
        EXPECT_EQ(GroupedNumberText(c.value, c.conventions), c.text);
        EXPECT_EQ(TextToNumber(c.text, c.conventions), c.value);
    }
}

} // namespace
} // namespace tarvo
