/*
 * Checks that ConventionsOfLocale reads number and currency conventions from installed POSIX
 * locales, fills in what the "C" locale leaves unset, and throws LocaleUnavailable for a name that
 * is not installed. It also checks that an empty name takes each category from the environment and
 * that no call changes the process's global locale. ScopedEnvironment clears the four locale
 * variables and sets only the ones given, so each block sees just its own settings; its destructor
 * puts the old values back. ReadsTheNamedLocale expects every locale in kLocales to be installed.
 */
#include "runtime/number_conventions.h"

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "runtime/runtime_error.h"

namespace tarvo {
namespace {

// Expected values for one locale, compared as strings; currency_decimals counts an amount's
// fraction digits, e.g. 0 for JPY and 3 for KWD.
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
        // Names the locale in any failure message, since every locale shares one loop.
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
    const NumberConventions c = ConventionsOfLocale("C");
    EXPECT_EQ(c.decimal_separator, ".");
    // "C" has no grouping separator, and it stays empty; the sign and the currency's decimals,
    // which "C" leaves unset, are filled with "-" and 2.
    EXPECT_EQ(c.grouping_separator, "");
    EXPECT_EQ(c.negative_sign, "-");
    EXPECT_EQ(c.currency_decimals, 2);
}

TEST(ConventionsOfLocale, RefusesALocaleThatIsNotInstalled)
{
    // Stays empty if the call returns normally, so the expectation below fails rather than passing
    // silently; any other exception type escapes and fails the test.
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
        // All four are unset first, so an LC_ALL inherited from the shell cannot override the
        // settings a block asks for.
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LANG"}) {
            const char* old = std::getenv(name);
            // nullopt tells an unset variable apart from one set to an empty string, so the
            // destructor can unset it rather than set it to "".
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
    // Each locale variable's name and its value before construction, restored in this order by the
    // destructor.
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST(ConventionsOfLocale, EmptyNameReadsTheEnvironmentPerCategory)
{
    {
        ScopedEnvironment environment{{"LANG", "de_DE.UTF-8"}};
        EXPECT_EQ(ConventionsOfLocale("").decimal_separator, ",");
    }
    {
        // LC_MONETARY overrides LANG for currency only: the decimal separator still comes from
        // en_US, while the currency's decimals, 0, come from ja_JP.
        ScopedEnvironment environment{{"LANG", "en_US.UTF-8"}, {"LC_MONETARY", "ja_JP.UTF-8"}};
        const NumberConventions c = ConventionsOfLocale("");
        EXPECT_EQ(c.decimal_separator, ".");
        EXPECT_EQ(c.currency_decimals, 0);
    }
    {
        // LC_ALL outranks LC_NUMERIC, so fr_FR's "," wins over en_US's ".".
        ScopedEnvironment environment{{"LC_ALL", "fr_FR.UTF-8"}, {"LC_NUMERIC", "en_US.UTF-8"}};
        EXPECT_EQ(ConventionsOfLocale("").decimal_separator, ",");
    }
    {
        // A desktop whose LANG names a locale that is not installed still runs, in "C".
        ScopedEnvironment environment{{"LANG", "xx_YY.UTF-8"}};
        // Unlike an explicit uninstalled name, which throws, an empty name whose environment names
        // a missing locale falls back to "C".
        EXPECT_EQ(ConventionsOfLocale("").decimal_separator, ".");
    }
}

TEST(ConventionsOfLocale, LeavesTheGlobalLocaleAlone)
{
    // Copied into a string because a later setlocale call may overwrite the buffer the returned
    // pointer refers to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    ConventionsOfLocale("de_DE.UTF-8");
    {
        ScopedEnvironment environment{{"LANG", "fr_FR.UTF-8"}};
        ConventionsOfLocale("");
    }
    EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

} // namespace
} // namespace tarvo
