/*
 * Tests CalculateCommand against a RecordingWindow, which logs visible effects and the order in
 * which fields are read. The rotation's draw always gives 0.5 and counts its calls. The cases fix
 * the order of steps: all four fields convert first, then one picture is drawn and shown, then the
 * payment is computed, then the alert and the appended line. A failure at any step throws
 * RuntimeError and leaves only the effects of the steps before it.
 */
#include "calculation/calculate_command.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/runtime_error.h"
#include "tests/support/conventions.h"
#include "tests/support/recording_window.h"

namespace tarvo {
namespace {

using test::CommaConventions;
using test::RecordingWindow;
using test::UsConventions;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A rotation over a folder of the test's own whose draws always give picture 4 (0.5 * 6 + 1),
// counting how often it is asked.
class CalculateCommandTest : public ::testing::Test {
protected:
    // Returns the kind of a thrown RuntimeError, or none on success. Any other exception passes
    // out and fails the test.
    std::optional<ErrorKind> Run(const NumberConventions& conventions = UsConventions())
    {
        try {
            CalculateCommand(window, conventions, rotation);
        } catch (const RuntimeError& error) {
            return error.Kind();
        }
        return std::nullopt;
    }

    RecordingWindow window;
    int draws = 0;
    // Captures this so each draw counts in the fixture, and cases reset the count between runs.
    PictureRotation rotation{"pictures/", [this] {
                                 ++draws;
                                 return 0.5f;
                             }};
};

TEST_F(CalculateCommandTest, DefaultsShowPictureThenAlertThenAppendLine)
{
    // The window's default fields are a loan of 90000 at 6% for 30 years. The line keeps its two
    // spaces after "dollars" and after "=", and shows 539.6 without a trailing zero.
    EXPECT_EQ(Run(), std::nullopt);
    EXPECT_THAT(window.log,
                ElementsAre("picture:pictures/4.jpg", "alert",
                            "line:A loan of 90000 dollars  at 6% for 30 years =  539.6"));
    EXPECT_EQ(draws, 1);
    EXPECT_THAT(window.fields_read, ElementsAre(InputField::Sales, InputField::Down,
                                                InputField::Rate, InputField::Years));
}

TEST_F(CalculateCommandTest, WorkedCaseLine)
{
    // 900 less 300 gives 600, paid over 12 months at 1% a month. That payment rounds to 53.31.
    window.fields = {"900", "300", "12", "1"};
    EXPECT_EQ(Run(), std::nullopt);
    EXPECT_THAT(window.log, ElementsAre("picture:pictures/4.jpg", "alert",
                                        "line:A loan of 600 dollars  at 12% for 1 years =  53.31"));
}

TEST_F(CalculateCommandTest, FieldThatIsNoNumberStopsBeforeAnythingVisible)
{
    struct Case {
        const char* name;
        InputField field;
        const char* text;
        std::vector<InputField> read; // the fields read before the run stopped
    };
    // clang-format off
    const Case cases[] = {
        {"empty sale price", InputField::Sales, "", {InputField::Sales}},
        {"letters in the down payment", InputField::Down, "ten", {InputField::Sales, InputField::Down}},
        {"empty rate", InputField::Rate, "", {InputField::Sales, InputField::Down, InputField::Rate}},
        {"spaces only in the years", InputField::Years, "   ",
         {InputField::Sales, InputField::Down, InputField::Rate, InputField::Years}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh window and a zero draw count, so reads and draws from one
        // case don't carry into the next.
        window = RecordingWindow();
        draws = 0;
        window.Field(c.field) = c.text;
        EXPECT_EQ(Run(), std::optional(ErrorKind::NotANumber));
        EXPECT_THAT(window.log, IsEmpty());
        EXPECT_EQ(draws, 0); // the picture is chosen only after all four fields have converted
        // The run stops at the first field that fails, so later fields are never read.
        EXPECT_EQ(window.fields_read, c.read);
    }
}

TEST_F(CalculateCommandTest, FailingPaymentLeavesOnlyTheNewPicture)
{
    struct Case {
        const char* name;
        std::array<std::string, 4> fields;
        ErrorKind kind;
    };
    // clang-format off
    const Case cases[] = {
        {"years 0", {"100000", "10000", "6", "0"}, ErrorKind::DivisionByZero},
        {"financed amount overflows", {"1e308", "-1e308", "6", "30"}, ErrorKind::Overflow},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window = RecordingWindow();
        window.fields = c.fields;
        EXPECT_EQ(Run(), std::optional(c.kind));
        // Both failures come after the picture step, so the new picture stays shown with no alert
        // and no line.
        EXPECT_THAT(window.log, ElementsAre("picture:pictures/4.jpg"));
    }
}

TEST_F(CalculateCommandTest, UnreadablePictureStopsBeforeThePayment)
{
    window.picture_unreadable = true;
    EXPECT_EQ(Run(), std::optional(ErrorKind::PictureUnreadable));
    EXPECT_THAT(window.log, ElementsAre("picture:pictures/4.jpg")); // tried, then no alert or line

    // With years 0 as well, the picture fails first: it comes before the payment.
    window = RecordingWindow();
    window.picture_unreadable = true;
    window.Field(InputField::Years) = "0";
    EXPECT_EQ(Run(), std::optional(ErrorKind::PictureUnreadable));
}

TEST_F(CalculateCommandTest, TwoRunsAppendTwoIdenticalLines)
{
    EXPECT_EQ(Run(), std::nullopt);
    EXPECT_EQ(Run(), std::nullopt);
    const std::string line = "line:A loan of 90000 dollars  at 6% for 30 years =  539.6";
    EXPECT_THAT(window.log, ElementsAre("picture:pictures/4.jpg", "alert", line,
                                        "picture:pictures/4.jpg", "alert", line));
    // One draw per run: each run chooses its picture anew.
    EXPECT_EQ(draws, 2);
}

TEST_F(CalculateCommandTest, ReadsTheFieldsAfreshOnEveryRun)
{
    EXPECT_EQ(Run(), std::nullopt);
    window.fields = {"900", "300", "12", "1"};
    EXPECT_EQ(Run(), std::nullopt);
    window.Field(InputField::Rate) = "0";
    window.Field(InputField::Years) = "5";
    window.Field(InputField::Sales) = "700";
    window.Field(InputField::Down) = "100";
    // With rate 0, the payment is 600 over 60 months, exactly 10.
    EXPECT_EQ(Run(), std::nullopt);
    EXPECT_THAT(window.log, ElementsAre("picture:pictures/4.jpg", "alert",
                                        "line:A loan of 90000 dollars  at 6% for 30 years =  539.6",
                                        "picture:pictures/4.jpg", "alert",
                                        "line:A loan of 600 dollars  at 12% for 1 years =  53.31",
                                        "picture:pictures/4.jpg", "alert",
                                        "line:A loan of 600 dollars  at 0% for 5 years =  10"));
}

TEST_F(CalculateCommandTest, ReadsAndWritesInTheLocalesNumbers)
{
    // 90000 at 6.5% for 30 years is 568.86122114366737 before rounding.
    window.fields = {"100.000", "10.000", "6,5", "30"};
    // Under comma conventions "100.000" reads 100000 and "6,5" reads 6.5. The line shows the rate
    // as "6,5" but the payment as 568.86, with a point.
    EXPECT_EQ(Run(CommaConventions()), std::nullopt);
    EXPECT_THAT(window.log,
                ElementsAre("picture:pictures/4.jpg", "alert",
                            "line:A loan of 90000 dollars  at 6,5% for 30 years =  568.86"));
}

} // namespace
} // namespace tarvo
