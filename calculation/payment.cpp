#include "calculation/payment.h"

#include <charconv>
#include <cmath>

#include "runtime/numbers.h"
#include "runtime/runtime_error.h"

namespace tarvo {

namespace {

// The shortest text that reads back as the same double ("1e+308", "0.005"), for messages: they
// name the exact values that failed, whatever the locale.
std::string ValueText(double value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// Returns result if it is finite; otherwise throws: a NaN is an invalid operation, an infinity
// an overflow. how() says which values gave the result; it is built only on failure.
template <typename Description> double Checked(double result, const char* quantity, Description how)
{
    if (std::isnan(result))
        throw RuntimeError(ErrorKind::InvalidOperation,
                           std::string(quantity) + " is undefined: " + how());
    if (std::isinf(result))
        throw RuntimeError(ErrorKind::Overflow, std::string(quantity) + " is too large: " + how());
    return result;
}

// Runs step; a failure of it names the field and the problem that made it fail.
template <typename Step> double ForInput(InputField field, InputProblem problem, Step step)
{
    try {
        return step();
    } catch (RuntimeError& error) {
        error.SetInput({field, problem, {}});
        throw;
    }
}

// Which field to change where the payment cannot be computed: the rate where it is -100% a
// month or below (no payment exists over most terms); otherwise, for a payment too large, the
// term where it is shorter than a month, the rate where it is over 100% a month, else the price.
InputFailure PaymentFailure(double monthly_rate, double payment_count)
{
    if (monthly_rate <= -1)
        return {InputField::Rate, InputProblem::RateTooLow, {}};
    if (std::fabs(payment_count) < 1)
        return {InputField::Years, InputProblem::PaymentTooLarge, {}};
    if (monthly_rate > 1)
        return {InputField::Rate, InputProblem::PaymentTooLarge, {}};
    return {InputField::Sales, InputProblem::PaymentTooLarge, {}};
}

// i (1+i)^n / ((1+i)^n - 1) for i <= -1, where 1 + i is zero or negative and has no logarithm.
// The power is real only for a whole number of payments.
template <typename Description>
double FactorOfNonPositiveBase(double rate, double payment_count, Description terms)
{
    const double base = 1 + rate;
    if (base == 0 && payment_count < 0)
        throw RuntimeError(ErrorKind::DivisionByZero,
                           "zero raised to a negative number of payments divides by zero: " +
                               terms());
    const double growth = std::pow(base, payment_count);
    if (std::isnan(growth))
        throw RuntimeError(ErrorKind::InvalidOperation,
                           "a rate of -100% or below a period needs a whole number of payments: " +
                               terms());
    if (std::isinf(growth))
        return rate; // (1+i)^n / ((1+i)^n - 1) is 1 to double precision
    const double divisor = growth - 1;
    if (divisor == 0)
        throw RuntimeError(ErrorKind::DivisionByZero,
                           "(1 + rate) to the number of payments is 1, which divides by zero: " +
                               terms());
    return rate * (growth / divisor);
}

} // namespace

double Pmt(double rate, double payment_count, double present_value)
{
    const auto terms = [&] {
        return "rate " + ValueText(rate) + " a period, " + ValueText(payment_count) +
               " payments, amount " + ValueText(present_value);
    };
    if (payment_count == 0)
        throw RuntimeError(ErrorKind::DivisionByZero,
                           "the number of payments is zero, so there is no payment: " + terms());
    if (rate == 0)
        return Checked(-present_value / payment_count, "the payment", terms);

    // The payment on each unit borrowed, i (1+i)^n / ((1+i)^n - 1).
    double factor;
    if (rate > -1) {
        // (1+i)^n = e^x with x = n log1p(i): log1p keeps the digits of a tiny rate that 1 + i
        // would round away, and (1+i)^n - 1 = expm1(x) keeps them through the subtraction.
        const double exponent = payment_count * std::log1p(rate);
        if (std::isnan(exponent))
            throw RuntimeError(ErrorKind::InvalidOperation,
                               "the growth over the term is undefined: " + terms());
        if (exponent == 0) {
            // n i is below the smallest double: the factor is 1/n + i/2 + ..., which is 1/n to
            // double precision, as for a zero rate.
            return Checked(-present_value / payment_count, "the payment", terms);
        }
        // Two forms of the same factor, each free of overflow on the way to a finite result:
        // for x > 0, i / (1 - e^-x) with 1 - e^-x in (0, 1], so a term of a million years at
        // 6% gives i rather than inf / inf; for x < 0, i e^x / (e^x - 1) with e^x - 1 in
        // [-1, 0). Neither divisor is zero, since expm1 of a nonzero value is nonzero.
        factor = exponent > 0 ? rate / -std::expm1(-exponent)
                              : rate * std::exp(exponent) / std::expm1(exponent);
    } else {
        factor = FactorOfNonPositiveBase(rate, payment_count, terms);
    }
    factor = Checked(factor, "the payment on each unit borrowed", terms);
    return Checked(-present_value * factor, "the payment", terms);
}

double MonthlyPayment(const PaymentInputs& inputs, const NumberConventions& conventions)
{
    const double financed = ForInput(InputField::Sales, InputProblem::FinancedTooLarge, [&] {
        return Checked(inputs.sales - inputs.down, "the financed amount", [&] {
            return "sale price " + ValueText(inputs.sales) + " minus down payment " +
                   ValueText(inputs.down);
        });
    });
    const double payment_count = ForInput(InputField::Years, InputProblem::TermTooLong, [&] {
        return Checked(inputs.years * 12, "the number of payments",
                       [&] { return "years " + ValueText(inputs.years) + " times 12"; });
    });
    // Divided by 100 and then by 12, each step on its own.
    const double yearly_rate = Checked(inputs.rate / 100, "the yearly rate", [&] {
        return "rate " + ValueText(inputs.rate) + " divided by 100";
    });
    const double monthly_rate = Checked(yearly_rate / 12, "the monthly rate", [&] {
        return "yearly rate " + ValueText(yearly_rate) + " divided by 12";
    });
    if (payment_count == 0) {
        RuntimeError error(ErrorKind::DivisionByZero, "the number of payments is zero: years " +
                                                          ValueText(inputs.years) +
                                                          " gives no payments");
        error.SetInput({InputField::Years, InputProblem::NoPayments, {}});
        throw error;
    }
    const InputFailure failure = PaymentFailure(monthly_rate, payment_count);
    return ForInput(failure.field, failure.problem, [&] {
        const double pmt = Pmt(monthly_rate, payment_count, financed);
        const double payment =
            Checked(-pmt, "the payment", [&] { return "the negative of " + ValueText(pmt); });
        return CurrencyRound(payment, conventions);
    });
}

std::string ResultLine(const PaymentInputs& inputs, double payment,
                       const NumberConventions& conventions)
{
    // The financed amount is computed again from the two inputs; the payment is the rounded one.
    return "A loan of " + NumberText(inputs.sales - inputs.down, conventions) + " dollars " +
           " at " + NumberText(inputs.rate, conventions) + "% for " +
           NumberText(inputs.years, conventions) + " years = " + SignedNumberText(payment);
}

} // namespace tarvo
