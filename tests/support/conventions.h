#pragma once
// Conventions built by hand for the tests, so that a hard-coded ".", "," or two
// currency decimals shows up as a failure whatever locales the machine has.

#include "runtime/number_conventions.h"

namespace tarvo::test {

// Conventions whose numbers and amounts share their separators, in groups of three, with "-" for
// negatives and one layout for every amount.
inline NumberConventions GroupedConventions(const char* decimal, const char* grouping,
                                            const char* symbol, const char* code,
                                            int currency_decimals, MoneyLayout layout)
{
    NumberConventions c;
    c.decimal_separator = c.currency_decimal_separator = decimal;
    c.grouping_separator = c.currency_grouping_separator = grouping;
    c.grouping = c.currency_grouping = "\3";
    c.currency_symbol = symbol;
    c.international_currency_code = code;
    c.negative_sign = "-";
    c.currency_decimals = currency_decimals;
    c.positive_money = c.negative_money = layout;
    return c;
}

// "." decimals, "," groups of three, "$" before the amount, two currency decimals.
inline NumberConventions UsConventions()
{
    return GroupedConventions(".", ",", "$", "USD", 2, {true, 0, 1});
}

// "," decimals, "." groups of three, " €" after the amount, two currency decimals.
inline NumberConventions CommaConventions()
{
    return GroupedConventions(",", ".", "\u20ac", "EUR", 2, {false, 1, 1});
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
    return GroupedConventions("?", "~", "KD", "KWD", 3, {true, 1, 1});
}

// Whether the conventions give one text for both separators, of numbers or of amounts (Wine's
// mn-Mong-MN: "," and ","), where a text may read two ways and is refused.
inline bool SeparatorsAreOne(const NumberConventions& c)
{
    const std::string& money_decimal =
        c.currency_decimal_separator.empty() ? c.decimal_separator : c.currency_decimal_separator;
    const std::string& money_grouping = c.currency_grouping_separator.empty()
                                            ? c.grouping_separator
                                            : c.currency_grouping_separator;
    return c.decimal_separator == c.grouping_separator || money_decimal == money_grouping;
}

} // namespace tarvo::test
