/*
 * Beeps on an alert, and shows a failure's UTF-8 message in a critical box titled with the
 * window's caption.
 */
#include "window/user_feedback.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace tarvo {

void SystemFeedback::Alert()
{
    QApplication::beep();
}

void SystemFeedback::ReportFailure(QWidget& window, const RuntimeError& error)
{
    QMessageBox::critical(&window, window.windowTitle(), QString::fromUtf8(error.what()));
}

} // namespace tarvo
