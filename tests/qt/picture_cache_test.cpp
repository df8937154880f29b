// The last picture kept by PictureLoader: an unchanged file is not decoded again, but every load
// still examines and opens the file, so any change to it, its removal or its replacement by
// something unreadable is seen at once.

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <variant>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include "runtime/runtime_error.h"
#include "window/qt/picture_loader.h"
#include "window_fixture.h"

namespace tarvo::qt::test {
namespace {

using namespace std::chrono_literals;

const QSize kBox(155, 215);
const QColor kRed(200, 30, 30);
const QColor kBlue(30, 30, 200);
// Every picture file of these tests has this many bytes, so that a changed picture can keep its
// file's size: a JPEG decoder stops at the end-of-image marker and ignores what follows.
constexpr qsizetype kFileBytes = 8192;

QByteArray PaddedJpeg(const QColor& colour)
{
    QImage image(60, 40, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    if (bytes.size() > kFileBytes)
        throw std::logic_error("test JPEG larger than its padded size");
    bytes.append(kFileBytes - bytes.size(), '\0');
    return bytes;
}

// Writes bytes over the file at path, keeping the file (its inode) when it exists.
void Overwrite(const std::string& path, const QByteArray& bytes)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("cannot write " + path);
}

struct stat StatusOf(const std::string& path)
{
    struct stat status { };
    if (::stat(path.c_str(), &status) != 0)
        throw std::runtime_error("cannot examine " + path);
    return status;
}

// Gives the file the access and modification times it had in status.
void RestoreTimes(const std::string& path, const struct stat& status)
{
    const timespec times[2] = {status.st_atim, status.st_mtim};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0)
        throw std::runtime_error("cannot set the times of " + path);
}

// Waits until a file written now gets a later change time than the file at path has: the kernel
// stamps files from a clock that moves in steps of a few milliseconds.
void WaitForTheFileClockToPass(const std::string& path)
{
    const timespec changed = StatusOf(path).st_ctim;
    for (;;) {
        timespec now{};
        ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
        if (now.tv_sec > changed.tv_sec ||
            (now.tv_sec == changed.tv_sec && now.tv_nsec > changed.tv_nsec))
            return;
        std::this_thread::sleep_for(1ms);
    }
}

struct Reused { };
struct Decoded {
    QColor colour;
};
struct Fails {
    ErrorKind kind;
};
using Outcome = std::variant<Reused, Decoded, Fails>;

class PictureCacheTest : public ::testing::Test {
public:
    std::string Path(const char* name) const { return m_folder.filePath(name).toStdString(); }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        WritePictures();
    }
    // 3.jpg red and 4.jpg blue, in a folder that holds nothing else.
    void WritePictures() const
    {
        QDir(m_folder.path()).removeRecursively();
        QDir().mkpath(m_folder.path());
        Overwrite(Path("3.jpg"), PaddedJpeg(kRed));
        Overwrite(Path("4.jpg"), PaddedJpeg(kBlue));
    }

    QTemporaryDir m_folder;
    // Files written by the test itself are only milliseconds old; the rows below arrange any
    // change so that the file's times show it, which is all the loader relies on.
    PictureLoader m_loader{0ns};
};

struct ChangeCase {
    const char* name;
    // Changes what is at 3.jpg after it was loaded once; returns the path to load next.
    std::string (*change)(PictureCacheTest& test, PictureLoader& loader, const std::string& path);
    Outcome outcome;
};

// clang-format off
const ChangeCase kChanges[] = {
    {"unchanged", [](auto&, auto&, const std::string& path) { return path; }, Reused{}},
    {"read again and again",
     [](auto&, PictureLoader& loader, const std::string& path) {
         loader.Load(path, kBox);
         loader.Load(path, kBox);
         return path;
     },
     Reused{}},
    {"rewritten in place with its size and times kept",
     [](auto&, auto&, const std::string& path) {
         const struct stat before = StatusOf(path);
         WaitForTheFileClockToPass(path);
         Overwrite(path, PaddedJpeg(kBlue));
         RestoreTimes(path, before);
         return path;
     },
     Decoded{kBlue}},
    {"replaced by another file of its size and times",
     [](PictureCacheTest& test, auto&, const std::string& path) {
         const struct stat before = StatusOf(path);
         const std::string other = test.Path("other.jpg");
         Overwrite(other, PaddedJpeg(kBlue));
         RestoreTimes(other, before);
         if (::rename(other.c_str(), path.c_str()) != 0)
             throw std::runtime_error("cannot rename");
         return path;
     },
     Decoded{kBlue}},
    {"rewritten with another size",
     [](auto&, auto&, const std::string& path) {
         QByteArray bytes = PaddedJpeg(kBlue);
         bytes.chop(100);
         Overwrite(path, bytes);
         return path;
     },
     Decoded{kBlue}},
    {"touched, its content the same",
     [](auto&, auto&, const std::string& path) {
         WaitForTheFileClockToPass(path);
         if (::utimensat(AT_FDCWD, path.c_str(), nullptr, 0) != 0)
             throw std::runtime_error("cannot touch");
         return path;
     },
     Decoded{kRed}},
    {"another picture loaded in between: only the last one is kept",
     [](PictureCacheTest& test, PictureLoader& loader, const std::string& path) {
         loader.Load(test.Path("4.jpg"), kBox);
         return path;
     },
     Decoded{kRed}},
    {"the same file by another path",
     [](PictureCacheTest& test, auto&, const std::string& path) {
         std::string link = test.Path("link.jpg");
         if (::link(path.c_str(), link.c_str()) != 0)
             throw std::runtime_error("cannot link");
         return link;
     },
     Decoded{kRed}},
    {"removed",
     [](auto&, auto&, const std::string& path) {
         ::unlink(path.c_str());
         return path;
     },
     Fails{ErrorKind::PictureMissing}},
    {"corrupted in place with its size and times kept",
     [](auto&, auto&, const std::string& path) {
         const struct stat before = StatusOf(path);
         WaitForTheFileClockToPass(path);
         Overwrite(path, QByteArray(kFileBytes, 'x'));
         RestoreTimes(path, before);
         return path;
     },
     Fails{ErrorKind::PictureUnreadable}},
    {"replaced by a directory",
     [](auto&, auto&, const std::string& path) {
         ::unlink(path.c_str());
         QDir().mkpath(QString::fromStdString(path));
         return path;
     },
     Fails{ErrorKind::PictureUnreadable}},
    {"replaced by a FIFO",
     [](auto&, auto&, const std::string& path) {
         ::unlink(path.c_str());
         if (::mkfifo(path.c_str(), 0600) != 0)
             throw std::runtime_error("cannot make a FIFO");
         return path;
     },
     Fails{ErrorKind::PictureUnreadable}},
};
// clang-format on

