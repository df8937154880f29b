// The desktop's failure report: a modal critical message box with the report's title and text.

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include "runtime/runtime_error.h"
#include "window/qt/user_feedback.h"

namespace tarvo::qt::test {
namespace {

TEST(SystemFeedback, ReportsAFailureInAModalCriticalMessageBox)
{
    QWidget window;
    window.show();

    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool modal = false;
    // Runs inside the box's own event loop, reads it and closes it.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr)
            return;
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        modal = box->isModal();
        box->accept();
    });
    SystemFeedback(window).Report(
        {ErrorKind::PictureMissing, "TARVO", "The picture \"/p/3.jpg\" does not exist", {}});

    EXPECT_EQ(title, "TARVO");
    EXPECT_EQ(text, "The picture \"/p/3.jpg\" does not exist");
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_TRUE(modal);
}

} // namespace
} // namespace tarvo::qt::test
