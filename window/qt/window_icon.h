#pragma once
// The icon of the program's windows, set once for the application.

#include <QIcon>
#include <QSize>
#include <QString>

namespace tarvo::qt {

// The house at 16 and 32 pixels, from the PNG files that are also installed into the icon
// theme. tarvo.ico holds the same two pictures for the Windows build's resource file; taking it
// here would load Qt's ICO reader plug-in at start-up, where PNG is read by Qt itself.
inline QIcon WindowIcon()
{
    QIcon icon;
    icon.addFile(QStringLiteral(":/tarvo/tarvo-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/tarvo/tarvo-32.png"), QSize(32, 32));
    return icon;
}

} // namespace tarvo::qt
