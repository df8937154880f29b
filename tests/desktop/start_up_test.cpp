// What the program takes at start-up by its cheaper way must be what the slower way gave: the
// window icon from its PNG files, the calendar's arrows without the fallback icon theme.

#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QToolButton>

#include "window/qt/month_calendar.h"
#include "window/qt/window_icon.h"

namespace tarvo::qt::test {
namespace {

// Every picture of tarvo.ico, the icon the Windows build binds in, at its size and pixel for
// pixel; and no other size.
TEST(StartUp, WindowIconIsThePicturesOfTheIco)
{
    const QIcon icon = WindowIcon();
    QImageReader reader(QStringLiteral(":/tarvo/tarvo.ico"));
    QList<QSize> ico_sizes;
    do {
        const QImage picture = reader.read().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(picture.isNull()) << reader.errorString().toStdString();
        SCOPED_TRACE(picture.width());
        ico_sizes.append(picture.size());
        EXPECT_TRUE(
            icon.pixmap(picture.size(), 1.0).toImage().convertToFormat(QImage::Format_ARGB32) ==
            picture);
    } while (reader.jumpToNextImage());
    EXPECT_TRUE(icon.availableSizes() == ico_sizes);
}

// The calendar's arrows are the style's at every size it has, and the folders Qt searches for
// theme icons are the same after the calendar is built as before, here a list of the test's own.
TEST(StartUp, CalendarArrowsAreTheStylesAndIconFoldersAreKept)
{
    const QStringList qt_folders = QIcon::themeSearchPaths();
    const QStringList folders = {QStringLiteral("/nonexistent/icons"), QStringLiteral(":/icons")};
    QIcon::setThemeSearchPaths(folders);
    const MonthCalendar calendar;
    const QStringList folders_after = QIcon::themeSearchPaths();
    QIcon::setThemeSearchPaths(qt_folders);
    EXPECT_EQ(folders_after.join(u';').toStdString(), folders.join(u';').toStdString());

    struct ArrowCase {
        const char* button;
        QStyle::StandardPixmap arrow;
    };
    const ArrowCase kArrows[] = {
        {"qt_calendar_prevmonth", QStyle::SP_ArrowLeft},
        {"qt_calendar_nextmonth", QStyle::SP_ArrowRight},
    };
    for (const ArrowCase& c : kArrows) {
        SCOPED_TRACE(c.button);
        const auto* button = calendar.findChild<QToolButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        const QIcon expected = calendar.style()->standardIcon(c.arrow, nullptr, &calendar);
        ASSERT_FALSE(expected.availableSizes().isEmpty());
        EXPECT_TRUE(button->icon().availableSizes() == expected.availableSizes());
        for (const QSize& size : expected.availableSizes()) {
            SCOPED_TRACE(size.width());
            EXPECT_TRUE(button->icon().pixmap(size, 1.0).toImage() ==
                        expected.pixmap(size, 1.0).toImage());
        }
    }
}

} // namespace
} // namespace tarvo::qt::test
