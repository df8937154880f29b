#pragma once
// How a window reaches the user beyond its controls: the alert sound and the report of a failed
// calculation. What a report says is decided here, once for every window; each window supplies
// its platform's sound and dialog, and tests record instead.

#include <string>
#include <string_view>

#include "runtime/runtime_error.h"

namespace tarvo {

// One failed calculation as the user is told of it.
struct FailureReport {
    ErrorKind kind = ErrorKind::NotANumber;
    // The window's caption, "TARVO".
    std::string title;
    // The error's message in plain words, naming the offending text or file.
    std::string text;

    friend bool operator==(const FailureReport&, const FailureReport&) = default;
};

// The report of error for the window whose caption is caption.
FailureReport ReportOf(const RuntimeError& error, std::string_view caption);

class UserFeedback {
public:
    virtual ~UserFeedback() = default;
    // The system's default alert sound.
    virtual void Alert() = 0;
    // Shows the report in a modal message box with the error icon; returns once the user has
    // closed it.
    virtual void Report(const FailureReport& report) = 0;
};

} // namespace tarvo
