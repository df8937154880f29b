// The user's own regional settings, changed as the control panel changes them: SetLocaleInfo
// writes them under HKCU\Control Panel\International, and the program reads them through the
// empty locale name. Each test restores what it changed. They change what every program of the
// Wine prefix sees, so ctest runs them alone.

#include <windows.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calculation/payment.h"
#include "runtime/number_conventions.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "tests/support/reads.h"
#include "tests/support/windows_locale.h"

namespace tarvo {
namespace {

using test::ExpectReads;
using test::kUserGroupings;
using test::LocaleFormats;
using test::LocaleText;
using test::ReadFailure;
using test::UserGrouping;

class UserSettings : public ::testing::Test {
protected:
    // Changes one of the user's settings until the end of the test.
    void Set(LCTYPE item, const std::wstring& value)
    {
        m_saved.try_emplace(item, LocaleText(LOCALE_NAME_USER_DEFAULT, item)); // the first value
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, item, value.c_str()))
            << "SetLocaleInfoW " << item << " failed: " << GetLastError();
    }

    void TearDown() override
    {
        for (const auto& [item, value] : m_saved)
            SetLocaleInfoW(LOCALE_USER_DEFAULT, item, value.c_str());
    }

private:
    std::map<LCTYPE, std::wstring> m_saved;
};

// The value under HKCU\Control Panel\International.
std::wstring International(const wchar_t* name)
{
    wchar_t value[64] = {};
    DWORD size = sizeof value;
    if (RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", name, RRF_RT_REG_SZ,
                     nullptr, value, &size) != ERROR_SUCCESS)
        return L"(none)";
    return value;
}

constexpr const char* kChildVariable = "TARVO_USER_DECIMAL_SEPARATOR";

