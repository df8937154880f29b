// Hostile pictures in the place of picture 3, clicked one after another in one window. Each
// either shows, stretched to the box, or fails at the picture step with one report naming the
// file; a failure keeps the previous picture, and the list holds exactly the lines of the clicks
// that showed their picture. Directories, FIFOs, sockets, dangling links, empty files, EXIF
// orientation and the 200-megapixel bound for JPEG are in picture_loader_test.cpp and
// click_test.cpp.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include "window_fixture.h"

namespace tarvo::qt::test {
namespace {

const QString kDefaultLine = QStringLiteral("A loan of 90000 dollars  at 6% for 30 years =  539.6");
const QSize kBox(155, 215);
const QColor kRed(200, 30, 30);
const QColor kBlue(30, 30, 200);
// Where the left and right halves of a picture land in the box, and its top left corner.
const QPoint kLeft(20, 107);
const QPoint kRight(135, 107);
const QPoint kTopLeft(10, 10);

// 32 x 24, left half red and right half blue, in CMYK as Photoshop writes it (Adobe marker,
// inverted values). Qt cannot write CMYK; this was written by ImageMagick:
// convert -size 16x24 xc:'#c81e1e' -size 16x24 xc:'#1e1ec8' +append -colorspace CMYK -quality 85
// clang-format off
const unsigned char kCmykJpeg[] = {
    0xff, 0xd8, 0xff, 0xee, 0x00, 0x0e, 0x41, 0x64, 0x6f, 0x62, 0x65, 0x00,
    0x64, 0x00, 0x00, 0x00, 0x00, 0x02, 0xff, 0xdb, 0x00, 0x43, 0x00, 0x05,
    0x03, 0x04, 0x04, 0x04, 0x03, 0x05, 0x04, 0x04, 0x04, 0x05, 0x05, 0x05,
    0x06, 0x07, 0x0c, 0x08, 0x07, 0x07, 0x07, 0x07, 0x0f, 0x0b, 0x0b, 0x09,
    0x0c, 0x11, 0x0f, 0x12, 0x12, 0x11, 0x0f, 0x11, 0x11, 0x13, 0x16, 0x1c,
    0x17, 0x13, 0x14, 0x1a, 0x15, 0x11, 0x11, 0x18, 0x21, 0x18, 0x1a, 0x1d,
    0x1d, 0x1f, 0x1f, 0x1f, 0x13, 0x17, 0x22, 0x24, 0x22, 0x1e, 0x24, 0x1c,
    0x1e, 0x1f, 0x1e, 0xff, 0xdb, 0x00, 0x43, 0x01, 0x05, 0x05, 0x05, 0x07,
    0x06, 0x07, 0x0e, 0x08, 0x08, 0x0e, 0x1e, 0x14, 0x11, 0x14, 0x1e, 0x1e,
    0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e,
    0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e,
    0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e,
    0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e, 0x1e,
    0xff, 0xc0, 0x00, 0x14, 0x08, 0x00, 0x18, 0x00, 0x20, 0x04, 0x01, 0x22,
    0x00, 0x02, 0x11, 0x01, 0x03, 0x11, 0x01, 0x04, 0x22, 0x00, 0xff, 0xc4,
    0x00, 0x16, 0x00, 0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07, 0x06, 0xff, 0xc4,
    0x00, 0x14, 0x10, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xc4, 0x00, 0x15,
    0x01, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x06, 0xff, 0xc4, 0x00, 0x14, 0x11,
    0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    0x00, 0x00, 0x00, 0x00, 0x00, 0xff, 0xda, 0x00, 0x0e, 0x04, 0x01, 0x00,
    0x02, 0x11, 0x03, 0x11, 0x04, 0x00, 0x00, 0x3f, 0x00, 0xd3, 0x00, 0xbb,
    0x14, 0x57, 0x30, 0x14, 0x00, 0x01, 0x63, 0x2c, 0x01, 0x3f, 0x00, 0xe9,
    0x0d, 0x00, 0x14, 0x00, 0x01, 0x63, 0x2c, 0x01, 0xff, 0xd9
};
// clang-format on

QImage Halves(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(kBlue);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), kRed);
    return image;
}

