// Failing clicks through the real Windows window, under every locale of the table both windows'
// tests share: the report's exact text, the field that has the focus afterwards with its text
// selected, and the window otherwise as the failing step left it.

#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/report_cases.h"
#include "win32_fixture.h"
#include "window/win32/text.h"

namespace tarvo::test {
namespace {

using form::ControlName;

constexpr std::array<ControlName, 4> kFields = {ControlName::txtSales, ControlName::txtDown,
                                                ControlName::txtRate, ControlName::txtYears};

TEST_F(Win32WindowTest, AFailingClickReportsWhatToTypeAndFocusesTheFieldToChange)
{
    std::string locale = "(none yet)";
    for (const ReportCase& c : ReportCases()) {
        SCOPED_TRACE(c.name);
        if (c.locale != locale) {
            locale = c.locale;
            m_window.reset();
            MakeWindow(false, c.locale);
        }
        for (std::size_t field = 0; field < kFields.size(); ++field)
            SetText(Control(kFields[field]), c.fields[field]);
        SetFocus(Control(ControlName::Command1));
        const HBITMAP picture = ShownPicture();
        const std::vector<std::string> lines = Lines();
        const std::size_t reports = m_feedback->reports.size();

        Click();

        ASSERT_EQ(m_feedback->reports.size(), reports + 1);
        EXPECT_EQ(m_feedback->reports.back().kind, c.kind);
        EXPECT_EQ(m_feedback->reports.back().text, c.text);
        HWND focused = Control(kFields[static_cast<std::size_t>(c.focus)]);
        EXPECT_EQ(GetFocus(), focused);
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(focused, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                     reinterpret_cast<LPARAM>(&end));
        EXPECT_EQ(start, 0u);
        EXPECT_EQ(end, static_cast<DWORD>(GetWindowTextLengthW(focused)))
            << "typing must replace the whole text";
        for (std::size_t field = 0; field < kFields.size(); ++field)
            EXPECT_EQ(Text(Control(kFields[field])), c.fields[field]);
        EXPECT_EQ(Lines(), lines);
        if (!c.after_picture) {
            EXPECT_EQ(ShownPicture(), picture) << "the picture changed before the failure";
        }
    }
}

} // namespace
} // namespace tarvo::test
