// The program's entry: the application, its identity and icon, and the window TARVO. Nothing of
// the program's own runs before the first click of Calculate Payment.

#include <QApplication>

#include "window/qt/main_window.h"
#include "window/qt/window_icon.h"
#include "window/version.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tarvo"));
    QApplication::setApplicationVersion(QStringLiteral(TARVO_VERSION));
    QApplication::setWindowIcon(tarvo::qt::WindowIcon());
    // The installed desktop entry, by which the desktop shows the running window with its icon.
    QApplication::setDesktopFileName(QStringLiteral("io.github.tarvo.Tarvo"));

    tarvo::qt::MainWindow window;
    window.show();
    return QApplication::exec();
}
