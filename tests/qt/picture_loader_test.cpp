// Loading a picture for a box: the kinds of file refused, the size decoded, EXIF orientation.

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QTemporaryDir>

#include "runtime/runtime_error.h"
#include "window/qt/picture_loader.h"
#include "window_fixture.h"

namespace tarvo::qt::test {
namespace {

const QSize kBox(155, 215);

std::optional<ErrorKind> FailureOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const RuntimeError& error) {
        return error.Kind();
    }
    return std::nullopt;
}

// A picture whose left half is red and right half blue.
QImage HalvesPicture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter(&image).fillRect(0, 0, size.width() / 2, size.height(), Qt::red);
    return image;
}

// The JPEG of image with an EXIF block that gives its orientation (1 to 8).
QByteArray JpegWithOrientation(const QImage& image, int orientation)
{
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    // APP1 "Exif", a big-endian TIFF header and one IFD entry: tag 0x0112 (orientation), type
    // SHORT, count 1, the value left-justified in its four bytes.
    QByteArray exif("\xFF\xE1\x00\x22"
                    "Exif\x00\x00"
                    "MM\x00\x2A\x00\x00\x00\x08"
                    "\x00\x01"
                    "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x00\x00\x00"
                    "\x00\x00\x00\x00",
                    36);
    exif[29] = static_cast<char>(orientation);
    return jpeg.insert(2, exif); // just after the start-of-image marker
}

// The PNG of image with an eXIf chunk that gives its orientation (1 to 8), just after IHDR.
QByteArray PngWithOrientation(const QImage& image, int orientation)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // A big-endian TIFF header and one IFD entry, as in the JPEG's EXIF block above.
    QByteArray data("MM\x00\x2A\x00\x00\x00\x08"
                    "\x00\x01"
                    "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x00\x00\x00"
                    "\x00\x00\x00\x00",
                    26);
    data[19] = static_cast<char>(orientation);
    QByteArray chunk = "eXIf" + data;
    // The chunk's CRC-32 over its type and data, as PNG readers check it.
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : chunk) {
        crc ^= static_cast<quint8>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    crc ^= 0xFFFFFFFF;
    QByteArray framed;
    for (const quint32 value : {static_cast<quint32>(data.size())}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            framed.append(static_cast<char>((value >> shift) & 0xFF));
    }
    framed += chunk;
    for (int shift = 24; shift >= 0; shift -= 8)
        framed.append(static_cast<char>((crc >> shift) & 0xFF));
    return png.insert(8 + 25, framed); // after the signature and IHDR
}

class PictureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }
    std::string Path(const char* name) const { return m_folder.filePath(name).toStdString(); }
    void Write(const char* name, const QByteArray& bytes) const
    {
        QFile file(m_folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QTemporaryDir m_folder;
};

TEST_F(PictureLoaderTest, StretchesThePictureToTheBoxIgnoringItsProportions)
{
    ASSERT_TRUE(HalvesPicture(QSize(400, 100)).save(m_folder.filePath("wide.jpg")));
    const QImage loaded = LoadPicture(Path("wide.jpg"), kBox);
    EXPECT_EQ(loaded.size(), kBox);
    EXPECT_TRUE(IsNear(loaded.pixelColor(20, 107), Qt::red));
    EXPECT_TRUE(IsNear(loaded.pixelColor(135, 107), Qt::blue));
}

// A camera stores a portrait photograph landscape and says how to turn it; the picture is
// turned before it is stretched, so a portrait photograph fills the portrait box upright.
TEST_F(PictureLoaderTest, TurnsThePictureUprightByItsExifOrientation)
{
    struct OrientationCase {
        const char* name;
        int orientation;
        QPoint red; // where the stored left half lands in the box
        QPoint blue;
    };
    // clang-format off
    const OrientationCase kOrientations[] = {
        {"1: as stored", 1, QPoint(20, 107), QPoint(135, 107)},
        {"3: turned half round", 3, QPoint(135, 107), QPoint(20, 107)},
        {"6: turned a quarter clockwise", 6, QPoint(77, 20), QPoint(77, 195)},
        {"8: turned a quarter anticlockwise", 8, QPoint(77, 195), QPoint(77, 20)},
        {"2: mirrored", 2, QPoint(135, 107), QPoint(20, 107)},
        {"4: mirrored top to bottom", 4, QPoint(20, 107), QPoint(135, 107)},
        {"5: a quarter clockwise, mirrored", 5, QPoint(77, 20), QPoint(77, 195)},
        {"7: a quarter anticlockwise, mirrored", 7, QPoint(77, 195), QPoint(77, 20)},
    };
    // clang-format on
    // JPEG's orientation Qt reads itself; a PNG's eXIf chunk the loader reads, as the Windows
    // program does for every format.
    for (const OrientationCase& c : kOrientations) {
        SCOPED_TRACE(c.name);
        const QImage halves = HalvesPicture(QSize(320, 200));
        Write("turned.jpg", JpegWithOrientation(halves, c.orientation));
        Write("turned.png", PngWithOrientation(halves, c.orientation));
        for (const char* name : {"turned.jpg", "turned.png"}) {
            SCOPED_TRACE(name);
            const QImage loaded = LoadPicture(Path(name), kBox);
            ASSERT_EQ(loaded.size(), kBox);
            EXPECT_TRUE(IsNear(loaded.pixelColor(c.red), Qt::red));
            EXPECT_TRUE(IsNear(loaded.pixelColor(c.blue), Qt::blue));
        }
    }
}

// Qt's image readers refuse to allocate beyond QImageReader's allocation limit. Under a limit of
// 4 MB a 3000 x 2000 photograph (24 MB decoded) cannot be read whole, yet it loads for the box:
// the decoder scales it while decoding.
TEST_F(PictureLoaderTest, NeverDecodesALargePhotographAtFullSize)
{
    ASSERT_TRUE(HalvesPicture(QSize(3000, 2000)).save(m_folder.filePath("large.jpg"), "JPEG", 80));
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(4);
    const bool whole_decode_refused = QImageReader(m_folder.filePath("large.jpg")).read().isNull();
    std::optional<QImage> loaded;
    const auto failure = FailureOf([&] { loaded = LoadPicture(Path("large.jpg"), kBox); });
    QImageReader::setAllocationLimit(limit);

    ASSERT_TRUE(whole_decode_refused) << "the limit must be low enough to show the fault";
    ASSERT_EQ(failure, std::nullopt);
    EXPECT_EQ(loaded->size(), kBox);
}

TEST_F(PictureLoaderTest, RefusesAPictureClaimingOver200Megapixels)
{
    Write("huge.jpg", JpegClaiming(QSize(20000, 10001))); // 200,020,000 pixels
    try {
        LoadPicture(Path("huge.jpg"), kBox);
        FAIL() << "a 200.02-megapixel picture was accepted";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::PictureUnreadable);
        const std::string message = error.what();
        EXPECT_NE(message.find(Path("huge.jpg")), std::string::npos) << message;
        EXPECT_NE(message.find("20000 x 10001"), std::string::npos) << message;
    }
}

// Only a regular file is opened; anything else with a picture's name fails at once.
TEST_F(PictureLoaderTest, RefusesAllButRegularFiles)
{
    ASSERT_TRUE(HalvesPicture(QSize(40, 30)).save(m_folder.filePath("real.jpg")));
    ASSERT_TRUE(QDir(m_folder.path()).mkdir("folder.jpg"));
    ASSERT_EQ(::mkfifo(Path("fifo.jpg").c_str(), 0600), 0);
    const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socket_path = Path("socket.jpg");
    ASSERT_LT(socket_path.size(), sizeof address.sun_path);
    socket_path.copy(address.sun_path, socket_path.size());
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_TRUE(QFile::link(m_folder.filePath("real.jpg"), m_folder.filePath("link.jpg")));
    ASSERT_TRUE(QFile::link(m_folder.filePath("gone.jpg"), m_folder.filePath("dangling.jpg")));

    struct KindCase {
        const char* name;
        std::string path;
        std::optional<ErrorKind> failure;
    };
    // clang-format off
    const KindCase kKinds[] = {
        {"regular file", Path("real.jpg"), std::nullopt},
        {"symbolic link to a regular file", Path("link.jpg"), std::nullopt},
        {"nothing", Path("none.jpg"), ErrorKind::PictureMissing},
        {"dangling symbolic link", Path("dangling.jpg"), ErrorKind::PictureMissing},
        {"directory", Path("folder.jpg"), ErrorKind::PictureUnreadable},
        {"FIFO", Path("fifo.jpg"), ErrorKind::PictureUnreadable},
        {"socket", socket_path, ErrorKind::PictureUnreadable},
        {"device", "/dev/null", ErrorKind::PictureUnreadable},
    };
    // clang-format on
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FailureOf([&] { LoadPicture(c.path, kBox); }), c.failure);
    }
    ::close(listener);
}

} // namespace
} // namespace tarvo::qt::test
