// Clicks on Calculate Payment: the line, the picture and the alert of a calculation that works;
// and for each way a calculation fails, one report and nothing lost.

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <locale.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>

#include "window_fixture.h"

namespace tarvo::qt::test {
namespace {

// The expected line for the form's starting values; the two spaces before "at" and after "="
// belong to it, and the payment appears as 539.6 with no trailing zero.
const QString kDefaultLine = QStringLiteral("A loan of 90000 dollars  at 6% for 30 years =  539.6");

QColor CentreColour(const QImage& picture)
{
    // Samples the middle pixel, (77, 107) for a 155 x 215 picture by integer division, so a
    // picture drawn in one colour is judged by a single pixel.
    return picture.pixelColor(picture.width() / 2, picture.height() / 2);
}

TEST_F(WindowTest, ClickAppendsTheLineShowsThePictureAndAlertsOnce)
{
    ClickCalculate();
    // 90000 at 0.5% a month over 360 months: 539.5954726..., to the cent 539.60.
    EXPECT_EQ(Lines(), QStringList{kDefaultLine});
    EXPECT_EQ(m_feedback->alerts, 1);
    EXPECT_TRUE(m_feedback->reports.empty());
    const QImage shown = ShownPicture();
    // The expected size is in device pixels, so at a ratio of 2 the decoded picture must be 310 x
    // 430.
    const qreal ratio = Find<QLabel>("Image1").devicePixelRatioF();
    EXPECT_EQ(shown.size(), QSize(155, 215) * ratio)
        << "decoded at the box's size in device pixels";
    EXPECT_EQ(Find<QLabel>("Image1").pixmap().devicePixelRatio(), ratio);
    // No draw is set here, so picture 3 is the one this click is expected to show.
    EXPECT_TRUE(IsNear(CentreColour(shown), PictureColour(3)));
}

TEST_F(WindowTest, EachClickShowsTheDrawnPicture)
{
    for (int number = 1; number <= 6; ++number) {
        // Tags any failure inside the loop with the picture number being tried.
        SCOPED_TRACE(number);
        // Setting m_draw before each click decides which of pictures 1 to 6 that click shows.
        m_draw = DrawFor(number);
        ClickCalculate();
        EXPECT_TRUE(IsNear(CentreColour(ShownPicture()), PictureColour(number)));
    }
    // Each of the six clicks adds one line and one alert whatever picture it draws.
    EXPECT_EQ(Lines().size(), 6);
    EXPECT_EQ(m_feedback->alerts, 6);
}

TEST_F(WindowTest, TwoClicksAddTwoIdenticalLines)
{
    ClickCalculate();
    ClickCalculate();
    EXPECT_EQ(Lines(), QStringList({kDefaultLine, kDefaultLine}));
    EXPECT_EQ(m_feedback->alerts, 2);
}

TEST_F(WindowTest, NewLineIsNeitherSelectedNorScrolledTo)
{
    auto& list = Find<ResultsList>("List1");
    // Forty lines make the list overflow its box, so a scroll to the new line would be visible.
    for (int line = 0; line < 40; ++line)
        list.AppendLine("earlier line " + std::to_string(line));
    // Lets the list lay itself out before the scroll bar's maximum is read.
    QCoreApplication::processEvents();
    ASSERT_GT(list.verticalScrollBar()->maximum(), 0) << "the list must overflow its box";
    ClickCalculate();
    ASSERT_EQ(list.LineCount(), 41);
    EXPECT_EQ(list.Line(40), kDefaultLine);
    // Row -1 means no current row and no selection, and a scroll value of 0 shows the view stayed
    // at the top rather than following the new row at index 40.
    EXPECT_EQ(list.CurrentRow(), -1);
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_EQ(list.verticalScrollBar()->value(), 0);
}

// The window reads the user's locale at every click.
TEST_F(WindowTest, NumbersFollowTheUsersLocaleAtEachClick)
{
    // Only probes whether the German locale is installed; the handle is freed right away and not
    // used further.
    const locale_t german = newlocale(LC_ALL_MASK, "de_DE.UTF-8", locale_t{});
    if (german == locale_t{})
        GTEST_SKIP() << "de_DE.UTF-8 not generated (run through ctest)";
    freelocale(german);
    Type("txtRate", "6,5");
    // Only the environment changes between the clicks, so the first click reads "6,5" as 6.5 and
    // the second, under C, must refuse it.
    qputenv("LC_ALL", "de_DE.UTF-8");
    ClickCalculate();
    qputenv("LC_ALL", "C");
    ClickCalculate();
    // 90000 at 6.5% / 12 a month over 360 months: 568.8612...
    EXPECT_EQ(Lines(), QStringList{"A loan of 90000 dollars  at 6,5% for 30 years =  568.86"});
    ASSERT_EQ(m_feedback->reports.size(), 1u) << "\"6,5\" is no number in the C locale";
    EXPECT_EQ(m_feedback->reports[0].kind, ErrorKind::NotANumber);
}

void SetField(QWidget& window, const char* name, const QString& text)
{
    // Sets the text directly, with no key events.
    window.findChild<QLineEdit*>(QString::fromLatin1(name))->setText(text);
}

// Puts something else in the place of picture 3.
void ReplacePicture3(const QString& folder, const std::function<void(const QString&)>& put)
{
    const QString path = QDir(folder).filePath(QStringLiteral("3.jpg"));
    // The old 3.jpg goes first because a FIFO, directory or link cannot be created over an
    // existing file.
    QFile::remove(path);
    put(path);
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // A short write counts as failure as much as a failed open, so no row runs on a half-written
    // file.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

struct FailureCase {
    const char* name;
    // Changes the window's fields or the picture folder before the click.
    void (*arrange)(QWidget& window, const QString& folder);
    ErrorKind kind;
    bool picture_shown; // the failure comes after the new picture is shown
};

// clang-format off
const FailureCase kFailures[] = {
    {"EmptyRate", [](QWidget& window, const QString&) { SetField(window, "txtRate", ""); },
     ErrorKind::NotANumber, false},
    {"SalePriceNotANumber",
     [](QWidget& window, const QString&) { SetField(window, "txtSales", "100000x"); },
     ErrorKind::NotANumber, false},
    {"SalePriceBeyondTheDoubleRange",
     [](QWidget& window, const QString&) {
         // A 1 followed by 100000 zeros is 10^100000, far past the largest double of about
         // 1.8e308, so the report expected is Overflow.
         SetField(window, "txtSales", QStringLiteral("1") + QString(100'000, QLatin1Char('0')));
     },
     ErrorKind::Overflow, false},
    {"YearsZero", [](QWidget& window, const QString&) { SetField(window, "txtYears", "0"); },
     ErrorKind::DivisionByZero, true},
    {"MissingFolder", [](QWidget&, const QString& folder) { QDir(folder).removeRecursively(); },
     ErrorKind::PictureMissing, false},
    {"CorruptJpeg",
     [](QWidget&, const QString& folder) {
         ReplacePicture3(folder, [](const QString& path) {
             WriteBytes(path, QByteArray("\xFF\xD8\xFF\xE0 this is no picture", 24));
         });
     },
     ErrorKind::PictureUnreadable, false},
    {"EmptyFile",
     [](QWidget&, const QString& folder) {
         ReplacePicture3(folder, [](const QString& path) { WriteBytes(path, QByteArray()); });
     },
     ErrorKind::PictureUnreadable, false},
    {"DirectoryNamed3Jpg",
     [](QWidget&, const QString& folder) {
         // Leaves a directory named 3.jpg, a path that exists but is no file.
         ReplacePicture3(folder, [](const QString& path) { QDir().mkpath(path); });
     },
     ErrorKind::PictureUnreadable, false},
    {"FifoNamed3Jpg",
     [](QWidget&, const QString& folder) {
         ReplacePicture3(folder, [](const QString& path) {
             // Opening a FIFO for reading blocks until a writer appears, so this row expects an
             // unreadable report instead of a wait.
             if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
                 throw std::runtime_error("mkfifo failed");
         });
     },
     ErrorKind::PictureUnreadable, false},
    {"DanglingSymlinkNamed3Jpg",
     [](QWidget&, const QString& folder) {
         ReplacePicture3(folder, [&](const QString& path) {
             // gone.jpg is never created, so the path is a dangling link and is expected to count
             // as missing, not unreadable.
             QFile::link(QDir(folder).filePath(QStringLiteral("gone.jpg")), path);
         });
     },
     ErrorKind::PictureMissing, false},
    {"PictureOver200Megapixels",
     [](QWidget&, const QString& folder) {
         ReplacePicture3(folder, [](const QString& path) {
             // 20000 x 10001 is 200,020,000 pixels, just over 200 megapixels.
             WriteBytes(path, JpegClaiming(QSize(20000, 10001))); // 200.02 megapixels
         });
     },
     ErrorKind::PictureUnreadable, false},
};
// clang-format on

// Names the row in the test's name and in its failure messages.
void PrintTo(const FailureCase& failure, std::ostream* out)
{
    *out << failure.name;
}

// Each kFailures row runs as its own test on a fresh window.
class FailingClickTest : public WindowTest, public ::testing::WithParamInterface<FailureCase> { };

TEST_P(FailingClickTest, ReportsOnceAndLosesNothing)
{
    const FailureCase& failure = GetParam();
    // Taken before arrange, so a failure can be shown to leave the earlier picture in place.
    const qint64 picture_before = ShownPictureKey();
    failure.arrange(*m_window, m_pictures.path());

    ClickCalculate();

    ASSERT_EQ(m_feedback->reports.size(), 1u);
    EXPECT_EQ(m_feedback->reports[0].kind, failure.kind);
    EXPECT_TRUE(Lines().isEmpty());
    EXPECT_EQ(m_feedback->alerts, 0);
    // Only YearsZero sets this: its failure follows the drawing of picture 3, so the new picture
    // is expected rather than the old one.
    if (failure.picture_shown) {
        EXPECT_TRUE(IsNear(CentreColour(ShownPicture()), PictureColour(3)));
    } else {
        EXPECT_EQ(ShownPictureKey(), picture_before) << "the previous picture must stay";
    }
    // For the picture failures, the message must contain the full path of 3.jpg.
    if (failure.kind == ErrorKind::PictureMissing || failure.kind == ErrorKind::PictureUnreadable) {
        EXPECT_NE(m_feedback->reports[0].text.find(PicturePath(3).toStdString()), std::string::npos)
            << "the message names the file: " << m_feedback->reports[0].text;
    }
}

INSTANTIATE_TEST_SUITE_P(Window, FailingClickTest, ::testing::ValuesIn(kFailures),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             // The row's name ends the test's name, as in
                             // Window/FailingClickTest.ReportsOnceAndLosesNothing/EmptyRate.
                             return std::string(info.param.name);
                         });

TEST_F(WindowTest, AfterAFailureTheWindowGoesOn)
{
    // Picture 5 first gives a key that differs from picture 3's, to check it survives the failed
    // click.
    m_draw = DrawFor(5);
    ClickCalculate();
    const qint64 picture_5 = ShownPictureKey();

    m_draw = DrawFor(3);
    // Text in place of picture 3 makes the next click, drawn to 3, fail at the picture step.
    WriteBytes(PicturePath(3), QByteArray("not a picture"));
    ClickCalculate();
    ASSERT_EQ(m_feedback->reports.size(), 1u);
    EXPECT_EQ(ShownPictureKey(), picture_5) << "the picture of the last good click stays";
    EXPECT_EQ(Lines(), QStringList{kDefaultLine});

    // A real picture 3 again lets the third click succeed, showing the window goes on after a
    // failure.
    ASSERT_TRUE(WriteJpeg(PicturePath(3), PictureColour(3)));
    ClickCalculate();
    EXPECT_EQ(Lines(), QStringList({kDefaultLine, kDefaultLine}));
    EXPECT_TRUE(IsNear(CentreColour(ShownPicture()), PictureColour(3)));
    // Still one report and two alerts: the failed click added neither a line nor an alert.
    EXPECT_EQ(m_feedback->reports.size(), 1u);
    EXPECT_EQ(m_feedback->alerts, 2);
}

} // namespace
} // namespace tarvo::qt::test
