#pragma once
// Conventions built by hand for the tests, so that a hard-coded ".", "," or two
// currency decimals shows up as a failure whatever locales the machine has.

#include "runtime/number_conventions.h"

namespace tarvo::test {

// "." decimals, "," groups of three, "$" before the amount, two currency decimals.
inline NumberConventions UsConventions()
{
    NumberConventions c;
    c.decimal_separator = ".";
    c.grouping_separator = ",";
    c.grouping = "\3";
    c.currency_decimal_separator = ".";
    c.currency_grouping_separator = ",";
    c.currency_grouping = "\3";
    c.currency_symbol = "$";
    c.international_currency_code = "USD";
    c.negative_sign = "-";
    c.currency_decimals = 2;
    c.positive_money = {true, 0, 1};
    c.negative_money = {true, 0, 1};
    return c;
}

// "," decimals, "." groups of three, " €" after the amount, two currency decimals.
inline NumberConventions CommaConventions()
{
    NumberConventions c;
    c.decimal_separator = ",";
    c.grouping_separator = ".";
    c.grouping = "\3";
    c.currency_decimal_separator = ",";
    c.currency_grouping_separator = ".";
    c.currency_grouping = "\3";
    c.currency_symbol = "\u20ac";
    c.international_currency_code = "EUR";
    c.negative_sign = "-";
    c.currency_decimals = 2;
    c.positive_money = {false, 1, 1};
    c.negative_money = {false, 1, 1};
    return c;
}

// A currency without decimals, negative amounts in parentheses: amounts round to whole units.
inline NumberConventions ZeroDecimalConventions()
{
    NumberConventions c = UsConventions();
    c.currency_symbol = "\u00a5";
    c.international_currency_code = "JPY";
    c.currency_decimals = 0;
    c.negative_money = {true, 0, 0};
    return c;
}

// Separators no real locale uses ("?" decimals, "~" groups) and three currency decimals.
inline NumberConventions OddConventions()
{
    NumberConventions c;
    c.decimal_separator = "?";
    c.grouping_separator = "~";
    c.grouping = "\3";
    c.currency_decimal_separator = "?";
    c.currency_grouping_separator = "~";
    c.currency_grouping = "\3";
    c.currency_symbol = "KD";
    c.international_currency_code = "KWD";
    c.negative_sign = "-";
    c.currency_decimals = 3;
    c.positive_money = {true, 1, 1};
    c.negative_money = {true, 1, 1};
    return c;
}

} // namespace tarvo::test
