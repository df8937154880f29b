#pragma once
// Why a text that TextToNumber refuses is no number under given conventions, told so that a
// person can be shown what to type instead: an empty text, a part that belongs in no number here
// ("$", "%", "abc"), a number written with another locale's separators ("6.5" where "," is the
// decimal separator), two signs, separators where the locale puts none, a number beyond the range.
// Reads nothing but the text and the conventions; never changes what TextToNumber accepts.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/number_conventions.h"

namespace tarvo {

enum class NumberFault {
    Empty,              // nothing but spaces
    NoDigits,           // signs, symbols or separators, but no digit
    StrayPart,          // a part that belongs in no number here: stray holds it
    OtherSeparators,    // a number as the other common separators write it: meant holds it
    TwoSigns,           // more than one sign
    SignAndParentheses, // a sign and parentheses, which say the same
    MisplacedSeparator, // separators where these conventions put none ("1,23", "1.2.3")
    TooLarge,           // a number beyond the range of numbers
};

struct NumberDiagnosis {
    NumberFault fault = NumberFault::MisplacedSeparator;
    // For StrayPart: the first part of the text that belongs in no number, as typed.
    std::string stray;
    // For OtherSeparators: the number the text means where "." and "," swap their roles.
    std::optional<double> meant;

    friend bool operator==(const NumberDiagnosis&, const NumberDiagnosis&) = default;
};

// Why text, which TextToNumber refuses under conventions, is no number; the first of these that
// holds: Empty, TooLarge, OtherSeparators, StrayPart, NoDigits, TwoSigns, SignAndParentheses,
// MisplacedSeparator. For a text it accepts the answer means nothing. Under German conventions
// "6.5" gives OtherSeparators meaning 6.5, "6%" gives StrayPart "%", "1e999" gives TooLarge;
// under American ones "" and "  " give Empty and "1.2.3" MisplacedSeparator.
NumberDiagnosis DiagnoseNumberText(std::string_view text, const NumberConventions& conventions);

} // namespace tarvo
