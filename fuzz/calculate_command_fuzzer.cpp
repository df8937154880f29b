// Runs the whole calculation on four arbitrary field texts against a window that records what it
// is asked to do.
//
// Input: a header line, then the four fields' texts, one a line, in the order sales, down, rate,
// years (the years field takes the rest, newlines included; missing fields are empty).
// Header: its first byte picks the conventions ("u" US, "c" comma decimals, "o" odd separators,
// "z" a currency without decimals, "f" French spaces, "d" Danish "kr.", "h" Indian grouping,
// "k" a three-decimal currency whose symbol holds the decimal separator); a second byte "!"
// makes the picture unreadable; a third, a digit, sets the draw to digit / 10.
//
// Properties: a run either records exactly picture, alert and a well-formed line, or throws
// RuntimeError at its step: before anything is recorded when a field is no number, after the
// picture alone when the picture or the payment fails. Never an alert or a line after a failure.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calculation/calculate_command.h"
#include "calculation/payment.h"
#include "fuzz/fuzz_checks.h"
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"
#include "tests/support/conventions.h"
#include "tests/support/recording_window.h"

namespace tarvo::fuzz {
namespace {

using test::RecordingWindow;

NumberConventions FrenchConventions()
{
    return test::GroupedConventions(",", "\u202F", "\u20ac", "EUR", 2, {false, 1, 1});
}

NumberConventions DanishConventions()
{
    return test::GroupedConventions(",", ".", "kr.", "DKK", 2, {true, 1, 1});
}

NumberConventions IndianConventions()
{
    NumberConventions c = test::GroupedConventions(".", ",", "\u20B9", "INR", 2, {true, 0, 1});
    c.currency_grouping = "\3\2";
    return c;
}

NumberConventions KuwaitiConventions()
{
    NumberConventions c =
        test::GroupedConventions(".", ",", "\u062F.\u0643.", "KWD", 3, {true, 1, 1});
    c.negative_money = {true, 1, 2};
    return c;
}

NumberConventions ConventionsFor(char choice)
{
    switch (choice) {
    case 'u':
        return test::UsConventions();
    case 'c':
        return test::CommaConventions();
    case 'o':
        return test::OddConventions();
    case 'z':
        return test::ZeroDecimalConventions();
    case 'f':
        return FrenchConventions();
    case 'd':
        return DanishConventions();
    case 'h':
        return IndianConventions();
    case 'k':
        return KuwaitiConventions();
    default:
        return ConventionsFor("ucozfdhk"[static_cast<unsigned char>(choice) % 8]);
    }
}

// Takes `piece` from the front of text or fails.
void Expect(std::string_view& text, std::string_view piece, const std::string& line)
{
    Check(text.starts_with(piece), "the line lacks \"" + std::string(piece) + "\"", line);
    text.remove_prefix(piece.size());
}

// Takes the text up to `next` from the front of text, and checks that it reads back under the
// conventions as `value` rounded to 15 significant digits.
void ExpectNumber(std::string_view& text, std::string_view next, double value,
                  const NumberConventions& conventions, const std::string& line)
{
    const std::size_t end = text.find(next);
    Check(end != std::string_view::npos, "the line lacks \"" + std::string(next) + "\"", line);
    const std::string_view number = text.substr(0, end);
    const double expected = RoundedTo15(value);
    try {
        Check(TextToNumber(number, conventions) == expected,
              "a number in the line reads back as another value", line);
    } catch (const RuntimeError& error) {
        // Values from 1.797693134862315E+308 up show as 1.79769313486232E+308: beyond the range
        // once rounded to 15 digits, so the text reads as an overflow.
        Check(std::isinf(expected) && error.Kind() == ErrorKind::Overflow,
              "a number in the line does not read back", line + ": " + error.what());
    }
    text.remove_prefix(end);
}

// " 53.31", "-53.31", " 1.5E+20": a sign position, then digits with "." and no trailing zeros in
// the fraction, at most 15 significant digits.
void ExpectPayment(std::string_view text, double payment, const std::string& line)
{
    Check(!text.empty() && (text[0] == ' ' || text[0] == '-'), "the payment has no sign position",
          line);
    Check((text[0] == '-') == (payment < 0), "the payment's sign position is wrong", line);
    const std::string digits(text.substr(1));
    const std::size_t exponent = digits.find('E');
    const std::string mantissa = digits.substr(0, exponent);
    const std::size_t point = mantissa.find('.');
    Check(point == std::string::npos || (mantissa.back() != '0' && mantissa.back() != '.'),
          "the payment has trailing zeros", line);
    int significant = 0;
    for (char c : mantissa)
        significant += c >= '0' && c <= '9';
    Check(significant <= 15, "the payment has more than 15 digits", line);
    char* end = nullptr;
    const double read = std::strtod(text.data(), &end);
    Check(end == text.data() + text.size(), "the payment is no plain number", line);
    Check(read == RoundedTo15(payment), "the payment reads back as another value", line);
}

void CheckLine(const std::string& line, const PaymentInputs& in, double payment,
               const NumberConventions& conventions)
{
    std::string_view text = line;
    Expect(text, "A loan of ", line);
    ExpectNumber(text, " dollars  at ", in.sales - in.down, conventions, line);
    Expect(text, " dollars  at ", line);
    ExpectNumber(text, "% for ", in.rate, conventions, line);
    Expect(text, "% for ", line);
    ExpectNumber(text, " years = ", in.years, conventions, line);
    Expect(text, " years = ", line);
    ExpectPayment(text, payment, line);
}

// The first of the four fields that does not read, with its failure.
std::optional<ErrorKind> FieldFailure(const RecordingWindow& window, PaymentInputs& in,
                                      const NumberConventions& conventions)
{
    double* values[4] = {&in.sales, &in.down, &in.rate, &in.years};
    for (std::size_t index = 0; index < 4; ++index) {
        try {
            *values[index] = TextToNumber(window.fields[index], conventions);
        } catch (const RuntimeError& error) {
            return error.Kind();
        }
    }
    return std::nullopt;
}

} // namespace
} // namespace tarvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvo;
    using namespace tarvo::fuzz;
    std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t header_end = input.find('\n');
    if (header_end == std::string_view::npos)
        return 0;
    const std::string_view header = input.substr(0, header_end);
    input.remove_prefix(header_end + 1);

    const NumberConventions conventions = ConventionsFor(header.empty() ? 'u' : header[0]);
    RecordingWindow window;
    window.picture_unreadable = header.size() > 1 && header[1] == '!';
    const int draw_digit = header.size() > 2 ? static_cast<unsigned char>(header[2]) % 10 : 5;
    const float draw = static_cast<float>(draw_digit) / 10;
    const PictureRotation rotation("pictures/", [draw] { return draw; });
    for (std::size_t index = 0; index < 4; ++index) {
        const std::size_t end = index < 3 ? input.find('\n') : std::string_view::npos;
        window.fields[index] = std::string(input.substr(0, end));
        input.remove_prefix(end == std::string_view::npos ? input.size() : end + 1);
    }

    std::optional<ErrorKind> failure;
    try {
        CalculateCommand(window, conventions, rotation);
    } catch (const RuntimeError& error) {
        failure = error.Kind();
    }

    // What the run should have done, step by step.
    PaymentInputs in{};
    const std::string picture = "picture:pictures/" + std::to_string(PictureNumber(draw)) + ".jpg";
    if (const std::optional<ErrorKind> field_failure = FieldFailure(window, in, conventions)) {
        Check(failure == field_failure,
              "a field that is no number did not stop the run with its error");
        Check(window.log.empty(), "a field that is no number left a visible effect");
        return 0;
    }
    if (window.picture_unreadable) {
        Check(failure == ErrorKind::PictureUnreadable,
              "an unreadable picture did not stop the run");
        Check(window.log == std::vector<std::string>{picture},
              "an unreadable picture left more than the attempt to show it");
        return 0;
    }
    double payment = 0;
    try {
        payment = MonthlyPayment(in, conventions);
    } catch (const RuntimeError& error) {
        Check(failure == error.Kind(), "a failing payment did not stop the run with its error");
        Check(error.Kind() == ErrorKind::Overflow || error.Kind() == ErrorKind::DivisionByZero ||
                  error.Kind() == ErrorKind::InvalidOperation,
              "the payment failed with a kind that is no arithmetic failure", error.what());
        Check(window.log == std::vector<std::string>{picture},
              "a failing payment left more than the new picture");
        return 0;
    }
    Check(!failure.has_value(), "a run whose every step succeeds failed");
    Check(std::isfinite(payment), "the payment is not finite");
    Check(CurrencyRound(payment, conventions) == payment, "the payment is not in currency units");
    Check(window.log.size() == 3 && window.log[0] == picture && window.log[1] == "alert" &&
              window.log[2].starts_with("line:"),
          "a successful run did not record picture, alert, line");
    CheckLine(window.log[2].substr(5), in, payment, conventions);
    return 0;
}
