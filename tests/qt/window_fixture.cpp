/*
 * Builds the fixture's pieces: SetUp writes one solid-colour JPEG per picture number into a
 * temporary folder, then opens a MainWindow on that folder whose rotation asks the fixture for its
 * draw. Tests then drive the window as a user would, finding each control by object name, typing
 * into line edits and clicking the calculate button, and read back the shown picture and the
 * result lines. The lambda captures this and returns m_draw when the rotation calls it, not when
 * the window opens. SourceFile and JpegClaiming build JPEG bytes from a file of the source tree.
 */
#include "window_fixture.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <QBuffer>
#include <QByteArray>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTest>

#include "pictures/picture_rotation.h"

namespace tarvo::qt::test {

//                          name         left  top  width height (pixels: twips / 15)
const std::array<Placement, 14> kPlacements = {{
    {"Calendar1", QRect(312, 304, 241, 153)},
    {"List1", QRect(8, 304, 305, 147)},
    {"Command1", QRect(136, 248, 153, 33)},
    {"Text2", QRect(8, 8, 313, 57)},
    {"Text1", QRect(360, 240, 161, 41)},
    {"txtDown", QRect(152, 120, 129, 19)},
    {"txtYears", QRect(152, 192, 121, 19)},
    {"txtRate", QRect(152, 152, 129, 19)},
    {"txtSales", QRect(152, 88, 129, 25)},
    {"Image1", QRect(360, 16, 155, 215)},
    {"Label4", QRect(24, 128, 97, 17)},
    {"Label3", QRect(24, 192, 57, 17)},
    {"Label2", QRect(24, 160, 65, 17)},
    {"Label1", QRect(24, 96, 65, 17)},
}};

QColor PictureColour(int number)
{
    // Index 0 holds picture 1's colour, so the table must have PictureCount entries.
    static const std::array<QColor, 6> colours = {
        QColor(200, 30, 30),  QColor(30, 160, 30),  QColor(30, 30, 200),
        QColor(220, 200, 30), QColor(160, 30, 160), QColor(30, 160, 160),
    };
    // std::array::at throws std::out_of_range for a number outside 1 to 6 instead of reading past
    // the table.
    return colours.at(static_cast<std::size_t>(number - 1));
}

float DrawFor(int number)
{
    // For picture 3 of six: (3 - 0.5) / 6 ≈ 0.417, the middle of [2/6, 3/6), far from either edge.
    return (static_cast<float>(number) - 0.5f) / static_cast<float>(PictureCount);
}

bool IsNear(const QColor& actual, const QColor& expected)
{
    constexpr int kTolerance = 12;
    // Each channel is checked on its own: (200, 30, 30) against (209, 25, 41) passes, since no
    // channel is off by more than 12.
    return std::abs(actual.red() - expected.red()) <= kTolerance &&
           std::abs(actual.green() - expected.green()) <= kTolerance &&
           std::abs(actual.blue() - expected.blue()) <= kTolerance;
}

bool WriteJpeg(const QString& path, const QColor& colour, QSize size)
{
    // Format_RGB32 holds no alpha, so the saved file is the opaque colour.
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image.save(path, "JPEG", 95);
}

void WindowTest::SetUp()
{
    // A failed ASSERT returns from SetUp, so no picture is written and no window opens without the
    // folder.
    ASSERT_TRUE(m_pictures.isValid());
    for (int number = 1; number <= PictureCount; ++number)
        ASSERT_TRUE(WriteJpeg(PicturePath(number), PictureColour(number)));
    OpenWindow();
}

void WindowTest::OpenWindow()
{
    // The old window is destroyed before the new one is built, so the two never exist at once.
    m_window.reset();
    m_window = std::make_unique<MainWindow>(PictureRotation(Folder(), [this] { return m_draw; }),
                                            m_feedback, m_locale);
    m_window->show();
    // Later clicks and pixmap reads need a window that is on screen; a timeout fails the test
    // here.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window.get()));
}

QString WindowTest::PicturePath(int number) const
{
    return m_pictures.filePath(QString::number(number) + QStringLiteral(".jpg"));
}

std::string WindowTest::Folder() const
{
    return m_pictures.path().toStdString() + "/";
}

void WindowTest::Type(const char* field, const QString& text)
{
    auto& edit = Find<QLineEdit>(field);
    edit.setFocus();
    edit.selectAll();
    // Select all and Delete clear the old text through key events, so keyClicks types into an
    // empty field.
    QTest::keyClick(&edit, Qt::Key_Delete);
    QTest::keyClicks(&edit, text);
}

void WindowTest::ClickCalculate()
{
    QTest::mouseClick(&Find<QPushButton>("Command1"), Qt::LeftButton);
}

QImage WindowTest::ShownPicture() const
{
    return Find<QLabel>("Image1").pixmap().toImage();
}

qint64 WindowTest::ShownPictureKey() const
{
    // The cache key changes when the label gets another pixmap, so a test can tell a new picture
    // from the same one even where their colours match.
    return Find<QLabel>("Image1").pixmap().cacheKey();
}

QStringList WindowTest::Lines() const
{
    QStringList lines;
    const auto& list = Find<ResultsList>("List1");
    for (int row = 0; row < list.LineCount(); ++row)
        lines << list.Line(row);
    return lines;
}

} // namespace tarvo::qt::test

namespace tarvo::qt::test {

tarvo::test::Bytes SourceFile(const std::string& relative)
{
    // TARVO_SOURCE_DIR is set at build time; binary mode keeps the bytes unchanged on every
    // platform.
    std::ifstream file(std::string(TARVO_SOURCE_DIR) + "/" + relative, std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + relative);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

QByteArray JpegClaiming(QSize size)
{
    const tarvo::test::Bytes jpeg = tarvo::test::JpegClaiming(
        SourceFile("fuzz/corpus/picture_loader/baseline_halves.jpg"),
        static_cast<std::uint16_t>(size.width()), static_cast<std::uint16_t>(size.height()));
    return {jpeg.data(), static_cast<qsizetype>(jpeg.size())};
}

} // namespace tarvo::qt::test
