// The program as main.cpp starts it, but with its six pictures in the folder named on its command
// line, for the tests that work the real window from outside its process and need its clicks to
// succeed: the program's own picture folder is fixed, and holds no pictures on a test machine.
// Usage: program_with_pictures FOLDER   (FOLDER ending in "/", holding 1.jpg to 6.jpg)

#include <cstdio>
#include <string>

#include <QApplication>

#include "pictures/picture_rotation.h"
#include "window/qt/main_window.h"

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fputs("usage: program_with_pictures FOLDER\n", stderr);
        return 2;
    }
    // The name by which assistive technology, and the tests, find the program.
    QApplication::setApplicationName(QStringLiteral("Tarvo"));
    tarvo::qt::MainWindow window{tarvo::PictureRotation(std::string(argv[1]))};
    window.show();
    return QApplication::exec();
}