TEST_F(UserSettings, FollowsAChangedDecimalSeparator)
{
    Set(LOCALE_SDECIMAL, L"#");
    EXPECT_EQ(International(L"sDecimal"), L"#");
    const NumberConventions conventions = ConventionsOfLocale("");
    EXPECT_EQ(conventions.decimal_separator, "#");
    ExpectReads({"changed separator", "1,234#5", 1234.5}, conventions);
    EXPECT_EQ(ReadFailure("1234.5", conventions), ErrorKind::NotANumber);

    // A program started after the change reads it too: this test program again, in a process of
    // its own, running only the check below.
    wchar_t program[MAX_PATH] = {};
    ASSERT_GT(GetModuleFileNameW(nullptr, program, MAX_PATH), 0u);
    std::wstring command = L"\"" + std::wstring(program) +
                           L"\" --gtest_filter=UserSettingsChild.SeesTheDecimalSeparator";
    ASSERT_TRUE(SetEnvironmentVariableA(kChildVariable, "#"));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0,
                                        nullptr, nullptr, &startup, &process);
    SetEnvironmentVariableA(kChildVariable, nullptr);
    ASSERT_TRUE(started);
    WaitForSingleObject(process.hProcess, 60'000);
    DWORD exit_code = 1;
    GetExitCodeProcess(process.hProcess, &exit_code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(exit_code, 0u) << "the new process did not see the changed separator";
}

// Runs only as the new process of the test above.
TEST(UserSettingsChild, SeesTheDecimalSeparator)
{
    const char* expected = std::getenv(kChildVariable);
    if (expected == nullptr)
        GTEST_SKIP() << "started by FollowsAChangedDecimalSeparator only";
    EXPECT_EQ(ConventionsOfLocale("").decimal_separator, expected);
}

struct GroupingCase {
    const wchar_t* windows;
    const char* localeconv;
    const char* reads;   // a text in that grouping
    const char* refused; // a text outside it
};

TEST_F(UserSettings, TakesEveryGroupingForm)
{
    Set(LOCALE_SDECIMAL, L".");
    Set(LOCALE_STHOUSAND, L",");
    // clang-format off
    const GroupingCase cases[] = {
        //  Windows   localeconv  reads            refused
        {L"3;0",   "\3",       "1,234,567",     "12,34,567"},   // 3 repeating
        {L"3;2;0", "\3\2",     "12,34,567",     "1,234,567"},   // 3, then 2 repeating
        {L"3",     "\3\x7f",   "1234,567",      "1,234,567"},   // one group of 3, no more
        {L"3;2",   "\3\2\x7f", "12345,67,890",  "1,23,45,67,890"},
        {L"0",     "\x7f",     "1234567",       "1,234"},       // no grouping
    };
    // clang-format on
    for (const GroupingCase& c : cases) {
        SCOPED_TRACE(Utf8(c.windows));
        // Numbers and amounts alike: a group may stand where either grouping puts it.
        Set(LOCALE_SGROUPING, c.windows);
        Set(LOCALE_SMONGROUPING, c.windows);
        const NumberConventions conventions = ConventionsOfLocale("");
        EXPECT_EQ(conventions.grouping, c.localeconv);
        EXPECT_EQ(conventions.currency_grouping, c.localeconv);
        EXPECT_NO_THROW(TextToNumber(c.reads, conventions)) << c.reads;
        EXPECT_EQ(ReadFailure(c.refused, conventions), ErrorKind::NotANumber) << c.refused;
        // Windows' own text of a long number reads back.
        const LocaleFormats formats(LOCALE_NAME_USER_DEFAULT);
        ExpectReads({"Windows' text", formats.Number("1234567890.25").c_str(), 1234567890.25},
                    conventions);
    }
}

struct CurrencyGroupingCase {
    const wchar_t* numbers;
    const wchar_t* amounts;
    const char* amount; // 1234567.891 as an amount
};

// The numbers' and the amounts' groupings set apart, each pair written by Windows and read back,
// and each amount written as Windows writes it. A currency grouping of "0" with numbers grouped
// became an empty currency grouping, taken for "as the numbers": amounts were written
// "$1,234,567.89" where Windows writes "$1234567.89".
TEST_F(UserSettings, GroupsAmountsAndNumbersEachByTheirOwnGrouping)
{
    Set(LOCALE_SDECIMAL, L".");
    Set(LOCALE_STHOUSAND, L",");
    Set(LOCALE_SMONDECIMALSEP, L".");
    Set(LOCALE_SMONTHOUSANDSEP, L",");
    Set(LOCALE_SCURRENCY, L"$");
    Set(LOCALE_ICURRDIGITS, L"2");
    Set(LOCALE_ICURRENCY, L"0");
    Set(LOCALE_INEGCURR, L"1");
    // clang-format off
    const CurrencyGroupingCase named[] = {
        //  numbers   amounts    amount
        {L"3;0",   L"0",      "$1234567.89"},    // amounts not grouped, numbers in threes
        {L"0",     L"3;0",    "$1,234,567.89"},
        {L"3;0",   L"3;2;0",  "$12,34,567.89"},
        {L"3;2;0", L"3",      "$1234,567.89"},
    };
    // clang-format on
    for (const CurrencyGroupingCase& c : named) {
        SCOPED_TRACE("numbers " + Utf8(c.numbers) + ", amounts " + Utf8(c.amounts));
        Set(LOCALE_SGROUPING, c.numbers);
        Set(LOCALE_SMONGROUPING, c.amounts);
        const NumberConventions conventions = ConventionsOfLocale("");
        EXPECT_EQ(CurrencyText(1234567.891, conventions), c.amount);
        ExpectReads({"the amount", c.amount, 1234567.89}, conventions);
    }

    for (const UserGrouping& numbers : kUserGroupings) {
        for (const UserGrouping& amounts : kUserGroupings) {
            SCOPED_TRACE("numbers " + Utf8(numbers.windows) + ", amounts " + Utf8(amounts.windows));
            Set(LOCALE_SGROUPING, numbers.windows);
            Set(LOCALE_SMONGROUPING, amounts.windows);
            const NumberConventions conventions = ConventionsOfLocale("");
            EXPECT_EQ(conventions.grouping, numbers.localeconv);
            EXPECT_EQ(conventions.currency_grouping, amounts.localeconv);
            const LocaleFormats formats(LOCALE_NAME_USER_DEFAULT);
            for (const char* value : {"1234567890.25", "-1234567890.25", "12345.5", "0.75"}) {
                const double number = std::strtod(value, nullptr);
                ExpectReads({"Windows' number", formats.Number(value).c_str(), number},
                            conventions);
                const std::string amount = formats.Currency(value);
                ExpectReads({"Windows' amount", amount.c_str(), number}, conventions);
                EXPECT_EQ(CurrencyText(number, conventions), amount);
            }
        }
    }
}

// Every positive and negative currency layout, with a sign that is "-" or not, written as
// Windows writes it and read back.
TEST_F(UserSettings, WritesAndReadsEveryCurrencyLayout)
{
    Set(LOCALE_SCURRENCY, L"€");
    Set(LOCALE_ICURRDIGITS, L"2");
    for (const wchar_t* sign : {L"-", L"\u2212", L"\u200E-"}) {
        Set(LOCALE_SNEGATIVESIGN, sign);
        for (int negative = 0; negative <= 15; ++negative) {
            Set(LOCALE_INEGCURR, std::to_wstring(negative));
            for (int positive = 0; positive <= 3; ++positive) {
                Set(LOCALE_ICURRENCY, std::to_wstring(positive));
                SCOPED_TRACE("sign " + Utf8(sign) + ", negative layout " +
                             std::to_string(negative) + ", positive layout " +
                             std::to_string(positive));
                const NumberConventions conventions = ConventionsOfLocale("");
                const LocaleFormats formats(LOCALE_NAME_USER_DEFAULT);
                for (double value : {-1234.5, 1234.5}) {
                    const std::string windows = formats.Currency(value < 0 ? "-1234.5" : "1234.5");
                    EXPECT_EQ(CurrencyText(value, conventions), windows);
                    ExpectReads({"Windows' text", windows.c_str(), value}, conventions);
                }
            }
        }
    }
}

// Data that contradicts itself (one text for both separators, as Windows' mn-Mong-MN has) still
// reads whatever reads one way only, refuses the rest, and computes the payment.
TEST_F(UserSettings, ReadsUnambiguousTextWhereBothSeparatorsAreOne)
{
    for (LCTYPE item :
         {LOCALE_SDECIMAL, LOCALE_STHOUSAND, LOCALE_SMONDECIMALSEP, LOCALE_SMONTHOUSANDSEP})
        Set(item, L",");
    Set(LOCALE_SGROUPING, L"3;0");
    Set(LOCALE_SMONGROUPING, L"3;0");
    const NumberConventions conventions = ConventionsOfLocale("");
    ExpectReads({"fraction", "12,5", 12.5}, conventions);
    ExpectReads({"groups, then a fraction", "1,234,5", 1234.5}, conventions);
    EXPECT_EQ(ReadFailure("1,234", conventions), ErrorKind::NotANumber);
    EXPECT_EQ(MonthlyPayment({100000, 10000, 6, 30}, conventions), 539.6);
    Set(LOCALE_ICURRDIGITS, L"3");
    EXPECT_EQ(CurrencyRound(1234.5678, ConventionsOfLocale("")), 1234.568);
}

} // namespace
} // namespace tarvo
