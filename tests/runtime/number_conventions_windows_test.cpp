#include "runtime/number_conventions.h"

#include <windows.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "tests/support/reads.h"
#include "tests/support/windows_locale.h"

namespace tarvo {
namespace {

using test::ExpectReads;
using test::LocaleFormats;
using test::ReadFailure;

std::optional<ErrorKind> FailureOf(const std::string& name)
{
    try {
        ConventionsOfLocale(name);
    } catch (const RuntimeError& error) {
        return error.Kind();
    }
    return std::nullopt;
}

struct WindowsLocaleFacts {
    const char* locale;
    const char* decimal;
    // Windows and Wine differ on some values; each one either gives is listed.
    std::vector<std::string> grouping_separators;
    const char* grouping; // localeconv form
    std::vector<std::string> currency_symbols;
    const char* code;
    int currency_decimals;
};

// clang-format off
const WindowsLocaleFacts kLocales[] = {
    //  locale   decimal  grouping separator           grouping   symbol                   code   decimals
    {"en-US",  ".",     {","},                         "\3",      {"$"},                   "USD", 2},
    {"de-DE",  ",",     {"."},                         "\3",      {"€"},                   "EUR", 2},
    {"fr-FR",  ",",     {"\u00A0", "\u202F"},          "\3",      {"€"},                   "EUR", 2},
    {"de-CH",  ".",     {"’", "'"},                    "\3",      {"CHF"},                 "CHF", 2},
    {"ja-JP",  ".",     {","},                         "\3",      {"\uFFE5", "\u00A5"},    "JPY", 0},
    {"ar-KW",  ".",     {","},                         "\3",      {"د.ك.\u200F", "د.ك.\u200F"}, "KWD", 3},
    {"hi-IN",  ".",     {","},                         "\3\2",    {"₹"},                   "INR", 2},
};
// clang-format on

TEST(ConventionsOfLocale, ReadsWindowsRegionalSettings)
{
    for (const WindowsLocaleFacts& facts : kLocales) {
        SCOPED_TRACE(facts.locale);
        const NumberConventions c = ConventionsOfLocale(facts.locale);
        EXPECT_EQ(c.decimal_separator, facts.decimal);
        EXPECT_THAT(facts.grouping_separators, ::testing::Contains(c.grouping_separator));
        EXPECT_EQ(c.grouping, facts.grouping);
        EXPECT_EQ(c.currency_decimal_separator, facts.decimal);
        EXPECT_EQ(c.currency_grouping_separator, c.grouping_separator);
        EXPECT_EQ(c.currency_grouping, facts.grouping);
        EXPECT_THAT(facts.currency_symbols, ::testing::Contains(c.currency_symbol));
        EXPECT_EQ(c.international_currency_code, facts.code);
        EXPECT_EQ(c.currency_decimals, facts.currency_decimals);
        EXPECT_EQ(c.negative_sign, "-");
        // Windows shows no sign on a positive amount.
        EXPECT_EQ(c.positive_money.sign_position, 0);
    }
}

TEST(ConventionsOfLocale, TakesPosixNamesAsTheSameWindowsLocale)
{
    const NumberConventions german = ConventionsOfLocale("de-DE");
    for (const char* name : {"de_DE", "de_DE.UTF-8", "de_DE.ISO-8859-15@euro", "de_DE@euro"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(ConventionsOfLocale(name), german);
    }
    EXPECT_EQ(ConventionsOfLocale("hi_IN.UTF-8").grouping, "\3\2");
    EXPECT_EQ(ConventionsOfLocale("C").decimal_separator, ".");
    EXPECT_EQ(ConventionsOfLocale("POSIX"), ConventionsOfLocale("C"));
}

TEST(ConventionsOfLocale, RefusesNamesWindowsDoesNotKnow)
{
    for (const char* name : {"xx-YY", "xx_YY.UTF-8", ".UTF-8", "@euro", "de-DE;x", "\xFF\xFE",
                             "de\\DE", "../../de-DE"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(FailureOf(name), ErrorKind::LocaleUnavailable);
    }
    EXPECT_EQ(FailureOf(std::string(100000, 'a')), ErrorKind::LocaleUnavailable);
}

TEST(ConventionsOfLocale, EmptyNameIsTheUsersRegionalSettings)
{
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    ASSERT_GT(GetUserDefaultLocaleName(name, LOCALE_NAME_MAX_LENGTH), 0);
    EXPECT_EQ(ConventionsOfLocale(""), ConventionsOfLocale(Utf8(name)));
}

struct WindowsReadCase {
    const char* locale;
    const char* name;
    const char* text;
    double value;
};

// clang-format off
const WindowsReadCase kWindowsReads[] = {
    {"de-DE", "grouped",                                 "1.234,5",              1234.5},
    {"de-DE", "symbol after",                            "-1.234,56 €",          -1234.56},
    {"fr-FR", "no-break space groups",                   "1\u00A0234,5",         1234.5},
    {"fr-FR", "narrow no-break space groups",            "1\u202F234,5",         1234.5},
    {"fr-FR", "plain space groups",                      "1 234 567,89 €",       1234567.89},
    {"fr-FR", "parentheses",                             "(1\u00A0234,50 €)",    -1234.5},
    {"de-CH", "apostrophe groups",                       "CHF 1’234.50",         1234.5},
    {"ja-JP", "code after",                              "1,235 JPY",            1235},
    {"hi-IN", "lakh grouping",                           "₹1,23,456.78",         123456.78},
    {"en-US", "parentheses",                             "($1,234.56)",          -1234.56},
    // Windows' symbol ends in a right-to-left mark, which no one types.
    {"ar-KW", "symbol before, typed without its mark",   "د.ك. 1,234.500",       1234.5},
    {"ar-KW", "symbol after, typed without its mark",    "1,234.567 د.ك.",       1234.567},
    {"ar-KW", "symbol with its mark, as Windows writes", "(1,234.567د.ك.\u200F)", -1234.567},
};
// clang-format on

TEST(TextToNumber, ReadsUnderWindowsLocales)
{
    for (const WindowsReadCase& c : kWindowsReads) {
        SCOPED_TRACE(c.locale);
        ExpectReads({c.name, c.text, c.value}, ConventionsOfLocale(c.locale));
    }
}

TEST(TextToNumber, RefusesUnderWindowsLocales)
{
    EXPECT_EQ(ReadFailure("6.5", ConventionsOfLocale("de-DE")), ErrorKind::NotANumber);
    EXPECT_EQ(ReadFailure("12,34,567.89", ConventionsOfLocale("en-US")), ErrorKind::NotANumber);
    EXPECT_EQ(ReadFailure("12 34,5", ConventionsOfLocale("fr-FR")), ErrorKind::NotANumber);
    // Windows groups hi-IN's numbers as its amounts, in lakhs, so groups of three stand nowhere.
    EXPECT_EQ(ReadFailure("1,234,567.89", ConventionsOfLocale("hi-IN")), ErrorKind::NotANumber);
}

// Found by the walk below: Wine gives mn-Mong-MN "," as both its decimal and its grouping
// separator. What reads one way only reads; "1,234" (1234 or 1.234) is refused.
TEST(TextToNumber, ReadsALocaleWhoseTwoSeparatorsAreOne)
{
    const NumberConventions conventions = ConventionsOfLocale("mn-Mong-MN");
    if (conventions.decimal_separator != conventions.grouping_separator)
        GTEST_SKIP() << "this system gives mn-Mong-MN two separators";
    ExpectReads({"a fraction", "0,89", 0.89}, conventions);
    ExpectReads({"groups, then a fraction", "-1,234,567,89", -1234567.89}, conventions);
    ExpectReads({"Windows' amount", "₮1,234,89", 1234.89}, conventions);
    EXPECT_EQ(ReadFailure("1,234", conventions), ErrorKind::NotANumber);
}

// The names of the locales Windows knows; the invariant locale's is "".
std::vector<std::wstring> EveryLocale()
{
    std::vector<std::wstring> names;
    EnumSystemLocalesEx(
        [](LPWSTR name, DWORD, LPARAM context) -> BOOL {
            // The list comes back as the LPARAM it was passed as.
            using List = std::vector<std::wstring>;
            auto* list = reinterpret_cast<List*>(context); // NOLINT(performance-no-int-to-ptr)
            list->push_back(name);
            return TRUE;
        },
        LOCALE_ALL, reinterpret_cast<LPARAM>(&names), nullptr);
    return names;
}

// Amounts in C form with exactly `digits` decimals, so that the locale's format writes them
// without rounding: the integer parts cover no group, one, several and one past 10^12.
std::vector<std::string> AmountsWithDecimals(unsigned digits)
{
    std::vector<std::string> amounts;
    const std::string fraction = std::string("891234567").substr(0, digits);
    for (const char* integer : {"0", "7", "1234", "1234567", "1234567890123"}) {
        for (const char* sign : {"", "-"}) {
            amounts.push_back(std::string(sign) + integer + (digits > 0 ? "." + fraction : ""));
        }
    }
    return amounts;
}

double CValue(const std::string& text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// One text the program could not read back to the value Windows wrote, or wrote differently.
struct Finding {
    std::string locale;
    std::string value;
    std::string text;
    std::string problem;
};

// Reads back each text and records what went wrong.
void ReadBack(const std::string& locale, const std::string& value, const std::string& text,
              const NumberConventions& conventions, std::vector<Finding>& findings)
{
    if (text.empty()) {
        findings.push_back({locale, value, text, "Windows wrote nothing"});
        return;
    }
    try {
        const double read = TextToNumber(text, conventions);
        if (read != CValue(value))
            findings.push_back({locale, value, text, "read as " + std::to_string(read)});
    } catch (const RuntimeError& error) {
        findings.push_back({locale, value, text, error.what()});
    }
}

std::string Describe(const std::vector<Finding>& findings)
{
    std::string report;
    for (std::size_t i = 0; i < findings.size() && i < 40; ++i) {
        const Finding& f = findings[i];
        report += f.locale + " " + f.value + ": \"" + f.text + "\" " + f.problem + "\n";
    }
    return report;
}

TEST(EveryWindowsLocale, ReadsBackTheNumbersAndAmountsWindowsWrites)
{
    const std::vector<std::wstring> locales = EveryLocale();
    ASSERT_GT(locales.size(), 100u);
    std::vector<Finding> findings;
    std::vector<Finding> currency_forms;
    std::size_t texts = 0;
    for (const std::wstring& name : locales) {
        // The program's name for the invariant locale is "C"; "" is the user's.
        const std::string locale = name.empty() ? "C" : Utf8(name);
        const NumberConventions conventions = ConventionsOfLocale(locale);
        const LocaleFormats formats(name.c_str());
        for (const std::string& value : AmountsWithDecimals(formats.NumberDigits())) {
            ReadBack(locale, value, formats.Number(value), conventions, findings);
            ++texts;
        }
        for (const std::string& value : AmountsWithDecimals(formats.CurrencyDigits())) {
            const std::string text = formats.Currency(value);
            ReadBack(locale, value, text, conventions, findings);
            ++texts;
            // The program writes amounts as Windows does, except that a zero never has a sign
            // (Windows writes "-0" as "-$0").
            const std::string own = CurrencyText(CValue(value), conventions);
            if (own != text && CValue(value) != 0)
                currency_forms.push_back({locale, value, text, "written \"" + own + "\""});
        }
    }
    RecordProperty("locales", static_cast<int>(locales.size()));
    RecordProperty("texts", static_cast<int>(texts));
    std::printf("%zu locales, %zu texts read back\n", locales.size(), texts);
    EXPECT_TRUE(findings.empty()) << findings.size() << " texts not read back:\n"
                                  << Describe(findings);
    EXPECT_TRUE(currency_forms.empty()) << currency_forms.size() << " amounts written otherwise:\n"
                                        << Describe(currency_forms);
}

} // namespace
} // namespace tarvo
