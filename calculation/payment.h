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
// result is not finite; DivisionByZero for a zero number of payments (years 0). Each names the
// field to change (RuntimeError::Input): the sale price for a financed amount beyond the range,
// the years for too many of them or none; for a payment that cannot be computed, the rate at
// -100% a month or below, else the term where it is under a month, the rate where it is over
// 100% a month, else the sale price.
double MonthlyPayment(const PaymentInputs& inputs, const NumberConventions& conventions);

// The standard PMT function with future value 0 and payments at the end of each period, not
// rounded: -pv i (1+i)^n / ((1+i)^n - 1), or -pv / n at i = 0. Negative when pv is positive.
// Pmt(0.01, 12, 600) = -53.3092731...; Pmt(0.005, 360, 90000) = -539.5954726...;
// Pmt(0, 60, 600) = -10. Accurate to double precision for tiny rates (i = 1e-9) and huge terms
// (n = 1.2e7 gives -pv i, with no overflow of (1+i)^n on the way).
// Throws RuntimeError: DivisionByZero for n = 0 (or (1+i)^n = 1 or 0^-n at i <= -1);
// InvalidOperation for i < -1 with n not a whole number; Overflow for a payment beyond the
// double range.
double Pmt(double rate, double payment_count, double present_value);

// "A loan of 600 dollars  at 12% for 1 years =  53.31": the financed amount, the rate and the
// years in the locale's digits, the payment with "." and a space for its sign. Never throws for
// finite inputs.
std::string ResultLine(const PaymentInputs& inputs, double payment,
                       const NumberConventions& conventions);

} // namespace tarvo
