#pragma once
// The program's one error type. A failing step throws it; the core never catches it, so it ends
// the calculation where it happened. Only the window's click binding catches it and reports it.

#include <stdexcept>
#include <string>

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

class RuntimeError : public std::runtime_error {
public:
    // detail is the message in plain words; it names the offending text or file.
    RuntimeError(ErrorKind kind, const std::string& detail)
        : std::runtime_error(detail), m_kind(kind)
    {
    }
    ErrorKind Kind() const { return m_kind; }

private:
    ErrorKind m_kind;
};

} // namespace tarvo
