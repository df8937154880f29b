#pragma once
// Failing clicks and the reports they give, in the locales an office may use: one table for the
// tests of the core and of both windows. Each row is a click on fields as typed, under a locale,
// with the report's exact text and the field that has the focus once the report is closed. The
// texts are worked by hand from each locale's facts (its way of writing 1234.5, and where a
// platform's data differs, each platform's), never by the code under test.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "runtime/runtime_error.h"

namespace tarvo::test {

// What a locale writes, as the report shows it: 1234.5, -1234.5 and 250000 as the locale writes
// them, its decimal separator, the separators in words, and 6.5 as this locale and as the other
// common way writes it.
struct LocaleFacts {
    const char* locale;
    std::string number;
    std::string negative;
    std::string price;
    std::string decimal;
    std::string separators;
    std::string six_and_a_half;
    std::string six_and_a_half_elsewhere;
};

// The value for this platform: Windows' regional data and glibc's locales differ in places
// (Windows' invariant locale groups numbers where C groups none, France's space, India's lakhs).
inline std::string OnThisPlatform(const char* linux_value, const char* windows_value)
{
#ifdef _WIN32
    static_cast<void>(linux_value);
    return windows_value;
#else
    static_cast<void>(windows_value);
    return linux_value;
#endif
}

inline std::vector<LocaleFacts> ReportLocales()
{
    const std::string point = "\".\"", comma = "\",\"";
    const std::string us_separators =
        "with \",\" between groups of digits and \".\" before the decimals";
    const std::string nnbsp = OnThisPlatform("\u202F", "\u00A0");
    return {
        {"C", OnThisPlatform("1234.5", "1,234.5"), OnThisPlatform("-1234.5", "-1,234.5"),
         OnThisPlatform("250000", "250,000"), ".",
         OnThisPlatform("with \".\" before the decimals", us_separators.c_str()), "6.5", "6,5"},
        {"en_US", "1,234.5", "-1,234.5", "250,000", ".", us_separators, "6.5", "6,5"},
        {"de_DE", "1.234,5", "-1.234,5", "250.000", ",",
         "with \".\" between groups of digits and \",\" before the decimals", "6,5", "6.5"},
        {"fr_FR", "1" + nnbsp + "234,5", "-1" + nnbsp + "234,5", "250" + nnbsp + "000", ",",
         "with a space between groups of digits and \",\" before the decimals", "6,5", "6.5"},
        {"de_CH", "1\u2019234.5", "-1\u2019234.5", "250\u2019000", ".",
         "with \"\u2019\" between groups of digits and \".\" before the decimals", "6.5", "6,5"},
        {"ja_JP", "1,234.5", "-1,234.5", "250,000", ".", us_separators, "6.5", "6,5"},
        {"ar_KW", "1,234.5", "-1,234.5", "250,000", ".", us_separators, "6.5", "6,5"},
        {"hi_IN", "1,234.5", "-1,234.5", OnThisPlatform("250,000", "2,50,000"), ".", us_separators,
         "6.5", "6,5"},
    };
}

struct ReportCase {
    std::string name;
    std::string locale; // a name ConventionsOfLocale takes on both platforms
    // Sale price, down payment, rate and years, as typed.
    std::array<std::string, 4> fields{"100000", "10000", "6", "30"};
    ErrorKind kind = ErrorKind::NotANumber;
    // Whether the picture step ran before the failure (which changes the picture shown).
    bool after_picture = false;
    InputField focus = InputField::Sales;
    std::string text;
};

// Every failing click under every locale of ReportLocales.
inline std::vector<ReportCase> ReportCases()
{
    std::vector<ReportCase> cases;
    for (const LocaleFacts& l : ReportLocales()) {
        const auto add = [&](std::string name, std::array<std::string, 4> fields, ErrorKind kind,
                             bool after_picture, InputField focus, std::string text) {
            // The locales as the tests compile them on Linux; Windows takes the same names.
            const std::string locale =
                std::string(l.locale) == "C" ? "C" : std::string(l.locale) + ".UTF-8";
            cases.push_back({std::string(l.locale) + ": " + name, locale, std::move(fields), kind,
                             after_picture, focus, std::move(text)});
        };
        const std::string written_like = "written here like " + l.number + ".";
        const auto sales = InputField::Sales, down = InputField::Down, rate = InputField::Rate,
                   years = InputField::Years;
        const auto nan = ErrorKind::NotANumber;
        add("empty rate", {"100000", "10000", "", "30"}, nan, false, rate,
            "The Interest Rate field is empty. Type a number, " + written_like);
        add("sale price of spaces", {"   ", "10000", "6", "30"}, nan, false, sales,
            "The Sale Price field is empty. Type a number, " + written_like);
        add("a sign alone", {"100000", "-", "6", "30"}, nan, false, down,
            "The Down Payment field holds \"-\", which has no digits. Type a number, " +
                written_like);
        add("a percent sign", {"100000", "10000", "6%", "30"}, nan, false, rate,
            "The Interest Rate field holds \"6%\": \"%\" is not part of a number here. Type a "
            "number without it, " +
                written_like);
        add("a word", {"100000", "10000", "6", "thirty"}, nan, false, years,
            "The Years field holds \"thirty\": \"thirty\" is not part of a number here. Type a "
            "number without it, " +
                written_like);
        add("the other way of writing 6.5", {"100000", "10000", l.six_and_a_half_elsewhere, "30"},
            nan, false, rate,
            "The Interest Rate field holds \"" + l.six_and_a_half_elsewhere +
                "\", which is not how this computer writes numbers. Type " + l.six_and_a_half +
                "; numbers are " + written_like);
        add("two signs", {"100000", "--5", "6", "30"}, nan, false, down,
            "The Down Payment field holds \"--5\", which has more than one sign. Type a number "
            "with one sign at most, " +
                written_like);
        add("a sign and parentheses", {"100000", "(-5)", "6", "30"}, nan, false, down,
            "The Down Payment field holds \"(-5)\", which has both a sign and parentheses. Type a "
            "negative number with one of them, written here like " +
                l.negative + ".");
        const std::string two_decimals = "1" + l.decimal + "2" + l.decimal + "3";
        add("two decimal separators", {two_decimals, "10000", "6", "30"}, nan, false, sales,
            "The Sale Price field holds \"" + two_decimals +
                "\", whose separators stand where "
                "this computer puts none. Type a number written like " +
                l.number + ", " + l.separators + ".");
        add("beyond the range", {"1e999", "10000", "6", "30"}, ErrorKind::Overflow, false, sales,
            "The Sale Price field holds \"1e999\", a number too large to compute with. Type a "
            "smaller number, " +
                written_like);
        add("a long text", {"100000", "10000", "6", std::string(60, 'x')}, nan, false, years,
            "The Years field holds \"" + std::string(40, 'x') + "\u2026\": \"" +
                std::string(40, 'x') +
                "\u2026\" is not part of a number here. Type a number "
                "without it, " +
                written_like);
        add("years 0", {"100000", "10000", "6", "0"}, ErrorKind::DivisionByZero, true, years,
            "The Years field gives no monthly payment: a term of 0 years has none. Type a term "
            "longer than 0, such as 30.");
        add("more years than months can count", {"100000", "10000", "6", "1e308"},
            ErrorKind::Overflow, true, years,
            "The Years field holds more years than can be counted in months. Type a shorter "
            "term, such as 30.");
        add("sale price less down payment beyond the range", {"1e308", "-1e308", "6", "30"},
            ErrorKind::Overflow, true, sales,
            "The Sale Price less the Down Payment is too large to compute with. Type a smaller "
            "Sale Price, such as " +
                l.price + ".");
        add("a rate that makes the payment too large", {"100000", "10000", "1e308", "30"},
            ErrorKind::Overflow, true, rate,
            "At this Interest Rate the monthly payment is too large to compute. Type a lower "
            "rate, such as 6.");
        add("a term too short to pay in", {"100000", "10000", "6", "1e-310"}, ErrorKind::Overflow,
            true, years,
            "Over so short a term the monthly payment is too large to compute. Type a longer "
            "term in the Years field, such as 30.");
        add("a rate of -1200 or below over a term not in whole months",
            {"100000", "10000", "-1300", "2" + l.decimal + "55"}, ErrorKind::InvalidOperation, true,
            rate,
            "At an Interest Rate of -1200 or below no monthly payment can be computed over this "
            "term. Type a higher rate, such as 6.");
    }
    return cases;
}

} // namespace tarvo::test
