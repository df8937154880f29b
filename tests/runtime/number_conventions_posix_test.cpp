/*
 * Checks ConventionsOfLocale and the reading and writing of numbers under locales installed for
 * the test run. The named-locale tests check a table of known separators, symbols and decimals,
 * the defaults the C locale leaves open, and refusal of a locale that is not installed.
 * ScopedEnvironment clears LC_ALL, LC_NUMERIC, LC_MONETARY and LANG for one block and sets only
 * the ones given, so the empty-name tests see each category resolved from a known environment and
 * the run's own variables come back afterwards. The last tables read texts with TextToNumber and
 * write amounts with CurrencyText under real locales.
 */
#include "runtime/number_conventions.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "tests/support/reads.h"

namespace tarvo {
namespace {

using test::ExpectReads;
using test::ReadFailure;

// One locale's expected conventions; currency_decimals is 0 for ja_JP and 3 for ar_KW, where a
// hard-coded two would fail.
struct LocaleFacts {
    const char* locale;
    const char* decimal;
    const char* grouping_separator;
    const char* currency_symbol;
    const char* code;
    int currency_decimals;
};

// clang-format off
const LocaleFacts kLocales[] = {
    //  locale          decimal  grouping     symbol    code   decimals
    {"en_US.UTF-8", ".", ",", "$", "USD", 2},
    {"de_DE.UTF-8", ",", ".", "€", "EUR", 2},
    {"fr_FR.UTF-8", ",", "\u202F", "€", "EUR", 2},
    {"da_DK.UTF-8", ",", ".", "kr.", "DKK", 2},
    {"ja_JP.UTF-8", ".", ",", "￥", "JPY", 0},
    {"ar_KW.UTF-8", ".", ",", "د.ك.", "KWD", 3},
};
// clang-format on

TEST(ConventionsOfLocale, ReadsTheNamedLocale)
{
    for (const LocaleFacts& facts : kLocales) {
        SCOPED_TRACE(facts.locale);
        const NumberConventions conventions = ConventionsOfLocale(facts.locale);
        EXPECT_EQ(conventions.decimal_separator, facts.decimal);
        EXPECT_EQ(conventions.grouping_separator, facts.grouping_separator);
        EXPECT_EQ(conventions.currency_symbol, facts.currency_symbol);
        EXPECT_EQ(conventions.international_currency_code, facts.code);
        EXPECT_EQ(conventions.currency_decimals, facts.currency_decimals);
    }
}

TEST(ConventionsOfLocale, FillsWhatTheCLocaleLeavesOpen)
{
    // In the C locale, localeconv gives an empty negative_sign and CHAR_MAX for frac_digits; the
    // test expects "-" and 2 in their place.
    const NumberConventions c = ConventionsOfLocale("C");
    EXPECT_EQ(c.decimal_separator, ".");
    EXPECT_EQ(c.grouping_separator, "");
    EXPECT_EQ(c.negative_sign, "-");
    EXPECT_EQ(c.currency_decimals, 2);
}

TEST(ConventionsOfLocale, RefusesALocaleThatIsNotInstalled)
{
    // kind stays empty if nothing is thrown, so the check fails instead of passing when the locale
    // is accepted.
    std::optional<ErrorKind> kind;
    try {
        ConventionsOfLocale("xx_YY.UTF-8");
    } catch (const RuntimeError& error) {
        kind = error.Kind();
    }
    EXPECT_EQ(kind, ErrorKind::LocaleUnavailable);
}

// Sets environment variables for one scope and restores them after.
class ScopedEnvironment {
public:
    ScopedEnvironment(std::initializer_list<std::pair<const char*, const char*>> settings)
    {
        // All four are saved and unset before any setting is applied, so a variable the test does
        // not name cannot steer the result.
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LANG"}) {
            const char* old = std::getenv(name);
            // nullopt marks a variable that was absent, so the destructor unsets it instead of
            // setting it to an empty string.
            m_saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(name);
        }
        for (const auto& [name, value] : settings)
            setenv(name, value, 1);
    }
    ~ScopedEnvironment()
    {
        for (const auto& [name, value] : m_saved) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

// POSIX resolves each category as LC_ALL, then LC_NUMERIC or LC_MONETARY, then LANG; the blocks
// check each step of that order.
TEST(ConventionsOfLocale, EmptyNameReadsTheEnvironmentPerCategory)
{
    {
        ScopedEnvironment environment{{"LANG", "de_DE.UTF-8"}};
        EXPECT_EQ(ConventionsOfLocale("").decimal_separator, ",");
    }
    {
        ScopedEnvironment environment{{"LANG", "en_US.UTF-8"}, {"LC_MONETARY", "ja_JP.UTF-8"}};
        const NumberConventions c = ConventionsOfLocale("");
        EXPECT_EQ(c.decimal_separator, ".");
        // The monetary category follows LC_MONETARY's ja_JP, 0 decimals, while the numeric one
        // stays en_US.
        EXPECT_EQ(c.currency_decimals, 0);
    }
    {
        ScopedEnvironment environment{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_NUMERIC", "en_US.UTF-8"}};
        // LC_ALL outranks LC_NUMERIC, so fr_FR's "," wins over en_US's ".".
        EXPECT_EQ(ConventionsOfLocale("").decimal_separator, ",");
    }
    {
        // A desktop whose LANG names a locale that is not installed still runs, in "C".
        ScopedEnvironment environment{{"LANG", "xx_YY.UTF-8"}};
        // Unlike a named locale, which fails with LocaleUnavailable, the empty name falls back to
        // "C" here.
        EXPECT_EQ(ConventionsOfLocale("").decimal_separator, ".");
    }
}

TEST(ConventionsOfLocale, LeavesTheGlobalLocaleAlone)
{
    // setlocale's returned string may be overwritten by a later call, so it is copied first.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ConventionsOfLocale("de_DE.UTF-8");
    {
        ScopedEnvironment environment{{"LANG", "fr_FR.UTF-8"}};
        ConventionsOfLocale("");
    }
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

struct LocaleCase {
    const char* locale;
    const char* text;
    double value;
};

// Read under locales compiled by the test run (LOCPATH), as the program reads the user's.
// clang-format off
const LocaleCase kLocaleReads[] = {
    {"de_DE.UTF-8", "1.234,5", 1234.5},
    {"de_DE.UTF-8", "-1.234,56 €", -1234.56},
    {"fr_FR.UTF-8", "1\u202F234,5", 1234.5},
    {"fr_FR.UTF-8", "1\u00A0234,5", 1234.5},
    {"fr_FR.UTF-8", "1 234,5", 1234.5},
    {"fr_FR.UTF-8", "1 234 567,89 €", 1234567.89},
    {"da_DK.UTF-8", "kr. 1.234,50", 1234.5},
    {"da_DK.UTF-8", "1.234,50 kr.", 1234.5},
    {"da_DK.UTF-8", "kr.1.234,50", 1234.5},
    {"da_DK.UTF-8", "kr. -5,25", -5.25},
    {"el_GR.UTF-8", "1.234,56EUR", 1234.56},
    {"hi_IN.UTF-8", "₹1,23,456.78", 123456.78},
    {"hi_IN.UTF-8", "1,234,567.89", 1234567.89},
    {"ar_KW.UTF-8", "د.ك. 1,234.500", 1234.5},
    {"ar_KW.UTF-8", "1,234.567 د.ك.", 1234.567},
    {"de_CH.UTF-8", "CHF 1’234.50", 1234.5},
    {"en_US.UTF-8", "($1,234.56)", -1234.56},
    {"ja_JP.UTF-8", "￥1,235", 1235},
    // Amounts not grouped, numbers in threes: groups may still stand where the numbers put them.
    {"en_ZZ.UTF-8", "$1234567.89", 1234567.89},
    {"en_ZZ.UTF-8", "$1,234,567.89", 1234567.89},
};
// clang-format on

TEST(TextToNumber, ReadsUnderInstalledLocales)
{
    for (const LocaleCase& c : kLocaleReads) {
        SCOPED_TRACE(c.locale);
        ExpectReads({c.locale, c.text, c.value}, ConventionsOfLocale(c.locale));
    }
}

TEST(TextToNumber, RefusesUnderInstalledLocales)
{
    // Under de_DE "." groups digits in threes, so "6.5" is refused instead of being read as 65 or
    // 6.5.
    EXPECT_EQ(ReadFailure("6.5", ConventionsOfLocale("de_DE.UTF-8")), ErrorKind::NotANumber);
    // en_US groups only in threes; the "12,34,567" pattern is read under hi_IN above, not here.
    EXPECT_EQ(ReadFailure("12,34,567.89", ConventionsOfLocale("en_US.UTF-8")),
              ErrorKind::NotANumber);
    // A grouping separator of a space kind stands only between digit groups.
    EXPECT_EQ(ReadFailure("12 34,5", ConventionsOfLocale("fr_FR.UTF-8")), ErrorKind::NotANumber);
}

struct CurrencyTextCase {
    const char* locale;
    double value;
    const char* text;
};

// clang-format off
const CurrencyTextCase kCurrencyTexts[] = {
    {"en_US.UTF-8", -1234.567, "-$1,234.57"},
    {"de_DE.UTF-8", 1234567.891, "1.234.567,89 €"},
    {"fr_FR.UTF-8", -1234.5, "-1\u202F234,50 €"},
    {"hi_IN.UTF-8", 1234567.891, "₹12,34,567.89"},
    {"ja_JP.UTF-8", 1234.5, "￥1,235"},
    {"ar_KW.UTF-8", -2.5, "د.ك. 2.500-"},
    // The tests' own locale: amounts not grouped (mon_grouping -1, an empty mon_grouping from
    // the C library), numbers in threes. They were written grouped as the numbers.
    {"en_ZZ.UTF-8", 1234567.891, "$1234567.89"},
    {"en_ZZ.UTF-8", -1234567.891, "-$1234567.89"},
};
// clang-format on

TEST(CurrencyText, ShowsTheLocalesCurrencyForm)
{
    for (const CurrencyTextCase& c : kCurrencyTexts) {
        SCOPED_TRACE(c.locale);
        // Amounts are rounded to the locale's currency decimals: -1234.567 gives "-$1,234.57", and
        // under ja_JP's 0 decimals 1234.5 gives "￥1,235".
        EXPECT_EQ(CurrencyText(c.value, ConventionsOfLocale(c.locale)), c.text);
    }
}

} // namespace
} // namespace tarvo
