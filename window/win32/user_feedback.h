#pragma once
// Windows' own feedback for the window: MessageBeep(MB_OK), and each report in a modal message
// box with the error icon over the window.

#include <windows.h>

#include "calculation/user_feedback.h"

namespace tarvo::win32 {

class SystemFeedback final : public UserFeedback {
public:
    // window is the window whose clicks are reported.
    explicit SystemFeedback(HWND window) : m_window(window) { }
    void Alert() override;
    void Report(const FailureReport& report) override;

private:
    HWND m_window;
};

} // namespace tarvo::win32
