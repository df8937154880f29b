#pragma once
// Windows' own number and currency formatting, for the Windows tests: a locale's values read
// with GetLocaleInfoEx and written with GetNumberFormatEx and GetCurrencyFormatEx, an oracle
// independent of the program's reader. The formats are given explicitly, built from the locale's
// own values, because Wine's default formats group only the first group ("1234.567,89").

#include <windows.h>

#include <string>
#include <vector>

#include "runtime/windows_text.h"

namespace tarvo::test {

// A text value of a locale (null: the user's), as GetLocaleInfoEx gives it.
inline std::wstring LocaleText(const wchar_t* locale, LCTYPE item)
{
    wchar_t buffer[128] = {};
    const int written = GetLocaleInfoEx(locale, item, buffer, 128);
    return written > 0 ? std::wstring(buffer, static_cast<std::size_t>(written - 1))
                       : std::wstring();
}

inline UINT LocaleNumber(const wchar_t* locale, LCTYPE item)
{
    DWORD value = 0;
    GetLocaleInfoEx(locale, item | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&value),
                    sizeof value / sizeof(wchar_t));
    return value;
}

// LOCALE_SGROUPING's form ("3;2;0": 3, then 2 repeating) in NUMBERFMT's (32): there a final
// size repeats unless a 0 follows it, the other way round.
inline UINT FormatGrouping(const std::wstring& grouping)
{
    std::vector<UINT> sizes;
    for (wchar_t c : grouping) {
        if (c >= L'0' && c <= L'9')
            sizes.push_back(static_cast<UINT>(c - L'0'));
    }
    if (!sizes.empty() && sizes.back() == 0)
        sizes.pop_back();
    else
        sizes.push_back(0);
    UINT value = 0;
    for (UINT size : sizes)
        value = value * 10 + size;
    return value;
}

// The grouping forms a user can choose in the control panel (LOCALE_SGROUPING and
// LOCALE_SMONGROUPING), each with the localeconv form the program's conventions hold for it.
struct UserGrouping {
    const wchar_t* windows;
    const char* localeconv;
};
// clang-format off
inline const UserGrouping kUserGroupings[] = {
    {L"0",     "\x7f"},   // none
    {L"3",     "\3\x7f"}, // one group of three, then none
    {L"3;0",   "\3"},     // threes
    {L"3;2;0", "\3\2"},   // three, then twos (India's lakhs)
    {L"2;0",   "\2"},     // twos
    {L"4;0",   "\4"},     // fours
};
// clang-format on

// A locale's number or currency format with every value spelled out, and its texts kept alive.
class LocaleFormats {
public:
    explicit LocaleFormats(const wchar_t* locale)
        : m_locale(locale), m_decimal(LocaleText(locale, LOCALE_SDECIMAL)),
          m_thousand(LocaleText(locale, LOCALE_STHOUSAND)),
          m_money_decimal(LocaleText(locale, LOCALE_SMONDECIMALSEP)),
          m_money_thousand(LocaleText(locale, LOCALE_SMONTHOUSANDSEP)),
          m_symbol(LocaleText(locale, LOCALE_SCURRENCY))
    {
        m_number.NumDigits = LocaleNumber(locale, LOCALE_IDIGITS);
        m_number.LeadingZero = LocaleNumber(locale, LOCALE_ILZERO);
        m_number.Grouping = FormatGrouping(LocaleText(locale, LOCALE_SGROUPING));
        m_number.lpDecimalSep = m_decimal.data();
        m_number.lpThousandSep = m_thousand.data();
        m_number.NegativeOrder = LocaleNumber(locale, LOCALE_INEGNUMBER);

        m_currency.NumDigits = LocaleNumber(locale, LOCALE_ICURRDIGITS);
        m_currency.LeadingZero = m_number.LeadingZero;
        m_currency.Grouping = FormatGrouping(LocaleText(locale, LOCALE_SMONGROUPING));
        m_currency.lpDecimalSep = m_money_decimal.data();
        m_currency.lpThousandSep = m_money_thousand.data();
        m_currency.NegativeOrder = LocaleNumber(locale, LOCALE_INEGCURR);
        m_currency.PositiveOrder = LocaleNumber(locale, LOCALE_ICURRENCY);
        m_currency.lpCurrencySymbol = m_symbol.data();
    }
    LocaleFormats(const LocaleFormats&) = delete;
    LocaleFormats& operator=(const LocaleFormats&) = delete;

    // Writes numbers and amounts grouped by these forms of LOCALE_SGROUPING's ("3;2;0"), as a
    // user who chose them would see them, in place of the locale's own.
    void Regroup(const std::wstring& numbers, const std::wstring& amounts)
    {
        m_number.Grouping = FormatGrouping(numbers);
        m_currency.Grouping = FormatGrouping(amounts);
    }

    UINT NumberDigits() const { return m_number.NumDigits; }
    UINT CurrencyDigits() const { return m_currency.NumDigits; }

    // The value (C form: "-1234.5") as the locale writes a number, UTF-8; empty on failure.
    std::string Number(const std::string& value) const
    {
        wchar_t buffer[256] = {};
        const int written =
            GetNumberFormatEx(m_locale, 0, Wide(value).c_str(), &m_number, buffer, 256);
        return written > 0 ? Utf8(std::wstring(buffer, static_cast<std::size_t>(written - 1)))
                           : std::string();
    }

    // The value as the locale writes an amount of money, UTF-8; empty on failure.
    std::string Currency(const std::string& value) const
    {
        wchar_t buffer[256] = {};
        const int written =
            GetCurrencyFormatEx(m_locale, 0, Wide(value).c_str(), &m_currency, buffer, 256);
        return written > 0 ? Utf8(std::wstring(buffer, static_cast<std::size_t>(written - 1)))
                           : std::string();
    }

private:
    const wchar_t* m_locale;
    std::wstring m_decimal, m_thousand, m_money_decimal, m_money_thousand, m_symbol;
    NUMBERFMTW m_number{};
    CURRENCYFMTW m_currency{};
};

} // namespace tarvo::test
