// The artwork bound into the program: the icon in its two sizes and 16 colours, and the picture
// shown before the first click.

#include <gtest/gtest.h>

#include <set>

#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QString>

namespace tarvo::qt::test {
namespace {

// Counts the distinct colours among pixels that are not fully transparent. Converting to ARGB32
// first makes every source format's pixels compare as plain 32-bit values, and leaving out
// alpha-zero pixels keeps an icon's clear background from counting, whatever RGB it carries.
int ColourCount(const QImage& image)
{
    std::set<QRgb> colours;
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (qAlpha(pixels.pixel(x, y)) != 0)
                colours.insert(pixels.pixel(x, y));
    return static_cast<int>(colours.size());
}

TEST(Resources, IconHas16ColoursAt16And32Pixels)
{
    struct IconCase {
        const char* file;
        std::set<int> sizes; // square, in pixels
    };
    // clang-format off
    const IconCase kIcons[] = {
        {":/tarvo/tarvo.ico", {16, 32}},
        {":/tarvo/tarvo-16.png", {16}},
        {":/tarvo/tarvo-32.png", {32}},
    };
    // clang-format on
    for (const IconCase& c : kIcons) {
        SCOPED_TRACE(c.file);
        // The reader walks every image the file holds. An .ico may carry several, while a PNG has
        // one, so jumpToNextImage fails after the first read and the loop runs once. Gathering
        // widths in a set lets repeats collapse, so the .ico must yield exactly {16, 32}.
        QImageReader reader(QString::fromLatin1(c.file));
        std::set<int> sizes;
        do {
            const QImage image = reader.read();
            ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
            EXPECT_EQ(image.width(), image.height());
            EXPECT_LE(ColourCount(image), 16);
            sizes.insert(image.width());
        } while (reader.jumpToNextImage());
        EXPECT_EQ(sizes, c.sizes);
    }
    // QIcon must also offer both sizes, as the window would load the icon.
    const QList<QSize> sizes = QIcon(QStringLiteral(":/tarvo/tarvo.ico")).availableSizes();
    EXPECT_TRUE(sizes.contains(QSize(16, 16)));
    EXPECT_TRUE(sizes.contains(QSize(32, 32)));
}

TEST(Resources, InitialPictureIsAColourJpegOfTheBoxSize)
{
    QImageReader reader(QStringLiteral(":/tarvo/house.jpg"));
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage house = reader.read();
    ASSERT_FALSE(house.isNull());
    EXPECT_EQ(house.size(), QSize(155, 215));
    EXPECT_FALSE(house.isGrayscale());
    // Bounds on the stored file's byte size, not on the decoded image.
    const qint64 bytes = QFile(QStringLiteral(":/tarvo/house.jpg")).size();
    EXPECT_GT(bytes, 8'000);
    EXPECT_LT(bytes, 13'000);
}

} // namespace
} // namespace tarvo::qt::test
