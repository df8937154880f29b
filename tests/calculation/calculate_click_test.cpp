#include "calculation/calculate_click.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/recording_feedback.h"
#include "tests/support/recording_window.h"
#include "tests/support/report_cases.h"

namespace tarvo {
namespace {

using test::RecordingFeedback;
using test::RecordingWindow;

// A click binds the command to the report: a failure at any step becomes exactly one report
// titled with the caption the window gives, nothing passes out of the click, and once the report
// is closed the field it names has the focus.
TEST(CalculateClick, TurnsEachFailureIntoOneReportAndThenFocusesItsField)
{
    struct Case {
        const char* name;
        const char* rate;
        const char* years;
        bool picture_unreadable;
        std::vector<std::string> log; // the window's effects, as RecordingWindow logs them
        std::vector<FailureReport> reports;
    };
    const std::string line = "line:A loan of 90000 dollars  at 6% for 30 years =  539.6";
    const Case cases[] = {
        {"good click", "6", "30", false, {"picture:p/1.jpg", "alert", line}, {}},
        {"empty rate",
         "",
         "30",
         false,
         {"focus:2"},
         {{ErrorKind::NotANumber, "TARVO",
           "The Interest Rate field is empty. Type a number, written here like " +
               test::OnThisPlatform("1234.5", "1,234.5") + ".",
           InputField::Rate}}},
        {"years 0",
         "6",
         "0",
         false,
         {"picture:p/1.jpg", "focus:3"},
         {{ErrorKind::DivisionByZero, "TARVO",
           "The Years field gives no monthly payment: a term of 0 years has none. Type a term "
           "longer than 0, such as 30.",
           InputField::Years}}},
        {"unreadable picture",
         "6",
         "30",
         true,
         {"picture:p/1.jpg"},
         {{ErrorKind::PictureUnreadable, "TARVO", "cannot read p/1.jpg", std::nullopt}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingWindow window;
        window.Field(InputField::Rate) = c.rate;
        window.Field(InputField::Years) = c.years;
        window.picture_unreadable = c.picture_unreadable;
        RecordingFeedback feedback;
        CalculateClick(window, feedback, PictureRotation("p/", [] { return 0.0f; }), "TARVO", "C");
        EXPECT_EQ(window.log, c.log);
        EXPECT_EQ(feedback.reports, c.reports);
    }
}

} // namespace
} // namespace tarvo
