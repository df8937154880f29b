/*
 * Checks the loan arithmetic against worked cases. MonthlyPayment turns sales, down payment,
 * yearly percent and years into a payment rounded to the currency's decimals, and throws a
 * RuntimeError whose kind names the first step that fails. Pmt takes a periodic rate as a
 * fraction, a number of payments and a present value, and returns the unrounded payment with the
 * opposite sign. ResultLine joins the inputs and a payment into one sentence, using the
 * conventions' separators for the inputs. The last test feeds MonthlyPayment's result straight
 * into ResultLine, so the two are also checked together.
 */
#include "calculation/payment.h"

#include <cmath>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "runtime/runtime_error.h"
#include "tests/support/conventions.h"

namespace tarvo {
namespace {

using test::CommaConventions;
using test::OddConventions;
using test::UsConventions;
using test::ZeroDecimalConventions;

// One worked case. The inputs are in the order of the column header: price, down payment, percent
// a year and years. The payment is the value expected under UsConventions, already rounded to
// cents.
struct PaymentCase {
    const char* name;
    PaymentInputs in;
    double payment;
};

// Unrounded payments in the comments were computed with python3's mpmath at 60 digits from the
// doubles the program divides out (monthly rate (rate/100)/12, years*12 payments); the expected
// column is that value rounded to cents by hand.
//  name                                       sales     down    rate     years   payment
// clang-format off
const PaymentCase kPayments[] = {
    {"one year at 12%",                        {900,     300,    12,      1},     53.31},   // 53.309273207005024
    {"window defaults",                        {100000,  10000,  6,       30},    539.6},   // 539.59547263747716
    {"zero rate: 600 / 60",                    {700,     100,    0,       5},     10},
    {"down above price",                       {300,     900,    12,      1},     -53.31},  // -53.309273207005024
    {"half a year: 6 payments",                {500,     200,    6,       0.5},   50.88},   // 50.878636693232163
    {"2.25 years: 27 payments",                {900,     300,    12,      2.25},  25.47},   // 25.467317218943856
    {"rate typed as a fraction: 0.06% a year", {900,     300,    0.06,    1},     50.02},   // 50.016251489546086
    {"nothing financed",                       {90000,   90000,  6,       30},    0},
    {"negative rate",                          {100000,  10000,  -6,      30},    88.63},   // 88.634606566752783
    {"negative term",                          {900,     300,    12,      -1},    -47.31},  // -47.309273207005024
    {"tiny rate 1.2e-6%: i = 1e-9",            {100000,  10000,  1.2e-6,  30},    250},     // 250.00004512500270
    {"a million years: interest only",         {100000,  10000,  6,       1e6},   450},     // 450.00000000000001
    {"rate underflows to 0, not an error",     {900,     300,    1e-322,  1},     50},      // 1e-322/100 rounds to 0
    {"rate -1200%: 1 + i = 0, nothing owed",   {900,     300,    -1200,   1},     0},       // 0^12 = 0
};
// clang-format on

TEST(MonthlyPayment, MatchesWorkedCases)
{
    // EXPECT_EQ compares doubles exactly, so each rounded result must be the very double the
    // literal in the table names, not just a value close to it.
    for (const PaymentCase& c : kPayments) {
        // Each row's name goes into any failure message, because the loop itself gives no other
        // way to tell which row failed.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MonthlyPayment(c.in, UsConventions()), c.payment);
    }
}

// One input under four conventions: only the decimal count changes the number. 53.309273… becomes
// 53.31 at two decimals, 53 at none and 53.309 at three.
TEST(MonthlyPayment, RoundsToTheCurrencysDecimals)
{
    // 600 at 1% a month for 12 months is 53.309273207005024 before rounding.
    const PaymentInputs one_year_at_12{900, 300, 12, 1};
    // Case pairs a set of conventions with the payment expected under them.
    struct Case {
        const char* name;
        NumberConventions conventions;
        double payment;
    };
    // clang-format off
    const Case cases[] = {
        {"two decimals", UsConventions(), 53.31},
        {"two decimals, comma separator", CommaConventions(), 53.31},
        {"no decimals", ZeroDecimalConventions(), 53},
        {"three decimals", OddConventions(), 53.309},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The comma separator changes only how text is written, so it must give the same 53.31 as
        // the US conventions.
        EXPECT_EQ(MonthlyPayment(one_year_at_12, c.conventions), c.payment);
    }
}

// Returns the kind of RuntimeError that MonthlyPayment throws under UsConventions, or nullopt when
// it returns a payment.
std::optional<ErrorKind> FailureOf(const PaymentInputs& inputs)
{
    try {
        MonthlyPayment(inputs, UsConventions());
    } catch (const RuntimeError& error) {
        return error.Kind();
    }
    // Reached only when no RuntimeError was thrown, so a case that ought to fail compares nullopt
    // with a kind and fails visibly.
    return std::nullopt;
}

// Each case lets only one step fail, or sets two failures against each other to show which one is
// reported first. Years 0 gives 0 payments and a division by zero. 1e308 - (-1e308) overflows
// before that zero term is ever reached.
TEST(MonthlyPayment, FailsAtTheFirstStepThatFails)
{
    // Case holds the inputs and the error kind expected from them.
    struct Case {
        const char* name;
        PaymentInputs in;
        ErrorKind kind;
    };
    //  name                                                    sales    down     rate    years
    // clang-format off
    const Case cases[] = {
        {"years 0: no payments",                                {900,    300,     12,     0},      ErrorKind::DivisionByZero},
        {"zero rate and years 0: no payments either",           {900,    300,     0,      0},      ErrorKind::DivisionByZero},
        // The financed amount is step 1, so it is reported before the zero term of step 4.
        {"financed amount overflows, before years 0",           {1e308,  -1e308,  12,     0},      ErrorKind::Overflow},
        {"financed amount overflows downward",                  {-1e308, 1e308,   12,     1},      ErrorKind::Overflow},
        // 1.2e309 payments; left unchecked it would give the interest-only payment 6.
        {"number of payments overflows",                        {900,    300,     12,     1e308},  ErrorKind::Overflow},
        // 1e308 at 1e6 / 1200 a month is about 8.3e310.
        {"payment overflows",                                   {1e308,  0,       1e6,    1},      ErrorKind::Overflow},
        // 600 / 1.2e-309.
        {"zero rate over a vanishing term",                     {900,    300,     0,      1e-310}, ErrorKind::Overflow},
        // i = -2: (1 + i)^12 = (-1)^12 = 1, so (1 + i)^n - 1 = 0.
        {"rate -2400%: (1 + i)^n - 1 is zero",                  {900,    300,     -2400,  1},      ErrorKind::DivisionByZero},
        // i = -1: 0^-12.
        {"rate -1200% over a negative term: 0 to a power below 0", {900, 300,     -1200,  -1},     ErrorKind::DivisionByZero},
        // 1 + i = -1/12 raised to 1.2000000000000002 payments.
        {"rate below -1200% over a fractional term",            {900,    300,     -1300,  0.1},    ErrorKind::InvalidOperation},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Wrapping the kind in an optional lets a case that did not fail at all show up as a
        // mismatch instead of passing.
        EXPECT_EQ(FailureOf(c.in), std::optional(c.kind));
    }
}

// The zero-term error must be a DivisionByZero, and its message must contain the text "years 0" so
// that the user can tell which field is at fault.
TEST(MonthlyPayment, ZeroTermMessageNamesTheYears)
{
    try {
        MonthlyPayment({900, 300, 12, 0}, UsConventions());
        // Reached only if MonthlyPayment returned, which counts as a failure here.
        FAIL() << "years 0 gave a payment";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::DivisionByZero);
        // The full message is printed on failure, so a wording change shows up directly in the
        // test output.
        EXPECT_NE(std::string(error.what()).find("years 0"), std::string::npos) << error.what();
    }
}

// Reference values computed with python3's mpmath at 60 significant digits as
// -pv * i * g / (g - 1) with g = exp(n * log1p(i)), from the exact binary values of the doubles
// below, and pasted with 21 significant digits.
struct PmtCase {
    // The rate here is per payment and a fraction, not a percent, so 1% a month is 0.01.
    const char* name;
    double rate;
    // The number of payments is a double, so fractional and negative terms can be passed.
    double payment_count;
    double present_value;
    // Each reference has the opposite sign of present_value: 600 owed gives -53.309…, and -600
    // gives +53.309….
    double reference;
};
//  name                                        rate                 n        pv       reference
// clang-format off
const PmtCase kPmtCases[] = {
    {"1% a month for a year",                   0.01,                12,      600,     -53.3092732070050244741},
    {"30-year mortgage at 6%",                  0.005,               360,     90000,   -539.595472637477162359},
    {"mortgage at 6.5%",                        0.065 / 12,          360,     90000,   -568.861221143667371980},
    {"tiny rate 1e-9, 30 years",                1e-9,                360,     90000,   -250.000045125002699979},
    {"tiny rate 1e-9, one year",                1e-9,                12,      600,     -50.0000003250000005958},
    {"tinier rate 1e-15",                       1e-15,               360,     90000,   -250.000000000045125000},
    {"a million years at 6%",                   0.005,               1.2e7,   90000,   -450.000000000000009368},
    {"a million years at a tiny rate",          1e-9,                1.2e7,   90000,   -0.00754509000353395574308},
    {"a billion years at a tiny rate",          1e-9,                1.2e10,  90000,   -0.000090000552982512765025},
    {"negative rate",                           -0.005,              360,     90000,   -88.6346065667527830319},
    {"negative number of payments",             0.01,                -12,     600,     47.3092732070050243492},
    {"fractional number of payments",           0.5,                 0.5,     1000,    -2724.74487139158904910},
    {"huge rate",                               833.3333333333334,   12,      1e6,     -833333333.333333371229},
    {"negative amount",                         0.01,                12,      -600,    53.3092732070050244741},
};
// clang-format on

TEST(Pmt, MatchesExactReferenceToDoublePrecision)
{
    // The cases cover tiny rates, terms of billions of payments, negative and fractional terms,
    // and huge rates. In all of these a direct (1+i)^n would lose digits.
    for (const PmtCase& c : kPmtCases) {
        SCOPED_TRACE(c.name);
        const double pmt = Pmt(c.rate, c.payment_count, c.present_value);
        // The tolerance is relative to the reference. For -539.595… it allows about 5.4e-11, which
        // is roughly the last few bits of a double.
        EXPECT_NEAR(pmt, c.reference, std::abs(c.reference) * 1e-13);
    }
}

// These are cases whose answer is exact in binary: the zero-rate division, 1 + i at 0, -1 or -2,
// and powers that underflow.
TEST(Pmt, ExactCases)
{
    // Case holds Pmt's three arguments and the exact payment expected from them.
    struct Case {
        const char* name;
        double rate;
        double payment_count;
        double present_value;
        double pmt;
    };
    // clang-format off
    const Case cases[] = {
        {"zero rate: -600 / 60", 0, 60, 600, -10},
        {"zero rate, fractional payments: -600 / 1.5", 0, 1.5, 600, -400},
        {"rate -100%: 0^12 = 0", -1, 12, 600, 0},
        // 1 + i = -1: g = (-1)^11 = -1, so i g / (g - 1) = -2 * -1 / -2 = -1.
        {"rate -200% over an odd term", -2, 11, 600, 600},
        // 1 + i = -2: g = 4, so i g / (g - 1) = -3 * 4 / 3 = -4.
        {"rate -300% over two payments", -3, 2, 600, 2400},
        // (1 + i)^n underflows to 0 on the way: i g / (g - 1) is 0 to double precision.
        {"negative rate over a million years", -0.005, 1.2e7, 90000, 0},
        {"a million years backwards", 0.005, -1.2e7, 90000, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        // Each failure names its case through this trace.
        SCOPED_TRACE(c.name);
        // The comparison is exact, because each expected value is a small integer or zero that
        // double arithmetic gives without rounding.
        EXPECT_EQ(Pmt(c.rate, c.payment_count, c.present_value), c.pmt);
    }
}

// All three paths need n = 0 to fail. With rate 0 the payment is -pv / 0. With 0.01 and -2, (1 +
// i)^0 = 1 makes the divisor g - 1 zero.
TEST(Pmt, ZeroPaymentsDividesByZero)
{
    for (const double rate : {0.0, 0.01, -2.0}) {
        // The rate goes into the trace, so a failure shows which of the three paths did not throw.
        SCOPED_TRACE(rate);
        try {
            Pmt(rate, 0, 600);
            FAIL() << "zero payments gave a payment";
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.Kind(), ErrorKind::DivisionByZero);
        }
    }
}

// The payment is given rather than computed, so these cases test only the sentence's formatting.
struct LineCase {
    const char* name;
    PaymentInputs in;
    double payment;
    NumberConventions conventions;
    const char* line;
};

// The inputs use the conventions' decimal separator, while the payment is always written with '.',
// as the comma and odd-separator rows show. Numbers show at most 15 significant digits with no
// grouping, and switch to exponent form for 1e20 and 1.2e-6.
TEST(ResultLine, JoinsTheNinePieces)
{
    // "dollars " and " at " leave two spaces; " years = " and the payment's sign position leave
    // two spaces before a payment of zero or more and one before a minus sign.
    // clang-format off
    const LineCase cases[] = {
        {"one year at 12%", {900, 300, 12, 1}, 53.31, UsConventions(),
         "A loan of 600 dollars  at 12% for 1 years =  53.31"},
        {"window defaults: no trailing zero", {100000, 10000, 6, 30}, 539.6, UsConventions(),
         "A loan of 90000 dollars  at 6% for 30 years =  539.6"},
        {"zero rate", {700, 100, 0, 5}, 10, UsConventions(),
         "A loan of 600 dollars  at 0% for 5 years =  10"},
        {"down above price", {300, 900, 12, 1}, -53.31, UsConventions(),
         "A loan of -600 dollars  at 12% for 1 years = -53.31"},
        {"half a year", {500, 200, 6, 0.5}, 50.88, UsConventions(),
         "A loan of 300 dollars  at 6% for 0.5 years =  50.88"},
        {"nothing financed", {90000, 90000, 6, 30}, 0, UsConventions(),
         "A loan of 0 dollars  at 6% for 30 years =  0"},
        {"rate as entered, not divided", {900, 300, 0.06, 1}, 50.02, UsConventions(),
         "A loan of 600 dollars  at 0.06% for 1 years =  50.02"},
        // 0.3 - 0.1 is 0.19999999999999998; 15 significant digits show 0.2.
        {"financed amount to 15 digits", {0.3, 0.1, 6, 1}, 0.02, UsConventions(),
         "A loan of 0.2 dollars  at 6% for 1 years =  0.02"},
        {"no grouping in a large amount", {1234567.5, 0, 6, 30}, 7401.86, UsConventions(),
         "A loan of 1234567.5 dollars  at 6% for 30 years =  7401.86"},
        {"exponent forms", {1e20, 0, 1.2e-6, 30}, 5.995505251527524e17, UsConventions(),
         "A loan of 1E+20 dollars  at 1.2E-06% for 30 years =  5.99550525152752E+17"},
        {"comma decimals in the inputs, '.' in the payment", {100000, 10000, 6.5, 30}, 568.86,
         CommaConventions(), "A loan of 90000 dollars  at 6,5% for 30 years =  568.86"},
        {"comma decimals in the amount and years", {1000.5, 0.25, 6, 2.5}, 35.99,
         CommaConventions(), "A loan of 1000,25 dollars  at 6% for 2,5 years =  35.99"},
        {"odd separators", {100000, 10000, 6.5, 2.5}, 3258.449, OddConventions(),
         "A loan of 90000 dollars  at 6?5% for 2?5 years =  3258.449"},
    };
    // clang-format on
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The lines are compared as whole strings, so the double spaces count just as much as the
        // digits.
        EXPECT_EQ(ResultLine(c.in, c.payment, c.conventions), c.line);
    }
}

// Here the payment comes from MonthlyPayment, so a rounding change shows up in the sentence, for
// example 539.6 with no trailing zero.
TEST(ResultLine, StatesTheRoundedPaymentOfWorkedCases)
{
    struct Case {
        const char* name;
        PaymentInputs in;
        const char* line;
    };
    // clang-format off
    const Case cases[] = {
        {"one year at 12%", {900, 300, 12, 1},
         "A loan of 600 dollars  at 12% for 1 years =  53.31"},
        {"window defaults", {100000, 10000, 6, 30},
         "A loan of 90000 dollars  at 6% for 30 years =  539.6"},
        {"down above price", {300, 900, 12, 1},
         "A loan of -600 dollars  at 12% for 1 years = -53.31"},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same UsConventions are passed to both calls, so the rounding and the formatting
        // agree.
        EXPECT_EQ(ResultLine(c.in, MonthlyPayment(c.in, UsConventions()), UsConventions()), c.line);
    }
}

} // namespace
} // namespace tarvo
