#pragma once
// How the window reaches the user beyond its controls: the alert sound and the report of a
// failed calculation. The window talks to this interface, so tests can count alerts and record
// reports where the program would beep and open a dialog.

#include "runtime/runtime_error.h"

class QWidget;

namespace tarvo::qt {

class UserFeedback {
public:
    virtual ~UserFeedback() = default;
    // The system's default alert sound.
    virtual void Alert() = 0;
    // Tells the user that a calculation failed, with the error's message; returns once the user
    // has seen it. window is the window whose click failed.
    virtual void ReportFailure(QWidget& window, const RuntimeError& error) = 0;
};

// The desktop's own: QApplication::beep(), and a modal critical message box titled with the
// window's caption.
class SystemFeedback final : public UserFeedback {
public:
    void Alert() override;
    void ReportFailure(QWidget& window, const RuntimeError& error) override;
};

} // namespace tarvo::qt