QByteArray Encoded(const QImage& image, const char* format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(90);
    writer.setProgressiveScanWrite(progressive);
    if (!writer.write(image))
        throw std::runtime_error("cannot encode a " + std::string(format));
    return bytes;
}

const QByteArray& HalvesJpeg()
{
    static const QByteArray jpeg = Encoded(Halves(QSize(64, 48)), "jpeg");
    return jpeg;
}

// Where the entropy-coded data of a baseline JPEG begins: just after the scan header.
qsizetype ScanData(const QByteArray& jpeg)
{
    const qsizetype scan = jpeg.indexOf(QByteArray("\xFF\xDA", 2));
    if (scan < 0)
        throw std::logic_error("no scan header in Qt's JPEG");
    const int length = (static_cast<unsigned char>(jpeg[scan + 2]) << 8) |
                       static_cast<unsigned char>(jpeg[scan + 3]);
    return scan + 2 + length;
}

std::uint32_t Crc32(const char* data, qsizetype size)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (qsizetype index = 0; index < size; ++index) {
        crc ^= static_cast<unsigned char>(data[index]);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small PNG whose header claims the size, with the header's checksum made right so that the
// size is believed.
QByteArray PngClaiming(QSize size)
{
    QByteArray png = Encoded(Halves(QSize(8, 6)), "png");
    const qsizetype header = png.indexOf("IHDR");
    const auto put = [&](qsizetype at, std::uint32_t value) {
        for (int shift = 0; shift < 4; ++shift)
            png[at + shift] = static_cast<char>((value >> (24 - 8 * shift)) & 0xFF);
    };
    put(header + 4, static_cast<std::uint32_t>(size.width()));
    put(header + 8, static_cast<std::uint32_t>(size.height()));
    put(header + 17, Crc32(png.constData() + header, 17)); // over "IHDR" and its 13 bytes
    return png;
}

QByteArray RandomBytes(int count)
{
    std::mt19937 random(20031);
    QByteArray bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

void WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

void Link(const QString& target, const QString& link)
{
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) != 0)
        throw std::runtime_error("cannot link " + link.toStdString());
}

struct Probe {
    QPoint at;
    QColor colour;
};

struct HostilePicture {
    const char* name;
    std::function<void(const QString& path)> put; // puts the hostile thing at the path of 3.jpg
    std::optional<ErrorKind> failure;             // none: the picture shows
    std::vector<Probe> probes = {};               // colours of the picture shown
    const char* in_message = "";                  // what the report says besides the file
};

