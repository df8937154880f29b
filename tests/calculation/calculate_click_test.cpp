#include "calculation/calculate_click.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/recording_feedback.h"
#include "tests/support/recording_window.h"

namespace tarvo {
namespace {

using test::RecordingFeedback;
using test::RecordingWindow;

// A click binds the command to the report: a failure at any step becomes exactly one report
// titled with the caption the window gives, and nothing passes out of the click.
TEST(CalculateClick, TurnsEachFailureIntoOneReportTitledWithTheCaption)
{
    struct Case {
        const char* name;
        const char* rate;
        bool picture_unreadable;
        std::vector<std::string> log; // the window's effects, as RecordingWindow logs them
        std::vector<FailureReport> reports;
    };
    const Case cases[] = {
        {"good click",
         "6",
         false,
         {"picture:p/1.jpg", "alert", "line:A loan of 90000 dollars  at 6% for 30 years =  539.6"},
         {}},
        {"empty rate", "", false, {}, {{ErrorKind::NotANumber, "TARVO", "\"\" is not a number"}}},
        {"unreadable picture",
         "6",
         true,
         {"picture:p/1.jpg"},
         {{ErrorKind::PictureUnreadable, "TARVO", "cannot read p/1.jpg"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWindow window;
        window.Field(InputField::Rate) = c.rate;
        window.picture_unreadable = c.picture_unreadable;
        RecordingFeedback feedback;
        CalculateClick(window, feedback, PictureRotation("p/", [] { return 0.0f; }), "TARVO");
        EXPECT_EQ(window.log, c.log);
        EXPECT_EQ(feedback.reports, c.reports);
    }
}

} // namespace
} // namespace tarvo
