#pragma once
// How the Windows window reaches the user beyond its controls: the alert sound and the report of a
// failed calculation. The window talks to this interface, so tests can count alerts and record
// reports where the program would beep and open a message box.

#include <windows.h>

#include "runtime/runtime_error.h"

namespace tarvo::win32 {

class UserFeedback {
public:
    virtual ~UserFeedback() = default;
    // The system's default alert sound.
    virtual void Alert() = 0;
    // Tells the user that a calculation failed, with the error's message; returns once the user
    // has seen it. window is the window whose click failed.
    virtual void ReportFailure(HWND window, const RuntimeError& error) = 0;
};

// Windows' own: MessageBeep(MB_OK), and a modal message box titled "TARVO" with the error icon.
class SystemFeedback final : public UserFeedback {
public:
    void Alert() override;
    void ReportFailure(HWND window, const RuntimeError& error) override;
};

} // namespace tarvo::win32
