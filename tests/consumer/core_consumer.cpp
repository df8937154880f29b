// Runs the core's worked examples through its public headers only, as a tool of another team
// would: payments and their sentences, reading numbers under real locales, currency rounding,
// PMT accuracy, the picture rotation and the calculate command against a window of its own.
// Prints one line per failed check and "N passed, N failed"; exits non-zero on any failure.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "calculation/calculate_command.h"
#include "calculation/payment.h"
#include "pictures/picture_rotation.h"
#include "runtime/number_conventions.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"

namespace {

// These counters are shared by every check. main prints them at the end and decides the exit code
// from g_failed alone.
int g_passed = 0;
int g_failed = 0;

// A failed check only prints and counts, and never stops the run, so one run reports every
// failure.
void Check(bool ok, const std::string& what)
{
    if (ok) {
        ++g_passed;
    } else {
        ++g_failed;
        std::printf("FAILED: %s\n", what.c_str());
    }
}

// The kind of error the action throws, or -1 if it throws none.
int FailureOf(const std::function<void()>& action)
{
    // Only a tarvo::RuntimeError is caught. Any other exception escapes and ends the program.
    try {
        action();
    } catch (const tarvo::RuntimeError& error) {
        // The kind is returned as an int, so callers compare it with static_cast<int> of an
        // ErrorKind, and -1 stays free for "no error".
        return static_cast<int>(error.Kind());
    }
    return -1;
}

// A stand-alone window that fills the four fields with the defaults that give the 539.6 line. It
// logs each call as a prefixed string, so a test can compare the whole sequence of calls at once.
class RecordingWindow final : public tarvo::WindowServices {
public:
    std::string fields[4] = {"100000", "10000", "6", "30"};
    std::vector<std::string> log;

