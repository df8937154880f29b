#include "runtime/number_conventions.h"

#include <windows.h>

#include <climits>
#include <optional>
#include <string>

#include "runtime/runtime_error.h"
#include "runtime/windows_text.h"

namespace tarvo {
namespace {

// The Windows name of a locale given in either platform's form: "de-DE" stays, "de_DE",
// "de_DE.UTF-8" and "de_DE@euro" become "de-DE"; "C" and "POSIX" name the invariant locale.
// None for a name that is no UTF-8 text or names no locale.
std::optional<std::wstring> WindowsLocaleName(const std::string& name)
{
    std::string windows = name.substr(0, name.find_first_of(".@"));
    if (windows == "C" || windows == "POSIX")
        return std::wstring(LOCALE_NAME_INVARIANT);
    if (windows.empty())
        return std::nullopt;
    for (char& c : windows) {
        if (c == '_')
            c = '-';
    }
    std::optional<std::wstring> wide = WideIfValid(windows);
    if (!wide || wide->size() >= LOCALE_NAME_MAX_LENGTH || !IsValidLocaleName(wide->c_str()))
        return std::nullopt;
    return wide;
}

// One text item of the locale, UTF-8; empty where the locale has none.
std::string Text(const wchar_t* locale, LCTYPE item)
{
    const int length = GetLocaleInfoEx(locale, item, nullptr, 0);
    if (length <= 1)
        return {};
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    const int written = GetLocaleInfoEx(locale, item, text.data(), length);
    text.resize(written > 0 ? static_cast<std::size_t>(written - 1) : 0);
    return Utf8(text);
}

// One numeric item of the locale, or fallback where the locale gives none.
int Number(const wchar_t* locale, LCTYPE item, int fallback)
{
    DWORD value = 0;
    const int written =
        GetLocaleInfoEx(locale, item | LOCALE_RETURN_NUMBER, reinterpret_cast<LPWSTR>(&value),
                        sizeof value / sizeof(wchar_t));
    return written > 0 && value <= INT_MAX ? static_cast<int>(value) : fallback;
}

// Windows' grouping ("3;0", "3;2;0", "3") in localeconv form. A final 0 makes the size before it
// repeat, which is localeconv's plain end; without it grouping stops after the sizes listed,
// which localeconv marks with CHAR_MAX. "0" alone means no grouping, a first size of CHAR_MAX:
// an empty form would make a currency grouping of "0" that of the numbers.
std::string GroupingOf(const std::string& windows)
{
    std::string form;
    bool repeats = false;
    std::size_t position = 0;
    while (position < windows.size()) {
        int size = 0;
        bool digits = false;
        while (position < windows.size() && windows[position] >= '0' && windows[position] <= '9') {
            size = size * 10 + (windows[position] - '0');
            digits = true;
            if (size > 99)
                return form; // no locale groups that many digits; keep what came before
            ++position;
        }
        if (!digits)
            break;
        if (size == 0) {
            if (form.empty())
                return std::string(1, static_cast<char>(CHAR_MAX));
            repeats = true;
            break;
        }
        form.push_back(static_cast<char>(size));
        if (position < windows.size() && windows[position] == ';')
            ++position;
        else
            break;
    }
    if (!form.empty() && !repeats)
        form.push_back(static_cast<char>(CHAR_MAX));
    return form;
}

// LOCALE_ICURRENCY, the positive currency format: 0 "$1.1", 1 "1.1$", 2 "$ 1.1", 3 "1.1 $".
// Windows shows no sign on a positive amount.
MoneyLayout PositiveLayout(int format)
{
    MoneyLayout layout;
    layout.symbol_precedes = format == 0 || format == 2;
    layout.separated_by_space = format == 2 || format == 3 ? 1 : 0;
    layout.sign_position = 0;
    return layout;
}

// LOCALE_INEGCURR, the sixteen negative currency formats, in localeconv's terms.
MoneyLayout NegativeLayout(int format)
{
    struct Entry {
        bool symbol_precedes;
        int separated_by_space;
        int sign_position;
    };
    // clang-format off
    static constexpr Entry kFormats[] = {
        {true,  0, 0},  //  0 ($1.1)
        {true,  0, 1},  //  1 -$1.1
        {true,  0, 4},  //  2 $-1.1
        {true,  0, 2},  //  3 $1.1-
        {false, 0, 0},  //  4 (1.1$)
        {false, 0, 1},  //  5 -1.1$
        {false, 0, 3},  //  6 1.1-$
        {false, 0, 2},  //  7 1.1$-
        {false, 1, 1},  //  8 -1.1 $
        {true,  1, 1},  //  9 -$ 1.1
        {false, 1, 2},  // 10 1.1 $-
        {true,  1, 2},  // 11 $ 1.1-
        {true,  2, 4},  // 12 $ -1.1
        {false, 2, 3},  // 13 1.1- $
        {true,  1, 0},  // 14 ($ 1.1)
        {false, 1, 0},  // 15 (1.1 $)
    };
    // clang-format on
    const Entry& entry = format >= 0 && format <= 15 ? kFormats[format] : kFormats[1];
    return {entry.symbol_precedes, entry.separated_by_space, entry.sign_position};
}

} // namespace

NumberConventions ConventionsOfLocale(const std::string& locale_name)
{
    // LOCALE_NAME_USER_DEFAULT (null) is the user's regional settings, with what the user
    // changed in the control panel.
    std::optional<std::wstring> name;
    const wchar_t* locale = LOCALE_NAME_USER_DEFAULT;
    if (!locale_name.empty()) {
        name = WindowsLocaleName(locale_name);
        if (!name) {
            throw RuntimeError(ErrorKind::LocaleUnavailable,
                               "the locale \"" + locale_name + "\" is not known to Windows");
        }
        locale = name->c_str();
    }

    NumberConventions conventions;
    conventions.decimal_separator = Text(locale, LOCALE_SDECIMAL);
    if (conventions.decimal_separator.empty())
        conventions.decimal_separator = ".";
    conventions.grouping_separator = Text(locale, LOCALE_STHOUSAND);
    conventions.grouping = GroupingOf(Text(locale, LOCALE_SGROUPING));
    conventions.currency_decimal_separator = Text(locale, LOCALE_SMONDECIMALSEP);
    conventions.currency_grouping_separator = Text(locale, LOCALE_SMONTHOUSANDSEP);
    conventions.currency_grouping = GroupingOf(Text(locale, LOCALE_SMONGROUPING));
    conventions.currency_symbol = Text(locale, LOCALE_SCURRENCY);
    conventions.international_currency_code = Text(locale, LOCALE_SINTLSYMBOL);
    conventions.positive_sign = Text(locale, LOCALE_SPOSITIVESIGN);
    conventions.negative_sign = Text(locale, LOCALE_SNEGATIVESIGN);
    if (conventions.negative_sign.empty())
        conventions.negative_sign = "-";
    conventions.currency_decimals = Number(locale, LOCALE_ICURRDIGITS, 2);
    conventions.positive_money = PositiveLayout(Number(locale, LOCALE_ICURRENCY, 0));
    conventions.negative_money = NegativeLayout(Number(locale, LOCALE_INEGCURR, 1));
    return conventions;
}

} // namespace tarvo
