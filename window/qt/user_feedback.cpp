/*
 * Desktop feedback: a system beep for alerts, and each report in a critical message box.
 */
#include "window/qt/user_feedback.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace tarvo::qt {

void SystemFeedback::Alert()
{
    QApplication::beep();
}

void SystemFeedback::Report(const FailureReport& report)
{
    // Modal over the window, so it blocks the window until closed.
    QMessageBox::critical(&m_window, QString::fromStdString(report.title),
                          QString::fromStdString(report.text));
}

} // namespace tarvo::qt