    std::string FieldText(tarvo::InputField field) const override
    {
        // The field enum's value is the index, so its values must lie in 0 to 3. The tests change
        // index 2 for the rate and index 3 for the years.
        return fields[static_cast<int>(field)];
    }
    void ShowPicture(const std::string& path) override { log.push_back("picture:" + path); }
    void Alert() override { log.push_back("alert"); }
    void AppendLine(const std::string& line) override { log.push_back("line:" + line); }
    // Only the fact that focus moved is logged, not which field got it.
    void FocusField(tarvo::InputField) override { log.push_back("focus"); }
};

// Five sentences from the unit tests, checked against the public headers, with conventions that
// main builds by hand.
void PaymentExamples(const tarvo::NumberConventions& us)
{
    struct Example {
        tarvo::PaymentInputs inputs;
        double payment;
        const char* line;
    };
    // clang-format off
    const Example examples[] = {
        {{900, 300, 12, 1}, 53.31, "A loan of 600 dollars  at 12% for 1 years =  53.31"},
        {{100000, 10000, 6, 30}, 539.6, "A loan of 90000 dollars  at 6% for 30 years =  539.6"},
        {{700, 100, 0, 5}, 10, "A loan of 600 dollars  at 0% for 5 years =  10"},
        {{300, 900, 12, 1}, -53.31, "A loan of -600 dollars  at 12% for 1 years = -53.31"},
        {{500, 200, 6, 0.5}, 50.88, "A loan of 300 dollars  at 6% for 0.5 years =  50.88"},
    };
    // clang-format on
    for (const Example& example : examples) {
        const double payment = tarvo::MonthlyPayment(example.inputs, us);
        Check(payment == example.payment, "payment for " + std::string(example.line));
        // The line is built from the computed payment, so a wrong payment fails both this check
        // and the one above.
        Check(tarvo::ResultLine(example.inputs, payment, us) == example.line, example.line);
    }
    Check(FailureOf([&] {
              tarvo::MonthlyPayment({900, 300, 12, 0}, us);
          }) == static_cast<int>(tarvo::ErrorKind::DivisionByZero),
          "years 0 fails with a division by zero");
}

void LocaleExamples()
{
    // "1.234,5" reading as 1234.5 shows that '.' groups digits here, which is why "6.5" must be
    // refused as NotANumber.
    const tarvo::NumberConventions german = tarvo::ConventionsOfLocale("de_DE.UTF-8");
    Check(tarvo::TextToNumber("1.234,5", german) == 1234.5, "de_DE reads 1.234,5");
    Check(FailureOf([&] { tarvo::TextToNumber("6.5", german); }) ==
              static_cast<int>(tarvo::ErrorKind::NotANumber),
          "de_DE refuses 6.5");
    const tarvo::NumberConventions french = tarvo::ConventionsOfLocale("fr_FR.UTF-8");
    // The thousands are separated by a narrow no-break space, a no-break space and a plain space,
    // and all three must read the same.
    for (const char* text : {"1\u202F234,5", "1\u00A0234,5", "1 234,5"})
        Check(tarvo::TextToNumber(text, french) == 1234.5, std::string("fr_FR reads ") + text);
    const tarvo::NumberConventions danish = tarvo::ConventionsOfLocale("da_DK.UTF-8");
    // The currency symbol is accepted both before and after the number.
    Check(tarvo::TextToNumber("kr. 1.234,50", danish) == 1234.5, "da_DK reads kr. 1.234,50");
    Check(tarvo::TextToNumber("1.234,50 kr.", danish) == 1234.5, "da_DK reads 1.234,50 kr.");
    const tarvo::NumberConventions us = tarvo::ConventionsOfLocale("en_US.UTF-8");
    // The parentheses are read as a minus sign, and the '$' and ',' are skipped.
    Check(tarvo::TextToNumber("($1,234.56)", us) == -1234.56, "en_US reads ($1,234.56)");
    const tarvo::PaymentInputs one_year{900, 300, 12, 1};
    // The payment is rounded by the locale's currency decimals: 53.309… becomes 53 for ja_JP and
    // 53.309 for ar_KW.
    Check(tarvo::MonthlyPayment(one_year, tarvo::ConventionsOfLocale("ja_JP.UTF-8")) == 53,
          "ja_JP rounds the payment to whole yen");
    Check(tarvo::MonthlyPayment(one_year, tarvo::ConventionsOfLocale("ar_KW.UTF-8")) == 53.309,
          "ar_KW rounds the payment to thousandths");
}

// Takes 100000 pseudo-random 64-bit patterns as doubles, covering every exponent. Each one,
// written by NumberText and read back, must equal x rounded to 15 significant digits.
void RoundTripExamples(const tarvo::NumberConventions& conventions)
{
    // A fixed nonzero seed makes every run test the same values. A xorshift step maps a nonzero
    // state to a nonzero state, so the sequence never gets stuck at zero.
    std::uint64_t state = 0x9E3779B97F4A7C15u;
    int mismatches = 0;
    for (int i = 0; i < 100000; ++i) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        double x = 0;
        static_assert(sizeof x == sizeof state);
        // memcpy reuses the bits as a double without breaking aliasing rules. The static_assert
        // above guarantees that the sizes match.
        std::memcpy(&x, &state, sizeof x);
        // Patterns that give NaN or infinity are skipped, since they have no 15-digit form to
        // compare.
        if (!std::isfinite(x))
            continue;
        char rounded[64];
        // %.14e gives one digit before the point and 14 after it, which is 15 significant digits.
        // strtod then turns that text into the expected double.
        std::snprintf(rounded, sizeof rounded, "%.14e", x);
        if (tarvo::TextToNumber(tarvo::NumberText(x, conventions), conventions) !=
            std::strtod(rounded, nullptr))
            ++mismatches;
    }
    // Passes only if none of the finite values mismatched.
    Check(mismatches == 0, "NumberText reads back as the value rounded to 15 digits");
}

