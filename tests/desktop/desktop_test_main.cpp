// The entry of the desktop tests: one QApplication, offscreen, in the C locale, with the fonts
// the installed program gets (the build's fontconfig file, TARVO_TEST_FONTCONFIG_FILE) and, for
// the high-density tests, the scale factor TARVO_TEST_SCALE_FACTOR. Set here rather than by
// ctest, so that the tests hold the same when their binary is run by hand.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QtGlobal>

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("LC_ALL", "C");
    qputenv("FONTCONFIG_FILE", TARVO_TEST_FONTCONFIG_FILE);
#ifdef TARVO_TEST_SCALE_FACTOR
    qputenv("QT_SCALE_FACTOR", TARVO_TEST_SCALE_FACTOR);
#endif
    ::testing::InitGoogleMock(&argc, argv);
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
