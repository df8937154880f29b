// Loading a picture for a box through WIC, as the Windows window does: the kinds of file refused
// (and that nothing blocks on a FIFO or a device), the size decoded, the formats, EXIF
// orientation, the 200-megapixel bound checked before WIC sees a file, and the picture kept for an
// unchanged file, by the loader and by the window's clicks.

#include <windows.h>

#include <wincodec.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/runtime_error.h"
#include "test_pictures.h"
#include "tests/support/picture_files.h"
#include "win32_fixture.h"
#include "window/win32/picture_loader.h"
#include "window/win32/text.h"

namespace tarvo::test {
namespace {

using ::testing::HasSubstr;

constexpr SIZE kBox{155, 215};
// A loader that keeps every picture it may, however recently its file changed.
constexpr std::chrono::nanoseconds kNoSettleTime{0};

struct Failure {
    ErrorKind kind;
    std::string message;
};

std::optional<Failure> FailureOf(const std::function<void()>& step)
{
    try {
        step();
    } catch (const RuntimeError& error) {
        return Failure{error.Kind(), error.what()};
    }
    return std::nullopt;
}

std::string SeedPath(const char* name)
{
    return SourcePath(std::string("fuzz/corpus/picture_loader/") + name);
}

// A handle that closes itself.
using Handle = std::unique_ptr<void, decltype(&CloseHandle)>;

class Win32PictureLoaderTest : public ::testing::Test {
public:
    std::string Path(const std::string& name) const { return m_folder.File(name); }
    std::string UnixPathOf(const std::string& name) const { return UnixPath(Path(name)); }

protected:
    TemporaryFolder m_folder;
};

// Only a regular file is opened. Anything else with a picture's name fails at once with one
// report naming it, before WIC is asked; a FIFO whose writer never writes, and a device whose
// reads never end, would hang the window if a byte of them were read. FIFOs, devices and links
// of the Unix file system are made under Wine only.
TEST_F(Win32PictureLoaderTest, RefusesAllButRegularFilesWithoutBlocking)
{
    WriteBytes(Path("real.jpg"), EncodedHalves(GUID_ContainerFormatJpeg, 40, 30));
    ASSERT_TRUE(CreateDirectoryW(win32::Wide(Path("folder.jpg")).c_str(), nullptr));
    const bool wine = UnderWine();
    Handle writer(nullptr, CloseHandle);
    if (wine) {
        const std::string fifo = Quoted(UnixPathOf("fifo.jpg"));
        const std::string held = Quoted(UnixPathOf("held.jpg"));
        RunUnixCommand("mkfifo " + fifo + " " + held + " && ln -s " +
                       Quoted(UnixPathOf("real.jpg")) + " " + Quoted(UnixPathOf("link.jpg")) +
                       " && ln -s " + Quoted(UnixPathOf("gone.jpg")) + " " +
                       Quoted(UnixPathOf("dangling.jpg")) + " && ln -s /dev/zero " +
                       Quoted(UnixPathOf("zero.jpg")) + " && ln -s " +
                       Quoted(UnixPathOf("loop.jpg")) + " " + Quoted(UnixPathOf("loop.jpg")));
        // The test holds held.jpg open for writing and never writes: a read would wait for ever.
        // (Wine opens a FIFO without waiting for its other end.)
        writer.reset(CreateFileW(win32::Wide(Path("held.jpg")).c_str(),
                                 GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_NE(writer.get(), INVALID_HANDLE_VALUE) << "cannot hold the FIFO open";
    }

    struct KindCase {
        const char* name;
        std::string path;
        std::optional<ErrorKind> failure;
        const char* in_message = "";
        bool unix_only = false;
    };
    // clang-format off
    const KindCase kKinds[] = {
        {"regular file", Path("real.jpg"), std::nullopt},
        {"nothing", Path("none.jpg"), ErrorKind::PictureMissing, "does not exist"},
        {"in a folder that does not exist", Path("none\\3.jpg"), ErrorKind::PictureMissing,
         "does not exist"},
        {"directory", Path("folder.jpg"), ErrorKind::PictureUnreadable, "is a directory"},
        {"the null device", "\\\\.\\NUL", ErrorKind::PictureUnreadable},
        {"symbolic link to a regular file", Path("link.jpg"), std::nullopt, "", true},
        {"dangling symbolic link", Path("dangling.jpg"), ErrorKind::PictureMissing,
         "does not exist", true},
        {"symbolic link to itself", Path("loop.jpg"), ErrorKind::PictureUnreadable, "", true},
        {"FIFO", Path("fifo.jpg"), ErrorKind::PictureUnreadable, "not a regular file", true},
        {"FIFO held open by a silent writer", Path("held.jpg"), ErrorKind::PictureUnreadable,
         "not a regular file", true},
        {"Unix device whose reads never end", "Z:\\dev\\zero", ErrorKind::PictureUnreadable,
         "not a regular file", true},
        {"symbolic link to that device", Path("zero.jpg"), ErrorKind::PictureUnreadable,
         "not a regular file", true},
    };
    // clang-format on
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(c.name);
        if (c.unix_only && !wine)
            continue;
        win32::PictureLoader loader;
        const auto failure = FailureOf([&] { loader.Load(c.path, kBox); });
        if (!c.failure) {
            EXPECT_FALSE(failure.has_value()) << failure->message;
            EXPECT_EQ(loader.DecodeCount(), 1);
            continue;
        }
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, *c.failure);
        EXPECT_THAT(failure->message, HasSubstr("The picture \"" + c.path + "\" "));
        EXPECT_THAT(failure->message, HasSubstr(c.in_message));
        EXPECT_EQ(loader.DecodeCount(), 0) << "WIC was asked";
    }
}

// The picture fills the box whatever its own proportions, as a 24-bit bitmap of exactly the
// box's size, from JPEG and PNG alike; boxes wider, taller, larger and smaller than the picture.
TEST_F(Win32PictureLoaderTest, DecodesToExactlyTheBox)
{
    struct BoxCase {
        const char* name;
        SIZE box;
    };
    // clang-format off
    const BoxCase kBoxes[] = {
        {"the window's box at 96 dpi", kBox},
        {"the window's box at 192 dpi", {310, 430}},
        {"wider and lower than the picture", {1000, 20}},
        {"smaller than the picture", {16, 12}},
        {"one pixel", {1, 1}},
    };
    // clang-format on
    for (const GUID& container : {GUID_ContainerFormatJpeg, GUID_ContainerFormatPng}) {
        const bool jpeg = container == GUID_ContainerFormatJpeg;
        WriteBytes(Path("halves"), EncodedHalves(container, 64, 48));
        for (const BoxCase& c : kBoxes) {
            SCOPED_TRACE(std::string(jpeg ? "JPEG, " : "PNG, ") + c.name);
            win32::PictureLoader loader(kNoSettleTime);
            const win32::Bitmap picture = loader.Load(Path("halves"), c.box);
            ASSERT_NE(picture, nullptr);
            DIBSECTION section{};
            ASSERT_EQ(GetObjectW(picture.get(), sizeof section, &section), sizeof section);
            EXPECT_EQ(section.dsBm.bmWidth, c.box.cx);
            EXPECT_EQ(section.dsBm.bmHeight, c.box.cy);
            EXPECT_EQ(section.dsBm.bmBitsPixel, 24);
            if (c.box.cx < 4)
                continue;
            const COLORREF left = PixelOf(picture.get(), c.box.cx / 4, c.box.cy / 2);
            const COLORREF right = PixelOf(picture.get(), c.box.cx * 3 / 4, c.box.cy / 2);
            EXPECT_TRUE(IsNear(left, kRed)) << ColourName(left);
            EXPECT_TRUE(IsNear(right, kBlue)) << ColourName(right);
        }
    }
}

// JPEG always, and whatever else WIC reads: each of these shows, stretched to the box, whatever
// pixel format its decoder gives (grey, indexed, with alpha, CMYK).
TEST_F(Win32PictureLoaderTest, ShowsEveryFormatWicReadsInItsColours)
{
    const COLORREF pure_red = RGB(255, 0, 0);
    struct FormatCase {
        const char* seed;
        COLORREF left;
        COLORREF right;
    };
    // clang-format off
    const FormatCase kFormats[] = {
        {"baseline_halves.jpg",         kRed,     kBlue},
        {"progressive_halves.jpg",      kRed,     kBlue},
        {"restart_markers_444.jpg",     kRed,     kBlue},
        // The halves' luminance, worked in linear light as Qt makes grey: 0.133 and 0.054,
        // 102 and 66 once encoded as sRGB.
        {"grayscale.jpg",               RGB(102, 102, 102), RGB(66, 66, 66)},
        {"cmyk_halves.jpg",             kRed,     kBlue},
        {"cmyk_progressive_halves.jpg", kRed,     kBlue},
        {"halves.png",                  kRed,     kBlue},
        {"red.gif",                     pure_red, pure_red},
        {"halves.bmp",                  kRed,     kBlue},
        {"halves.ico",                  kRed,     kBlue},
    };
    // clang-format on
    for (const FormatCase& c : kFormats) {
        SCOPED_TRACE(c.seed);
        win32::PictureLoader loader(kNoSettleTime);
        win32::Bitmap picture;
        const auto failure = FailureOf([&] { picture = loader.Load(SeedPath(c.seed), kBox); });
        ASSERT_FALSE(failure.has_value()) << failure->message;
        ASSERT_EQ(SizeOf(picture.get()).cx, kBox.cx);
        ASSERT_EQ(SizeOf(picture.get()).cy, kBox.cy);
        const COLORREF left = PixelOf(picture.get(), 20, 107);
        const COLORREF right = PixelOf(picture.get(), 135, 107);
        EXPECT_TRUE(IsNear(left, c.left)) << ColourName(left);
        EXPECT_TRUE(IsNear(right, c.right)) << ColourName(right);
    }
}

// A camera stores a photograph as it was taken and says in its EXIF block (a PNG: its eXIf chunk)
// how to turn it; the picture is turned upright before it is stretched to the box, as in every
// window (tests/support/picture_files.h holds the table both windows check).
TEST_F(Win32PictureLoaderTest, TurnsThePictureUprightForEveryExifOrientation)
{
    for (const char* seed : {"quadrants.jpg", "quadrants.png"}) {
        const Bytes stored = SourceFile(std::string("fuzz/corpus/picture_loader/") + seed);
        const bool jpeg = std::string_view(seed).ends_with(".jpg");
        for (const OrientationCase& c : OrientationCases()) {
            SCOPED_TRACE(std::string(seed) + ", " + c.name);
            WriteBytes(Path("turned"), jpeg ? WithOrientation(stored, c.orientation)
                                            : PngWithOrientation(stored, c.orientation));
            win32::PictureLoader loader(kNoSettleTime);
            const win32::Bitmap picture = loader.Load(Path("turned"), kBox);
            ASSERT_EQ(SizeOf(picture.get()).cx, kBox.cx);
            ASSERT_EQ(SizeOf(picture.get()).cy, kBox.cy);
            for (std::size_t quadrant = 0; quadrant < 4; ++quadrant) {
                const auto [x, y] = kQuadrantCentres[quadrant];
                const COLORREF shown = PixelOf(picture.get(), x, y);
                const Rgb want = c.shown[quadrant];
                EXPECT_TRUE(IsNear(shown, RGB(want.red, want.green, want.blue)))
                    << "quadrant " << quadrant << ": " << ColourName(shown);
            }
        }
    }
}

// Decoding a picture of 65500 x 65500 would take more than 12 GB; its header alone refuses it,
// and WIC never sees the file. 20000 x 10001 (200,020,000 pixels) lies just over the bound.
TEST_F(Win32PictureLoaderTest, RefusesPicturesOverTwoHundredMegapixelsBeforeWicSeesThem)
{
    struct ClaimCase {
        const char* seed; // in fuzz/corpus
        const char* size;
    };
    const ClaimCase kClaims[] = {
        {"picture_loader/claims_65500x65500.jpg", "65500 x 65500"},
        {"picture_loader/png_claims_65500x65500.png", "65500 x 65500"},
        {"picture_loader/claims_20000x10001.jpg", "20000 x 10001"},
        {"picture_header/ico_holding_png_claims_65500x65500.ico", "65500 x 65500"},
    };
    win32::PictureLoader loader(kNoSettleTime);
    for (const ClaimCase& c : kClaims) {
        SCOPED_TRACE(c.seed);
        const std::string path = SourcePath(std::string("fuzz/corpus/") + c.seed);
        const auto failure = FailureOf([&] { loader.Load(path, kBox); });
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->kind, ErrorKind::PictureUnreadable);
        EXPECT_THAT(failure->message, HasSubstr(path));
        EXPECT_THAT(failure->message, HasSubstr(c.size));
        EXPECT_THAT(failure->message, HasSubstr("200 megapixels"));
        EXPECT_EQ(loader.DecodeCount(), 0) << "WIC was asked";
    }
    // The same loader asks WIC for a picture of a size it may have, whether WIC can decode it
    // or not: a TIFF cut in its strips, whose data no rule of ours looks at, WIC refuses.
    WriteBytes(Path("cut.tif"),
               SourceFile("fuzz/corpus/picture_loader/halves.tif").substr(0, 5000));
    EXPECT_TRUE(FailureOf([&] { loader.Load(Path("cut.tif"), kBox); }).has_value());
    EXPECT_EQ(loader.DecodeCount(), 1);
    loader.Load(SeedPath("baseline_halves.jpg"), kBox);
    EXPECT_EQ(loader.DecodeCount(), 2);
}

// --- The kept picture ---------------------------------------------------------------------------

// Every picture file of these tests has this many bytes, so that a changed picture can keep its
// file's size.
constexpr std::size_t kFileBytes = 8192;

struct FileTimes {
    FILETIME created{};
    FILETIME accessed{};
    FILETIME written{};
};

HANDLE OpenForAttributes(const std::string& path, DWORD access)
{
    HANDLE file = CreateFileW(win32::Wide(path).c_str(), access,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot open " + path);
    return file;
}

FileTimes TimesOf(const std::string& path)
{
    HANDLE file = OpenForAttributes(path, FILE_READ_ATTRIBUTES);
    FileTimes times;
    const BOOL ok = GetFileTime(file, &times.created, &times.accessed, &times.written);
    CloseHandle(file);
    if (!ok)
        throw std::runtime_error("cannot read the times of " + path);
    return times;
}

void SetTimes(const std::string& path, const FileTimes& times)
{
    HANDLE file = OpenForAttributes(path, FILE_WRITE_ATTRIBUTES);
    const BOOL ok = SetFileTime(file, &times.created, &times.accessed, &times.written);
    CloseHandle(file);
    if (!ok)
        throw std::runtime_error("cannot set the times of " + path);
}

std::int64_t ChangeTimeOf(const std::string& path)
{
    HANDLE file = OpenForAttributes(path, FILE_READ_ATTRIBUTES);
    FILE_BASIC_INFO information{};
    const BOOL ok =
        GetFileInformationByHandleEx(file, FileBasicInfo, &information, sizeof information);
    CloseHandle(file);
    if (!ok)
        throw std::runtime_error("cannot read the change time of " + path);
    return information.ChangeTime.QuadPart;
}

// Waits until a file changed now gets a later change time than the file at path has: file systems
// stamp files from a clock that moves in steps. The clock is read from a file of its own.
void WaitForTheFileClockToPass(const std::string& path)
{
    const std::int64_t changed = ChangeTimeOf(path);
    const std::string probe = path + ".clock";
    for (;;) {
        WriteBytes(probe, "tick");
        const std::int64_t now = ChangeTimeOf(probe);
        DeleteFileW(win32::Wide(probe).c_str());
        if (now > changed)
            return;
        Sleep(1);
    }
}

struct Kept { };
struct Decoded {
    COLORREF colour;
};
struct Fails {
    ErrorKind kind;
};
using Outcome = std::variant<Kept, Decoded, Fails>;

class Win32PictureKeepingTest : public Win32PictureLoaderTest {
protected:
    // 3.jpg red and 4.jpg blue, in a folder that holds nothing else.
    void WritePictures()
    {
        for (const char* name : {"3.jpg", "4.jpg", "other.jpg", "link.jpg"})
            RemoveAnything(Path(name));
        WriteBytes(Path("3.jpg"), PaddedJpeg(kRed, kFileBytes));
        WriteBytes(Path("4.jpg"), PaddedJpeg(kBlue, kFileBytes));
    }
};

struct ChangeCase {
    const char* name;
    // Changes what is at 3.jpg after it was loaded once; returns the path to load next.
    std::function<std::string(Win32PictureKeepingTest&, win32::PictureLoader&, const std::string&)>
        change;
    Outcome outcome;
    bool unix_only = false;
};

TEST_F(Win32PictureKeepingTest, KeepsOnlyAnUnchangedFileAndStillChecksItEveryTime)
{
    using Test = Win32PictureKeepingTest;
    using Loader = win32::PictureLoader;
    // clang-format off
    const ChangeCase kChanges[] = {
        {"unchanged", [](Test&, Loader&, const std::string& path) { return path; }, Kept{}},
        {"read again and again",
         [](Test&, Loader& loader, const std::string& path) {
             loader.Load(path, kBox);
             loader.Load(path, kBox);
             return path;
         },
         Kept{}},
        {"rewritten in place with its size and times kept",
         [](Test&, Loader&, const std::string& path) {
             const FileTimes before = TimesOf(path);
             WaitForTheFileClockToPass(path);
             WriteBytes(path, PaddedJpeg(kBlue, kFileBytes));
             SetTimes(path, before);
             return path;
         },
         Decoded{kBlue}},
        {"replaced by another file of its size and times",
         [](Test& test, Loader&, const std::string& path) {
             const FileTimes before = TimesOf(path);
             const std::string other = test.Path("other.jpg");
             WriteBytes(other, PaddedJpeg(kBlue, kFileBytes));
             SetTimes(other, before);
             if (!MoveFileExW(win32::Wide(other).c_str(), win32::Wide(path).c_str(),
                              MOVEFILE_REPLACE_EXISTING))
                 throw std::runtime_error("cannot replace " + path);
             return path;
         },
         Decoded{kBlue}},
        {"rewritten with another size",
         [](Test&, Loader&, const std::string& path) {
             WriteBytes(path, PaddedJpeg(kBlue, kFileBytes - 100));
             return path;
         },
         Decoded{kBlue}},
        {"touched, its content the same",
         [](Test&, Loader&, const std::string& path) {
             WaitForTheFileClockToPass(path);
             FileTimes times = TimesOf(path);
             GetSystemTimeAsFileTime(&times.written);
             SetTimes(path, times);
             return path;
         },
         Decoded{kRed}},
        {"another picture loaded in between: only the last one is kept",
         [](Test& test, Loader& loader, const std::string& path) {
             loader.Load(test.Path("4.jpg"), kBox);
             return path;
         },
         Decoded{kRed}},
        {"the same file by another path",
         [](Test& test, Loader&, const std::string& path) {
             std::string link = test.Path("link.jpg");
             if (!CreateHardLinkW(win32::Wide(link).c_str(), win32::Wide(path).c_str(), nullptr))
                 throw std::runtime_error("cannot link " + link);
             return link;
         },
         Decoded{kRed}},
        {"removed",
         [](Test&, Loader&, const std::string& path) {
             DeleteFileW(win32::Wide(path).c_str());
             return path;
         },
         Fails{ErrorKind::PictureMissing}},
        {"corrupted in place with its size and times kept",
         [](Test&, Loader&, const std::string& path) {
             const FileTimes before = TimesOf(path);
             WaitForTheFileClockToPass(path);
             WriteBytes(path, Bytes(kFileBytes, 'x'));
             SetTimes(path, before);
             return path;
         },
         Fails{ErrorKind::PictureUnreadable}},
        {"replaced by a directory",
         [](Test&, Loader&, const std::string& path) {
             DeleteFileW(win32::Wide(path).c_str());
             CreateDirectoryW(win32::Wide(path).c_str(), nullptr);
             return path;
         },
         Fails{ErrorKind::PictureUnreadable}},
        {"replaced by a FIFO",
         [](Test&, Loader&, const std::string& path) {
             const std::string unix_path = Quoted(UnixPath(path));
             RunUnixCommand("rm " + unix_path + " && mkfifo " + unix_path);
             return path;
         },
         Fails{ErrorKind::PictureUnreadable}, true},
        {"replaced by a dangling link",
         [](Test& test, Loader&, const std::string& path) {
             const std::string unix_path = Quoted(UnixPath(path));
             RunUnixCommand("rm " + unix_path + " && ln -s " + Quoted(UnixPath(test.Path("gone"))) +
                            " " + unix_path);
             return path;
         },
         Fails{ErrorKind::PictureMissing}, true},
    };
    // clang-format on
    for (const ChangeCase& c : kChanges) {
        SCOPED_TRACE(c.name);
        if (c.unix_only && !UnderWine())
            continue;
        WritePictures();
        // Files written by the test itself are only milliseconds old; the rows arrange any change
        // so that the file's times or identity show it, which is all the loader relies on.
        win32::PictureLoader loader(kNoSettleTime);
        const std::string path = Path("3.jpg");
        const win32::Bitmap first = loader.Load(path, kBox);
        ASSERT_TRUE(IsNear(PixelOf(first.get(), 77, 107), kRed));

        const std::string next = c.change(*this, loader, path);
        const int decodes = loader.DecodeCount();
        win32::Bitmap again;
        const auto failure = FailureOf([&] { again = loader.Load(next, kBox); });

        if (std::holds_alternative<Kept>(c.outcome)) {
            ASSERT_FALSE(failure.has_value()) << failure->message;
            EXPECT_EQ(again.get(), first.get()) << "decoded again";
            EXPECT_EQ(loader.DecodeCount(), decodes);
        } else if (const auto* decoded = std::get_if<Decoded>(&c.outcome)) {
            ASSERT_FALSE(failure.has_value()) << failure->message;
            EXPECT_NE(again.get(), first.get()) << "the kept picture was shown";
            EXPECT_EQ(loader.DecodeCount(), decodes + 1);
            EXPECT_TRUE(IsNear(PixelOf(again.get(), 77, 107), decoded->colour));
        } else {
            ASSERT_TRUE(failure.has_value());
            EXPECT_EQ(failure->kind, std::get<Fails>(c.outcome).kind) << failure->message;
            EXPECT_EQ(loader.DecodeCount(), decodes);
        }
    }
}

TEST_F(Win32PictureKeepingTest, ABoxOfAnotherSizeIsDecodedAnewAtThatSize)
{
    WritePictures();
    win32::PictureLoader loader(kNoSettleTime);
    const win32::Bitmap first = loader.Load(Path("3.jpg"), kBox);
    const win32::Bitmap doubled = loader.Load(Path("3.jpg"), {2 * kBox.cx, 2 * kBox.cy});
    EXPECT_NE(doubled.get(), first.get());
    EXPECT_EQ(SizeOf(doubled.get()).cx, 2 * kBox.cx);
    EXPECT_EQ(loader.DecodeCount(), 2);
}

// A file written again within the step of the file system's clock in which it was read keeps all
// its times; a picture is therefore kept only for a file that had settled before it was read, by
// its last change of any kind: a write time set back does not make a fresh file settled.
TEST_F(Win32PictureKeepingTest, AFileChangedWithinTheSettleTimeIsNeverKept)
{
    WritePictures();
    FileTimes times = TimesOf(Path("4.jpg"));
    ULARGE_INTEGER hour_ago{};
    hour_ago.LowPart = times.written.dwLowDateTime;
    hour_ago.HighPart = times.written.dwHighDateTime;
    hour_ago.QuadPart -= 36'000'000'000; // an hour in 100 ns units
    times.written.dwLowDateTime = hour_ago.LowPart;
    times.written.dwHighDateTime = hour_ago.HighPart;
    SetTimes(Path("4.jpg"), times);

    win32::PictureLoader loader; // the program's settle time
    for (const char* name : {"3.jpg", "4.jpg"}) {
        SCOPED_TRACE(name);
        const int decodes = loader.DecodeCount();
        const win32::Bitmap first = loader.Load(Path(name), kBox);
        EXPECT_NE(loader.Load(Path(name), kBox).get(), first.get()) << "a fresh file was kept";
        EXPECT_EQ(loader.DecodeCount(), decodes + 2);
    }
    // Rewritten at once, perhaps within the same clock step: same file, size and, maybe, times.
    WriteBytes(Path("3.jpg"), PaddedJpeg(kBlue, kFileBytes));
    EXPECT_TRUE(IsNear(PixelOf(loader.Load(Path("3.jpg"), kBox).get(), 77, 107), kBlue));
}

// The window's own loader: a picture drawn twice is read from its file each time, and a picture
// that fails leaves the one shown before.
TEST_F(Win32WindowTest, APictureDrawnAgainShowsWhatItsFileHoldsNow)
{
    const std::string path = m_folder.File("3.jpg");
    WriteBytes(path, EncodedHalves(GUID_ContainerFormatJpeg, 64, 48));
    MakeWindow();
    Click();
    ASSERT_TRUE(IsNear(PixelOf(ShownPicture(), 20, 107), kRed));

    WriteBytes(path, PaddedJpeg(kGreen, 4096));
    Click();
    EXPECT_TRUE(IsNear(PixelOf(ShownPicture(), 20, 107), kGreen));

    const HBITMAP shown = ShownPicture();
    ASSERT_TRUE(DeleteFileW(win32::Wide(path).c_str()));
    Click();
    ASSERT_THAT(m_feedback->Kinds(), ::testing::ElementsAre(ErrorKind::PictureMissing));
    EXPECT_EQ(ShownPicture(), shown);
    EXPECT_TRUE(IsNear(PixelOf(ShownPicture(), 20, 107), kGreen));
    EXPECT_EQ(Lines().size(), 2u);
}

// The window keeps the picture of an unchanged file: a click on it shows the same bitmap without
// decoding it again, yet opens the file every time, so a file gone since is reported. The file
// must have settled for longer than the program's settle time, so 3.jpg is a link (made under
// Wine only) to a picture of the source tree, unchanged since it was checked out.
TEST_F(Win32WindowTest, AClickOnTheUnchangedPictureShowsTheKeptOne)
{
    if (!UnderWine())
        GTEST_SKIP() << "needs a symbolic link of the Unix file system";
    const std::string path = m_folder.File("3.jpg");
    ASSERT_TRUE(DeleteFileW(win32::Wide(path).c_str()));
    RunUnixCommand("ln -s " + Quoted(UnixPath(SeedPath("baseline_halves.jpg"))) + " " +
                   Quoted(UnixPath(path)));
    MakeWindow();
    Click();
    const HBITMAP first = ShownPicture();
    ASSERT_TRUE(IsNear(PixelOf(first, 20, 107), kRed));

    Click();
    EXPECT_EQ(ShownPicture(), first) << "decoded again";

    RunUnixCommand("rm " + Quoted(UnixPath(path)));
    Click();
    EXPECT_THAT(m_feedback->Kinds(), ::testing::ElementsAre(ErrorKind::PictureMissing));
    EXPECT_EQ(ShownPicture(), first);
    EXPECT_EQ(Lines().size(), 2u);
}

} // namespace
} // namespace tarvo::test