void PmtExamples()
{
    // Currency rounding to 15 decimals leaves these payments as PMT computed them. References
    // computed with Python's decimal module at 80 digits from the same double inputs.
    tarvo::NumberConventions exact;
    // With 15 decimals, rounding leaves these payments, none above about 4.5e3, essentially as Pmt
    // produced them, so the 1e-13 check measures Pmt itself.
    exact.currency_decimals = 15;
    struct Reference {
        tarvo::PaymentInputs inputs;
        double payment;
    };
    // clang-format off
    const Reference references[] = {
        {{100000, 0, 1.2e-6, 30}, 2.7777782791666965067634010e+02},   // 1e-9 a month
        {{1e6, 0, 1.2e-10, 30}, 2.7777777778279164522245992e+03},     // 1e-13 a month
        {{100000, 0, 6, 1e6}, 5.0000000000000000000000000e+02},       // twelve million months
        {{100000, 0, 1.2e-6, 1e6}, 8.3834333372599500328048450e-03},  // tiny rate, huge term
        {{100000, 10000, 6, 30}, 5.3959547263747720080573345e+02},
        {{250000, 50000, 3.75, 15}, 1.4544448853175783824553946e+03},
        {{300000, 0, 18, 40}, 4.5035469446758161211619154e+03},
    };
    // clang-format on
    for (const Reference& reference : references) {
        const double payment = tarvo::MonthlyPayment(reference.inputs, exact);
        // Every reference is positive, so dividing by it gives a relative error without needing
        // fabs on the divisor.
        const double error = std::fabs(payment - reference.payment) / reference.payment;
        char what[128];
        std::snprintf(what, sizeof what, "PMT at %g%% for %g years: %.17g, relative error %.2g",
                      reference.inputs.rate, reference.inputs.years, payment, error);
        // The message states the rate, the years, the payment and its error, so a failure can be
        // understood without a debugger.
        Check(error <= 1e-13, what);
    }
}

void CommandExamples(const tarvo::NumberConventions& us)
{
    const tarvo::PictureRotation third("/pictures/", [] { return 0.4f; }); // floor(0.4*6+1) = 3
    RecordingWindow window;
    // A successful click shows the picture first, then alerts, then appends the sentence built
    // from the default fields.
    tarvo::CalculateCommand(window, us, third);
    Check(window.log == std::vector<std::string>{"picture:/pictures/3.jpg", "alert",
                                                 "line:A loan of 90000 dollars  at 6% for 30 "
                                                 "years =  539.6"},
          "a calculation shows, alerts, appends");

    RecordingWindow zero_years;
    zero_years.fields[3] = "0";
    // The thrown kind is ignored here, and only what reached the window is checked.
    FailureOf([&] { tarvo::CalculateCommand(zero_years, us, third); });
    Check(zero_years.log == std::vector<std::string>{"picture:/pictures/3.jpg"},
          "years 0 stops after the picture");

    RecordingWindow empty_rate;
    // An empty rate fails before any picture is shown, while years 0 fails after it. The two logs
    // show where in the command each check runs.
    empty_rate.fields[2] = "";
    FailureOf([&] { tarvo::CalculateCommand(empty_rate, us, third); });
    Check(empty_rate.log.empty(), "an empty rate stops before the picture");

    Check(tarvo::PictureRotation().NextPicturePath().starts_with(tarvo::PictureFolder),
          "the program's pictures come from its folder");
    // This is the largest float below 1. 0.99999994 × 6 + 1 is just under 7, so it must give
    // picture 6 and never 7.
    Check(tarvo::PictureNumber(std::nextafter(1.0f, 0.0f)) == 6, "the largest draw gives 6");
}

} // namespace

int main()
{
    // These conventions are built field by field, not from a locale. The grouping "\3" means
    // groups of three digits, and the other fields keep their defaults.
    tarvo::NumberConventions us;
    us.grouping_separator = ",";
    us.grouping = "\3";
    us.currency_symbol = "$";
    PaymentExamples(us);
    LocaleExamples();
    RoundTripExamples(tarvo::ConventionsOfLocale("de_DE.UTF-8"));
    PmtExamples();
    CommandExamples(us);
    std::printf("%d passed, %d failed\n", g_passed, g_failed);
    // Any failed check makes the exit status 1, so a build script can stop on it.
    return g_failed == 0 ? 0 : 1;
}
