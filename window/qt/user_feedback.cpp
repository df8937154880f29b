#include "window/qt/user_feedback.h"

#include <QApplication>
#include <QMessageBox>
#include <QString>

namespace tarvo::qt {

void SystemFeedback::Alert()
{
    QApplication::beep();
}

void SystemFeedback::ReportFailure(QWidget& window, const RuntimeError& error)
{
    QMessageBox::critical(&window, window.windowTitle(), QString::fromUtf8(error.what()));
}

} // namespace tarvo::qt