TEST_F(WindowTest, HostilePicturesShowOrFailAndNothingIsLost)
{
    m_draw = DrawFor(3);
    const QString path = PicturePath(3);
    const QString loop = m_pictures.filePath(QStringLiteral("loop.jpg"));
    const std::vector<Probe> halves = {{kLeft, kRed}, {kRight, kBlue}};
    // clang-format off
    const HostilePicture pictures[] = {
        {"random bytes named .jpg", [](const QString& p) { WriteBytes(p, RandomBytes(4096)); },
         ErrorKind::PictureUnreadable},
        {"PNG named .jpg", [](const QString& p) { WriteBytes(p, Encoded(Halves(QSize(64, 48)), "png")); },
         std::nullopt, halves},
        // 35 bytes: one red pixel, GIF89a.
        {"GIF named .jpg",
         [](const QString& p) {
             WriteBytes(p, QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00\xFF\x00\x00\x00\x00\x00"
                                      "\x2C\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02\x44\x01\x00\x3B",
                                      35));
         },
         std::nullopt, {{kLeft, Qt::red}, {kRight, Qt::red}}},
        {"JPEG cut before its scan header",
         [](const QString& p) { WriteBytes(p, HalvesJpeg().left(HalvesJpeg().indexOf("\xFF\xDA"))); },
         ErrorKind::PictureUnreadable},
        // libjpeg fills what is missing with grey, as a viewer shows a cut-off download.
        {"JPEG cut just after its scan header",
         [](const QString& p) { WriteBytes(p, HalvesJpeg().left(ScanData(HalvesJpeg()))); },
         std::nullopt},
        {"JPEG cut in the middle of its scan",
         [](const QString& p) {
             const qsizetype scan = ScanData(HalvesJpeg());
             WriteBytes(p, HalvesJpeg().left(scan + (HalvesJpeg().size() - scan) / 2));
         },
         std::nullopt, {{kTopLeft, kRed}}},
        {"progressive JPEG",
         [](const QString& p) { WriteBytes(p, Encoded(Halves(QSize(64, 48)), "jpeg", true)); },
         std::nullopt, halves},
        {"progressive JPEG cut in the middle",
         [](const QString& p) {
             const QByteArray jpeg = Encoded(Halves(QSize(64, 48)), "jpeg", true);
             WriteBytes(p, jpeg.left(jpeg.size() / 2));
         },
         ErrorKind::PictureUnreadable},
        {"CMYK JPEG",
         [](const QString& p) {
             WriteBytes(p, QByteArray(reinterpret_cast<const char*>(kCmykJpeg), sizeof kCmykJpeg));
         },
         std::nullopt, halves},
        {"JPEG whose header claims 65500 x 65500",
         [](const QString& p) { WriteBytes(p, JpegClaiming(QSize(65500, 65500))); },
         ErrorKind::PictureUnreadable, {}, "65500 x 65500"},
        {"PNG whose header claims 65500 x 65500",
         [](const QString& p) { WriteBytes(p, PngClaiming(QSize(65500, 65500))); },
         ErrorKind::PictureUnreadable, {}, "65500 x 65500"},
        {"symbolic link loop named 3.jpg",
         [&](const QString& p) {
             QFile::remove(loop);
             Link(loop, p);
             Link(p, loop);
         },
         ErrorKind::PictureUnreadable},
        {"JPEG again after the loop", [](const QString& p) { WriteBytes(p, HalvesJpeg()); },
         std::nullopt, halves},
    };
    // clang-format on

    QStringList lines;
    std::size_t reports = 0;
    for (const HostilePicture& c : pictures) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        c.put(path);
        const qint64 picture_before = ShownPictureKey();

        ClickCalculate();

        if (c.failure) {
            ASSERT_EQ(m_feedback->reports.size(), ++reports);
            const FailureReport& report = m_feedback->reports.back();
            EXPECT_EQ(report.kind, *c.failure);
            EXPECT_NE(report.text.find(path.toStdString()), std::string::npos) << report.text;
            EXPECT_NE(report.text.find(c.in_message), std::string::npos) << report.text;
            EXPECT_EQ(ShownPictureKey(), picture_before) << "the previous picture must stay";
        } else {
            ASSERT_EQ(m_feedback->reports.size(), reports)
                << "refused: " << m_feedback->reports.back().text;
            lines << kDefaultLine;
            EXPECT_NE(ShownPictureKey(), picture_before);
            const QImage shown = ShownPicture();
            EXPECT_EQ(shown.size(), kBox);
            for (const Probe& probe : c.probes) {
                EXPECT_TRUE(IsNear(shown.pixelColor(probe.at), probe.colour))
                    << "at (" << probe.at.x() << ", " << probe.at.y()
                    << "): " << shown.pixelColor(probe.at).name().toStdString();
            }
        }
        EXPECT_EQ(Lines(), lines);
        EXPECT_EQ(m_feedback->alerts, lines.size());
    }
}

} // namespace
} // namespace tarvo::qt::test