TEST_F(PictureCacheTest, DecodesAgainWhateverChangedAndFailsAtOnceWhenTheFileIsGone)
{
    for (const ChangeCase& c : kChanges) {
        SCOPED_TRACE(c.name);
        WritePictures();
        PictureLoader loader(0ns);
        const std::string path = Path("3.jpg");
        const QImage first = loader.Load(path, kBox);
        ASSERT_TRUE(IsNear(first.pixelColor(77, 107), kRed));

        const std::string next = c.change(*this, loader, path);
        std::optional<QImage> again;
        std::optional<ErrorKind> failure;
        try {
            again = loader.Load(next, kBox);
        } catch (const RuntimeError& error) {
            failure = error.Kind();
        }

        if (std::holds_alternative<Reused>(c.outcome)) {
            ASSERT_TRUE(again.has_value());
            EXPECT_EQ(again->cacheKey(), first.cacheKey()) << "decoded again";
        } else if (const auto* decoded = std::get_if<Decoded>(&c.outcome)) {
            ASSERT_TRUE(again.has_value());
            EXPECT_NE(again->cacheKey(), first.cacheKey()) << "the kept picture was shown";
            EXPECT_EQ(again->size(), kBox);
            EXPECT_TRUE(IsNear(again->pixelColor(77, 107), decoded->colour));
        } else {
            EXPECT_EQ(failure, std::get<Fails>(c.outcome).kind);
        }
    }
}

TEST_F(PictureCacheTest, ABoxOfAnotherSizeIsDecodedAnewAtThatSize)
{
    const QImage first = m_loader.Load(Path("3.jpg"), kBox);
    const QImage doubled = m_loader.Load(Path("3.jpg"), kBox * 2);
    EXPECT_EQ(doubled.size(), kBox * 2);
    EXPECT_NE(doubled.cacheKey(), first.cacheKey());
}

// A file written again in the same step of the file system's clock keeps all its times; a
// picture is therefore kept only for a file that had settled before it was read.
TEST_F(PictureCacheTest, AFileChangedJustBeforeItWasReadIsNeverTakenAsUnchanged)
{
    PictureLoader loader; // the program's settle time
    const std::string path = Path("3.jpg");
    const QImage first = loader.Load(path, kBox);
    EXPECT_NE(loader.Load(path, kBox).cacheKey(), first.cacheKey()) << "a fresh file was kept";

    // Rewritten at once, perhaps within the same clock step: same inode, size and, maybe, times.
    Overwrite(path, PaddedJpeg(kBlue));
    EXPECT_TRUE(IsNear(loader.Load(path, kBox).pixelColor(77, 107), kBlue));
}

// The window's own loader: a picture drawn twice is read from its file each time.
TEST_F(WindowTest, APictureDrawnAgainShowsWhatItsFileHoldsNow)
{
    m_draw = DrawFor(3);
    ClickCalculate();
    ASSERT_TRUE(IsNear(ShownPicture().pixelColor(77, 107), PictureColour(3)));

    ASSERT_TRUE(WriteJpeg(PicturePath(3), PictureColour(5)));
    ClickCalculate();
    EXPECT_TRUE(IsNear(ShownPicture().pixelColor(77, 107), PictureColour(5)));

    const qint64 shown = ShownPictureKey();
    ASSERT_TRUE(QFile::remove(PicturePath(3)));
    ClickCalculate();
    ASSERT_EQ(m_feedback->reports.size(), 1u);
    EXPECT_EQ(m_feedback->reports[0].kind, ErrorKind::PictureMissing);
    EXPECT_EQ(ShownPictureKey(), shown);
    EXPECT_EQ(Lines().size(), 2);
}

} // namespace
} // namespace tarvo::qt::test
