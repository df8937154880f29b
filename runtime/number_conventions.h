#pragma once
// The number and currency conventions of one locale, as a plain value. Read from the platform's
// locale data (a POSIX locale, or Windows' regional settings) and handed to every conversion;
// nothing here touches the process's global locale.

#include <string>

namespace tarvo {

// Where the sign and the currency symbol stand in an amount, in the terms of POSIX localeconv.
struct MoneyLayout {
    bool symbol_precedes = true; // p_cs_precedes / n_cs_precedes
    int separated_by_space = 0;  // p_sep_by_space / n_sep_by_space: 0, 1 or 2
    int sign_position = 1;       // p_sign_posn / n_sign_posn: 0 parentheses around a negative
                                 // amount and no sign on a positive one, 1 before all, 2 after
                                 // all, 3 before the symbol, 4 after the symbol

    friend bool operator==(const MoneyLayout&, const MoneyLayout&) = default;
};

struct NumberConventions {
    // LC_NUMERIC. grouping is in localeconv form: each byte a group size counted from the
    // decimal separator, the last size repeating; a byte of CHAR_MAX (or <= 0) ends grouping.
    std::string decimal_separator = ".";
    std::string grouping_separator;
    std::string grouping;

    // LC_MONETARY. Empty separators fall back to the LC_NUMERIC ones, and so does an empty
    // currency_grouping: amounts are then grouped as numbers are. Amounts not grouped at all
    // have a currency_grouping whose first size is CHAR_MAX ("\x7f"), which ends grouping
    // before the first group.
    std::string currency_decimal_separator;
    std::string currency_grouping_separator;
    std::string currency_grouping;
    std::string currency_symbol;             // "$", "€", "kr."
    std::string international_currency_code; // "USD", "EUR": int_curr_symbol without its separator
    std::string positive_sign;               // usually empty
    std::string negative_sign = "-";
    int currency_decimals = 2; // frac_digits
    MoneyLayout positive_money;
    MoneyLayout negative_money;

    friend bool operator==(const NumberConventions&, const NumberConventions&) = default;
};

// The conventions of the user's locale (an empty name) or of a named one.
// On POSIX systems: a locale such as "de_DE.UTF-8"; the empty name is the environment's locale as
// LC_ALL, LC_NUMERIC, LC_MONETARY and LANG select it, and where the environment names a locale
// that is not installed, that part falls back to "C", as a C program's setlocale would. Values the
// locale leaves unspecified (the C locale's) become two currency decimals, "." and "-", no
// grouping.
// On Windows: the regional settings; the empty name is the user's own, with what the user changed
// in the control panel. A Windows name ("de-DE") or a POSIX one ("de_DE", "de_DE.UTF-8") names a
// locale; "C" and "POSIX" name the invariant one. Windows never shows a sign on a positive amount,
// so its positive layout has sign_position 0.
// Throws RuntimeError (LocaleUnavailable) for a named locale the platform does not have.
NumberConventions ConventionsOfLocale(const std::string& locale_name);

} // namespace tarvo
