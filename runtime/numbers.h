#pragma once
// Conversions between numbers and text under given conventions; texts are UTF-8. Never reads the
// system locale: the caller passes the conventions in.

#include <string>
#include <string_view>

#include "runtime/number_conventions.h"

namespace tarvo {

// Reads one number: digits with the locale's grouping and decimal separators, an optional
// exponent, surrounded by spaces, a sign or parentheses and the currency symbol or code in any
// order. "1.234,5" reads 1234.5 under German conventions; "6.5" is refused there. An "E" right
// after the digits and followed by digits is the exponent even where the symbol is "E" (the
// lilangeni's): "1.5E+20" and "1E5" are numbers, "E5", "5E" and "5E-" hold the symbol.
// Throws RuntimeError: NotANumber for anything else (empty text included), Overflow beyond the
// double range. A value that underflows reads as zero of its sign.
double TextToNumber(std::string_view text, const NumberConventions& conventions);

// At most 15 significant digits, no grouping, no trailing zeros, the locale's decimal separator,
// "-" for negatives; exponent form where C's %.15G uses it ("1.5E+20"). -0 renders as "0".
std::string NumberText(double value, const NumberConventions& conventions);

// As NumberText, with the integer digits grouped as the locale groups numbers: 1234.5 gives
// "1,234.5" under American conventions, "1.234,5" under German ones, "12,34,567" for 1234567 under
// Indian ones; exponent forms stay ungrouped, and so does every number where one text is both
// separators. TextToNumber reads the text back to the value rounded to 15 significant digits.
std::string GroupedNumberText(double value, const NumberConventions& conventions);

// As NumberText with "." as the separator, and a space where a negative value has its "-":
// 53.31 -> " 53.31", -53.31 -> "-53.31", 0 -> " 0".
std::string SignedNumberText(double value);

// The amount as the locale's currency format shows it: symbol, grouping, currency decimals and
// the locale's negative form ("-$1,234.57", "1.234,57 €", "($5.00)"). Halves round away from
// zero, decided on the shortest decimal form of the double, so 2.675 shows as 2.68.
std::string CurrencyText(double value, const NumberConventions& conventions);

// The value rounded to the currency's decimals by formatting it as currency and reading it back:
// 53.309273 -> 53.31, 2.675 -> 2.68; the sign is kept, a zero result is +0.
// Throws RuntimeError (Overflow) where the rounded value leaves the double range.
double CurrencyRound(double value, const NumberConventions& conventions);

} // namespace tarvo
