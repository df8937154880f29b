// Loading a picture for a box: the kinds of file refused, the size decoded, EXIF orientation.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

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
#include "tests/support/picture_files.h"
#include "window/qt/picture_loader.h"
#include "window_fixture.h"

namespace tarvo::qt::test {
namespace {

const QSize kBox(155, 215);

using tarvo::test::Bytes;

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

// A camera stores a photograph as it was taken and says in its EXIF block (a PNG: its eXIf chunk)
// how to turn it; the picture is turned upright before it is stretched to the box, as in every
// window (tests/support/picture_files.h holds the table both windows check).
TEST_F(PictureLoaderTest, TurnsThePictureUprightForEveryExifOrientation)
{
    for (const char* seed : {"quadrants.jpg", "quadrants.png"}) {
        const Bytes stored = SourceFile(std::string("fuzz/corpus/picture_loader/") + seed);
        const bool jpeg = std::string_view(seed).ends_with(".jpg");
        for (const tarvo::test::OrientationCase& c : tarvo::test::OrientationCases()) {
            SCOPED_TRACE(std::string(seed) + ", " + c.name);
            const Bytes turned = jpeg ? tarvo::test::WithOrientation(stored, c.orientation)
                                      : tarvo::test::PngWithOrientation(stored, c.orientation);
            Write("turned", QByteArray(turned.data(), static_cast<qsizetype>(turned.size())));
            const QImage loaded = LoadPicture(Path("turned"), kBox);
            ASSERT_EQ(loaded.size(), kBox);
            for (std::size_t quadrant = 0; quadrant < 4; ++quadrant) {
                const auto [x, y] = tarvo::test::kQuadrantCentres[quadrant];
                const tarvo::test::Rgb want = c.shown[quadrant];
                EXPECT_TRUE(
                    IsNear(loaded.pixelColor(x, y), QColor(want.red, want.green, want.blue)))
                    << "quadrant " << quadrant << ": "
                    << loaded.pixelColor(x, y).name().toStdString();
            }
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
