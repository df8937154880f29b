/*
 * Sounds the system beep for alerts, and shows each failure report's UTF-8 title and text as
 * UTF-16 in an error message box.
 */
#include "window/win32/user_feedback.h"

#include "window/win32/text.h"

namespace tarvo::win32 {

void SystemFeedback::Alert()
{
    MessageBeep(MB_OK);
}

void SystemFeedback::Report(const FailureReport& report)
{
    MessageBoxW(m_window, Wide(report.text).c_str(), Wide(report.title).c_str(),
                MB_OK | MB_ICONERROR);
}

} // namespace tarvo::win32
