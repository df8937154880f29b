#pragma once
// The desktop's own feedback for the window: QApplication::beep(), and each report in a modal
// critical message box over the window.

#include "calculation/user_feedback.h"

class QWidget;

namespace tarvo::qt {

class SystemFeedback final : public UserFeedback {
public:
    // window is the window whose clicks are reported; it outlives the feedback.
    explicit SystemFeedback(QWidget& window) : m_window(window) { }
    void Alert() override;
    void Report(const FailureReport& report) override;

private:
    QWidget& m_window;
};

} // namespace tarvo::qt
