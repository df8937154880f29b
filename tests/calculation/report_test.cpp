// What a failing click reports, under every locale of the table both windows' tests share: the
// exact text, and the field that has the focus once the report is closed.

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include "runtime/windows_text.h"
#endif

#include "calculation/calculate_click.h"
#include "runtime/number_conventions.h"
#include "runtime/numbers.h"
#include "tests/support/recording_feedback.h"
#include "tests/support/recording_window.h"
#include "tests/support/report_cases.h"

namespace tarvo {
namespace {

TEST(FailureReports, SayWhichFieldIsWrongAndHowToWriteItHere)
{
    for (const test::ReportCase& c : test::ReportCases()) {
        SCOPED_TRACE(c.name);
        test::RecordingWindow window;
        window.fields = c.fields;
        test::RecordingFeedback feedback;
        CalculateClick(window, feedback, PictureRotation("p/", [] { return 0.0f; }), "TARVO",
                       c.locale);
        ASSERT_EQ(feedback.reports.size(), 1u);
        const FailureReport& report = feedback.reports[0];
        EXPECT_EQ(report.kind, c.kind);
        EXPECT_EQ(report.title, "TARVO");
        EXPECT_EQ(report.text, c.text);
        EXPECT_EQ(report.field, c.focus);
        std::vector<std::string> log;
        if (c.after_picture)
            log.push_back("picture:p/1.jpg");
        log.push_back("focus:" + std::to_string(static_cast<int>(c.focus)));
        EXPECT_EQ(window.log, log) << "the window, besides the picture, stays as it was";
        EXPECT_EQ(feedback.alerts, 0);
    }
}

// The names of every locale there is to walk: on Windows every one Windows knows, the invariant
// one as "C"; elsewhere every one the tests compile, and C.
std::vector<std::string> EveryLocale()
{
    std::vector<std::string> names = {"C"};
#ifdef _WIN32
    EnumSystemLocalesEx(
        [](LPWSTR name, DWORD, LPARAM names) -> BOOL {
            if (name[0] != L'\0')
                reinterpret_cast<std::vector<std::string>*>(names)->push_back(Utf8(name));
            return TRUE;
        },
        LOCALE_ALL, reinterpret_cast<LPARAM>(&names), nullptr);
#else
    const std::string compiled = TARVO_TEST_LOCALE_NAMES;
    for (std::size_t start = 0; start < compiled.size();) {
        const std::size_t end = std::min(compiled.find(',', start), compiled.size());
        names.push_back(compiled.substr(start, end - start));
        start = end + 1;
    }
#endif
    return names;
}

// Every example a report shows reads back, in every locale, to the value it was written from, so
// that what the report tells the user to type is a number there; and so does 6.5, 1234567.89 and
// -0.25 as a report writes a number the user meant.
TEST(FailureReports, ShowExamplesThatReadBackInEveryLocale)
{
    std::size_t locales = 0;
    for (const std::string& name : EveryLocale()) {
        SCOPED_TRACE(name);
        const NumberConventions conventions = ConventionsOfLocale(name);
        const ReportExamples examples = ExamplesFor(conventions);
        const std::pair<const std::string*, double> shown[] = {
            {&examples.number, 1234.5}, {&examples.negative, -1234.5},
            {&examples.price, 250000},  {&examples.rate, 6},
            {&examples.years, 30},      {&examples.lowest_rate, -1200},
        };
        for (const auto& [text, value] : shown)
            EXPECT_EQ(TextToNumber(*text, conventions), value) << *text;
        for (const double meant : {6.5, 1234567.89, -0.25}) {
            const std::string text = GroupedNumberText(meant, conventions);
            EXPECT_EQ(TextToNumber(text, conventions), meant) << text;
        }
        ++locales;
    }
    std::printf("%zu locales, every example read back\n", locales);
}

} // namespace
} // namespace tarvo
