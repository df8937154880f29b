#pragma once
// Feedback that records where a window would beep and open a message box: it counts the alerts
// and keeps every report, for the tests of every window.

#include <string>
#include <vector>

#include "calculation/user_feedback.h"
#include "runtime/runtime_error.h"

namespace tarvo::test {

class RecordingFeedback final : public UserFeedback {
public:
    void Alert() override { ++alerts; }
    void Report(const FailureReport& report) override { reports.push_back(report); }

    // The reports' kinds and texts, in the order they came.
    std::vector<ErrorKind> Kinds() const
    {
        std::vector<ErrorKind> kinds;
        for (const FailureReport& report : reports)
            kinds.push_back(report.kind);
        return kinds;
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const FailureReport& report : reports)
            texts.push_back(report.text);
        return texts;
    }

    int alerts = 0;
    std::vector<FailureReport> reports;
};

} // namespace tarvo::test
