#include "runtime/number_conventions.h"

#include <windows.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "tests/support/conventions.h"
#include "tests/support/reads.h"
#include "tests/support/windows_locale.h"

namespace tarvo {
namespace {

using test::ExpectReads;
using test::kUserGroupings;
using test::LocaleFormats;
using test::ReadFailure;
using test::UserGrouping;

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
    // The lilangeni's symbol is "E": NumberText's exponent forms were refused, their "E" taken
    // for the symbol.
    {"en-SZ", "exponent with fraction",                  "1.5E+20",              1.5e20},
    {"en-SZ", "small exponent",                          "1E-05",                1e-5},
    {"en-SZ", "exponent from 1E+15",                     "1E+15",                1e15},
    {"en-SZ", "exponent 16",                             "1E+16",                1e16},
    {"en-SZ", "fifteen digits and an exponent",          "1.23456789012346E+17", 1.23456789012346e17},
    {"en-SZ", "negative with a negative exponent",       "-2.5E-07",             -2.5e-7},
    {"ss-SZ", "exponent with fraction",                  "1,5E+20",              1.5e20},
    {"ss-SZ", "small exponent",                          "1E-05",                1e-5},
    {"ss-SZ", "exponent from 1E+15",                     "1E+15",                1e15},
    {"ss-SZ", "exponent 16",                             "1E+16",                1e16},
    {"ss-SZ", "fifteen digits and an exponent",          "1,23456789012346E+17", 1.23456789012346e17},
    {"ss-SZ", "negative with a negative exponent",       "-2,5E-07",             -2.5e-7},
    {"en-SZ", "symbol before, parentheses",              "(E1,234.56)",          -1234.56},
    {"en-SZ", "symbol after, touching",                  "1,234.56E",            1234.56},
    {"ss-SZ", "symbol before, sign",                     "-E1\u00A0234,56",      -1234.56},
    {"ar-EG", "symbol that begins with E, after",        "1,234.56E£",           1234.56},
    {"ar-EG", "exponent, then that symbol",              "1.5E+20E£",            1.5e20},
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

// The value of a text in C form; not a number where it is none or beyond the double range, so
// that no comparison with it holds.
double CValue(const std::string& text)
{
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::numeric_limits<double>::quiet_NaN();
    return value;
}

// One text the program could not read back to the value Windows wrote, or wrote differently.
struct Finding {
    std::string locale;
    std::string value;
    std::string text;
    std::string problem;
};

std::string Describe(const std::vector<Finding>& findings)
{
    std::string report;
    for (std::size_t i = 0; i < findings.size() && i < 40; ++i) {
        const Finding& f = findings[i];
        report += f.locale + " " + f.value + ": \"" + f.text + "\" " + f.problem + "\n";
    }
    return report;
}

// Values whose texts the program writes itself (NumberText, and SignedNumberText in the results
// list), each of at most 15 significant digits, so that its text reads back as exactly the value
// (the largest double has none: 1.79769313486232E+308 is beyond it).
// clang-format off
const char* const kOwnValues[] = {
    "1234.5", "539.6", "0.5", "2.675",                                 // plain
    "1234567.25", "123456789012345",                                   // long enough to group
    "1.5e20", "1e15", "1e16", "1.23456789012346e17", "1e-5",           // exponent
    "-53.31", "-1234567.25", "-2.5e-7", "-1.5e20",                     // negative
    "4.94065645841247e-324", "2.2250738585072e-308",                   // tiny
    "1.79769313486231e308", "1e300",                                   // huge, below the largest
};
// clang-format on

// The texts read back in every locale, with what went wrong.
class LocaleWalk {
public:
    // Where a locale's data gives one text for both separators, a text that reads either way
    // ("2,675": 2675 or 2.675) is refused, never guessed. Such a refusal is a finding in the
    // texts Windows writes with the locale's own groupings, which are never ambiguous; elsewhere
    // it is counted.
    enum class Refusal { Finding, Counted };

    // Windows' texts of numbers and amounts read back, and the program's amounts written as
    // Windows writes them, under these conventions.
    void ReadWindowsTexts(const std::string& locale, const NumberConventions& conventions,
                          const LocaleFormats& formats, Refusal refusal)
    {
        for (const std::string& value : AmountsWithDecimals(formats.NumberDigits()))
            ReadBack(locale, value, formats.Number(value), conventions, refusal);
        for (const std::string& value : AmountsWithDecimals(formats.CurrencyDigits())) {
            const std::string text = formats.Currency(value);
            ReadBack(locale, value, text, conventions, refusal);
            // The program writes amounts as Windows does, except that a zero never has a sign
            // (Windows writes "-0" as "-$0").
            const std::string own = CurrencyText(CValue(value), conventions);
            ++m_amounts;
            if (own != text && CValue(value) != 0)
                m_currency_forms.push_back({locale, value, text, "written \"" + own + "\""});
        }
    }

