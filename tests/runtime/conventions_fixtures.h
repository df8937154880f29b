#pragma once
// Conventions built by hand, so that a hard-coded ".", "," or two decimals fails somewhere.

#include "runtime/number_conventions.h"

namespace tarvo::testing {

inline NumberConventions UsConventions()
{
    NumberConventions us;
    us.decimal_separator = ".";
    us.grouping_separator = ",";
    us.grouping = "\3";
    us.currency_decimal_separator = ".";
    us.currency_grouping_separator = ",";
    us.currency_grouping = "\3";
    us.currency_symbol = "$";
    us.international_currency_code = "USD";
    us.negative_sign = "-";
    us.currency_decimals = 2;
    return us;
}

// Comma decimals, dot grouping, the symbol after the amount with a space.
inline NumberConventions GermanConventions()
{
    NumberConventions german = UsConventions();
    german.decimal_separator = ",";
    german.grouping_separator = ".";
    german.currency_decimal_separator = ",";
    german.currency_grouping_separator = ".";
    german.currency_symbol = "€";
    german.international_currency_code = "EUR";
    german.positive_money = {false, 1, 1};
    german.negative_money = {false, 1, 1};
    return german;
}

// Separators no real locale uses, and three currency decimals.
inline NumberConventions OddConventions()
{
    NumberConventions odd = UsConventions();
    odd.decimal_separator = "?";
    odd.grouping_separator = "~";
    odd.currency_decimal_separator = "?";
    odd.currency_grouping_separator = "~";
    odd.currency_symbol = "¤";
    odd.international_currency_code = "XXX";
    odd.currency_decimals = 3;
    return odd;
}

// A currency without decimals, negatives in parentheses.
inline NumberConventions WholeUnitConventions()
{
    NumberConventions whole = UsConventions();
    whole.currency_symbol = "¥";
    whole.international_currency_code = "JPY";
    whole.currency_decimals = 0;
    whole.negative_money = {true, 0, 0};
    return whole;
}

} // namespace tarvo::testing
