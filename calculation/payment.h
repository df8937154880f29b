#pragma once
// The monthly payment on a purchase and the sentence that states it. Pure computation: the same
// inputs and conventions always give the same results.

#include <string>

#include "runtime/number_conventions.h"

namespace tarvo {

// One calculation's inputs: money in the user's currency, the annual rate in percent (6 means six
// per cent a year), the term in years (fractions allowed).
struct PaymentInputs {
    double sales;
    double down;
    double rate;
    double years;
};

// The level payment at the end of each month on sales - down, at rate/100/12 a month over
// years*12 payments (not rounded), rounded to the currency's decimals.
// 900 - 300 at 12% for 1 year: 53.31; 100000 - 10000 at 6% for 30 years: 539.6.
// Throws RuntimeError: Overflow, DivisionByZero or InvalidOperation at the first step whose
// result is not finite; DivisionByZero for a zero number of payments (years 0).
double MonthlyPayment(const PaymentInputs& inputs, const NumberConventions& conventions);

// "A loan of 600 dollars  at 12% for 1 years =  53.31": the financed amount, the rate and the
// years in the locale's digits, the payment with "." and a space for its sign. Never throws for
// finite inputs.
std::string ResultLine(const PaymentInputs& inputs, double payment,
                       const NumberConventions& conventions);

} // namespace tarvo
