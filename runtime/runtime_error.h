#pragma once
// The program's one error type. A failing step throws it; the core never handles it, so it ends
// the calculation where it happened. Only the click's binding catches it and reports it. Where a
// failure comes from what the user typed into a field, the error names the field and why, so that
// the report can say which field to change and how; where it comes from a picture file, the
// error holds the file's path, so that the report can name its folder.

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

namespace tarvo {

enum class ErrorKind {
    NotANumber,        // a field's text does not read as a number
    Overflow,          // a result or a number beyond the double range
    DivisionByZero,    // a divisor of zero, a zero number of payments among them
    InvalidOperation,  // a result that is not a number (0/0, inf - inf)
    PictureMissing,    // no file at the picture's path
    PictureUnreadable, // a file that is not a picture, or not a regular file
    LocaleUnavailable, // a named locale that is not installed
};

// The four input fields of the window, in the order the calculation reads them.
enum class InputField { Sales, Down, Rate, Years };

// Why a field's value could not be used.
enum class InputProblem {
    Unreadable,       // its text is no number, or a number beyond the range of numbers
    NoPayments,       // Years: a term of 0 gives no monthly payment
    TermTooLong,      // Years: more years than can be counted in months
    FinancedTooLarge, // Sale Price: the sale price less the down payment is beyond the range
    PaymentTooLarge,  // the payment is beyond the range, for the field that makes it so
    RateTooLow,       // Interest Rate: -1200% a year or below, where the term gives no payment
};

// The field a failure comes from: the field, the problem, and for an unreadable one its text.
struct InputFailure {
    InputField field = InputField::Sales;
    InputProblem problem = InputProblem::Unreadable;
    std::string text;

    friend bool operator==(const InputFailure&, const InputFailure&) = default;
};

class RuntimeError : public std::runtime_error {
public:
    // detail is the message in plain words; it names the offending text or file.
    RuntimeError(ErrorKind kind, const std::string& detail)
        : std::runtime_error(detail), m_kind(kind)
    {
    }
    ErrorKind Kind() const { return m_kind; }

    // The field the failure comes from; none for a failure of no field (a picture, a locale).
    const std::optional<InputFailure>& Input() const { return m_input; }
    // Names the field, as the calculation does where it reads or uses one; the error then passes
    // on as it was thrown.
    void SetInput(InputFailure input) { m_input = std::move(input); }

    // The picture file a failure comes from, as the message names it; empty for a failure of no
    // picture file.
    const std::string& PicturePath() const { return m_picture_path; }
    void SetPicturePath(std::string path) { m_picture_path = std::move(path); }

private:
    ErrorKind m_kind;
    std::optional<InputFailure> m_input;
    std::string m_picture_path;
};

} // namespace tarvo
