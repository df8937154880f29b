#pragma once
// How a window reaches the user beyond its controls: the alert sound and the report of a failed
// calculation. What a report says is decided here, once for every window, for the agent rather
// than the programmer: which field is wrong, by the label the window shows, what is wrong with it
// and what to type instead, with an example written as the user's conventions write numbers. Each
// window supplies its platform's sound and dialog, and tests record instead.

#include <optional>
#include <string>
#include <string_view>

#include "runtime/number_conventions.h"
#include "runtime/runtime_error.h"

namespace tarvo {

// The label the window shows for a field, without its colon: "Sale Price", "Down Payment",
// "Interest Rate", "Years".
std::string_view FieldLabel(InputField field);

// The numbers a report gives as examples, each written as the conventions write numbers, so that
// each reads back under them to the value it was written from: under American conventions
// "1,234.5", "-1,234.5", "250,000", "6", "30" and "-1200".
struct ReportExamples {
    std::string number;      // 1234.5: how a number is written here
    std::string negative;    // -1234.5
    std::string price;       // 250000, a sale price
    std::string rate;        // 6, an interest rate
    std::string years;       // 30, a term
    std::string lowest_rate; // -1200, the rate at and below which no payment may exist
};
ReportExamples ExamplesFor(const NumberConventions& conventions);

// One failed calculation as the user is told of it.
struct FailureReport {
    ErrorKind kind = ErrorKind::NotANumber;
    // The window's caption, "TARVO".
    std::string title;
    // What is wrong and what to do, in plain words.
    std::string text;
    // The field to change, which has the focus once the report is closed; none for a failure of
    // no field (a picture).
    std::optional<InputField> field;

    friend bool operator==(const FailureReport&, const FailureReport&) = default;
};

// The report of error for the window whose caption is caption, its examples written under
// conventions (the user's, as the calculation read its fields with them). Under American
// conventions an empty Interest Rate gives "The Interest Rate field is empty. Type a number,
// written here like 1,234.5."; under German ones "6.5" in it gives "The Interest Rate field holds
// "6.5", which is not how this computer writes numbers. Type 6,5; numbers are written here like
// 1.234,5."
FailureReport ReportOf(const RuntimeError& error, std::string_view caption,
                       const NumberConventions& conventions);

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
