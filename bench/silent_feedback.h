#pragma once
// Feedback for the benchmarks of every window: no sound and no dialog. Every click of a benchmark
// must succeed, so a report ends the benchmark program with its text.

#include <cstdio>
#include <cstdlib>

#include "calculation/user_feedback.h"

namespace tarvo::bench {

class SilentFeedback final : public UserFeedback {
public:
    void Alert() override { }
    void Report(const FailureReport& report) override
    {
        std::fprintf(stderr, "a benchmark's click failed: %s\n", report.text.c_str());
        std::exit(1);
    }
};

} // namespace tarvo::bench