    // The program's own texts read back: NumberText's in every locale. SignedNumberText writes
    // "." whatever the locale: where that is the locale's decimal separator its texts read back;
    // elsewhere they are no texts of the locale and are refused (" 53.31" under de-DE), or, where
    // "." groups, read as the whole number they are there (" 2.675": 2675, as "2.675" typed
    // under de-DE is).
    void ReadOwnTexts(const std::string& locale, const NumberConventions& conventions)
    {
        for (const char* value : kOwnValues) {
            ReadBack(locale, value, NumberText(CValue(value), conventions), conventions,
                     Refusal::Counted);
            const std::string signed_text = SignedNumberText(CValue(value));
            if (conventions.decimal_separator == ".") {
                ReadBack(locale, value, signed_text, conventions, Refusal::Finding);
                continue;
            }
            ++m_texts;
            std::string whole = signed_text.substr(signed_text.find_first_not_of(' '));
            whole.erase(std::remove(whole.begin(), whole.end(), '.'), whole.end());
            try {
                const double read = TextToNumber(signed_text, conventions);
                if (read != CValue(value) &&
                    !(conventions.grouping_separator == "." && read == CValue(whole))) {
                    m_findings.push_back(
                        {locale, value, signed_text, "read as " + std::to_string(read)});
                }
            } catch (const RuntimeError& error) {
                if (error.Kind() != ErrorKind::NotANumber)
                    m_findings.push_back({locale, value, signed_text, error.what()});
            }
        }
    }

    std::size_t Texts() const { return m_texts; }
    std::size_t Amounts() const { return m_amounts; }
    std::size_t Ambiguous() const { return m_ambiguous; }
    const std::vector<Finding>& Findings() const { return m_findings; }
    const std::vector<Finding>& CurrencyForms() const { return m_currency_forms; }

private:
    // Reads back one text (value: what it stands for, in C form).
    void ReadBack(const std::string& locale, const std::string& value, const std::string& text,
                  const NumberConventions& conventions, Refusal refusal)
    {
        ++m_texts;
        if (text.empty()) {
            m_findings.push_back({locale, value, text, "Windows wrote nothing"});
            return;
        }
        try {
            const double read = TextToNumber(text, conventions);
            if (read != CValue(value))
                m_findings.push_back({locale, value, text, "read as " + std::to_string(read)});
        } catch (const RuntimeError& error) {
            if (refusal == Refusal::Counted && error.Kind() == ErrorKind::NotANumber &&
                test::SeparatorsAreOne(conventions))
                ++m_ambiguous;
            else
                m_findings.push_back({locale, value, text, error.what()});
        }
    }

    std::size_t m_texts = 0;
    std::size_t m_amounts = 0;
    std::size_t m_ambiguous = 0;
    std::vector<Finding> m_findings;
    std::vector<Finding> m_currency_forms;
};

// Every locale Windows knows: what Windows writes in it, with the locale's own groupings and with
// every grouping a user can choose for numbers and for amounts, and what the program writes
// itself, read back.
TEST(EveryWindowsLocale, ReadsBackTheNumbersAndAmountsWindowsWrites)
{
    const std::vector<std::wstring> locales = EveryLocale();
    ASSERT_GT(locales.size(), 100u);
    LocaleWalk walk;
    for (const std::wstring& name : locales) {
        // The program's name for the invariant locale is "C"; "" is the user's.
        const std::string locale = name.empty() ? "C" : Utf8(name);
        const NumberConventions conventions = ConventionsOfLocale(locale);
        LocaleFormats formats(name.c_str());
        walk.ReadWindowsTexts(locale, conventions, formats, LocaleWalk::Refusal::Finding);
        walk.ReadOwnTexts(locale, conventions);
        for (const UserGrouping& numbers : kUserGroupings) {
            for (const UserGrouping& amounts : kUserGroupings) {
                NumberConventions regrouped = conventions;
                regrouped.grouping = numbers.localeconv;
                regrouped.currency_grouping = amounts.localeconv;
                formats.Regroup(numbers.windows, amounts.windows);
                walk.ReadWindowsTexts(locale + " grouped " + Utf8(numbers.windows) + " / " +
                                          Utf8(amounts.windows),
                                      regrouped, formats, LocaleWalk::Refusal::Counted);
            }
        }
    }
    RecordProperty("locales", static_cast<int>(locales.size()));
    RecordProperty("texts", static_cast<int>(walk.Texts()));
    RecordProperty("amounts", static_cast<int>(walk.Amounts()));
    std::printf("%zu locales, %zu texts read back (%zu refused where one text is both "
                "separators), %zu amounts written as Windows writes them\n",
                locales.size(), walk.Texts(), walk.Ambiguous(), walk.Amounts());
    EXPECT_TRUE(walk.Findings().empty()) << walk.Findings().size() << " texts not read back:\n"
                                         << Describe(walk.Findings());
    EXPECT_TRUE(walk.CurrencyForms().empty())
        << walk.CurrencyForms().size() << " amounts written otherwise:\n"
        << Describe(walk.CurrencyForms());
}

} // namespace
} // namespace tarvo
