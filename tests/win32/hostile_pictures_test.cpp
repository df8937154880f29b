// Hostile pictures in the place of picture 3, clicked one after another in one Windows window,
// through WIC. Each click either shows a picture stretched to the box or fails at the picture step
// with exactly one report naming the file; a failure keeps the previous picture, the list holds
// exactly the lines of the clicks that showed their picture, and the window goes on.

#include <windows.h>

#include <psapi.h>
#include <wincodec.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "test_pictures.h"
#include "win32_fixture.h"
#include "window/win32/text.h"

namespace tarvo::test {
namespace {

using ::testing::HasSubstr;

const char* const kUndecodable = "cannot be read as a picture: ";
const std::string kDefaultLine = "A loan of 90000 dollars  at 6% for 30 years =  539.6";
// Where the left and right halves of a picture land in the 155 x 215 box.
const POINT kLeft{20, 107};
const POINT kRight{135, 107};

std::string Seed(const char* name)
{
    return SourceFile(std::string("fuzz/corpus/picture_loader/") + name);
}

std::size_t PeakMemory()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

struct Probe {
    POINT at;
    COLORREF colour;
};

// What a click on the picture may give. Where a codec may as well show what it could decode of a
// damaged picture as refuse it (a JPEG cut short: Wine's refuses it, libjpeg's own way is to fill
// the rest with grey), either is right, but never both, nor two reports.
enum class Outcome { Shows, Fails, ShowsOrFails };

struct HostilePicture {
    const char* name;
    std::function<void(const std::string& path)> put; // puts the hostile thing at 3.jpg
    Outcome outcome;
    ErrorKind failure = ErrorKind::PictureUnreadable;
    std::vector<Probe> probes = {}; // colours of the picture shown
    const char* in_message = "";    // what the report says besides the file
    bool unix_only = false;         // made only under Wine, from the Unix side
};

std::function<void(const std::string&)> Writes(const std::function<Bytes()>& bytes)
{
    return [bytes](const std::string& path) { WriteBytes(path, bytes()); };
}

TEST_F(Win32WindowTest, HostilePicturesShowOrFailAndNothingIsLost)
{
    MakeWindow();
    const std::string path = m_folder.File("3.jpg");
    Bytes halves = Seed("baseline_halves.jpg"); // copied into each write
    const std::vector<Probe> kHalves = {{kLeft, kRed}, {kRight, kBlue}};
    const Outcome shows = Outcome::Shows, fails = Outcome::Fails, either = Outcome::ShowsOrFails;
    // clang-format off
    const HostilePicture kPictures[] = {
        {"random bytes named .jpg", Writes([] { return Seed("random_bytes.jpg"); }), fails,
         ErrorKind::PictureUnreadable, {}, "is not a JPEG, PNG, GIF, BMP, TIFF or ICO file"},
        {"PNG named .jpg", Writes([] { return Seed("halves.png"); }), shows,
         ErrorKind::PictureUnreadable, kHalves},
        {"GIF named .jpg", Writes([] { return Seed("red.gif"); }), shows,
         ErrorKind::PictureUnreadable, {{kLeft, RGB(255, 0, 0)}, {kRight, RGB(255, 0, 0)}}},
        // Damaged data is WIC's to judge; it may refuse it or show what it could decode.
        {"JPEG cut before its scan header",
         Writes([] { return Seed("truncated_before_scan.jpg"); }), either,
         ErrorKind::PictureUnreadable, {}, kUndecodable},
        {"JPEG cut just after its scan header",
         Writes([] { return Seed("truncated_after_scan_header.jpg"); }), either,
         ErrorKind::PictureUnreadable, {}, kUndecodable},
        {"JPEG cut in the middle of its scan",
         Writes([] { return Seed("truncated_mid_scan.jpg"); }), either,
         ErrorKind::PictureUnreadable, {}, kUndecodable},
        // Arithmetic coding is rare in JPEG files and not every codec decodes it.
        {"arithmetic-coded JPEG", Writes([] { return Seed("arithmetic_coded.jpg"); }), either,
         ErrorKind::PictureUnreadable, {}, kUndecodable},
        {"progressive JPEG", Writes([] { return Seed("progressive_halves.jpg"); }), shows,
         ErrorKind::PictureUnreadable, kHalves},
        {"progressive JPEG cut in the middle",
         Writes([] { return Seed("progressive_truncated.jpg"); }), either,
         ErrorKind::PictureUnreadable, {}, kUndecodable},
        {"CMYK JPEG", Writes([] { return Seed("cmyk_halves.jpg"); }), shows,
         ErrorKind::PictureUnreadable, kHalves},
        {"progressive CMYK JPEG", Writes([] { return Seed("cmyk_progressive_halves.jpg"); }), shows,
         ErrorKind::PictureUnreadable, kHalves},
        {"JPEG whose header claims 65500 x 65500",
         Writes([] { return Seed("claims_65500x65500.jpg"); }), fails,
         ErrorKind::PictureUnreadable, {}, "65500 x 65500"},
        {"PNG whose header claims 65500 x 65500",
         Writes([] { return Seed("png_claims_65500x65500.png"); }), fails,
         ErrorKind::PictureUnreadable, {}, "65500 x 65500"},
        // The block claims 0xFFF0 bytes, more than the whole file.
        {"EXIF block claiming more than the file holds",
         Writes([&] { return WithExifClaiming(halves, 0xFFF0); }), fails},
        // The block claims only the TIFF header; the rest of it, with the orientation 6, lies
        // between segments and is skipped, so the picture stands as stored.
        {"EXIF block claiming less than it holds",
         Writes([&] { return WithExifClaiming(halves, 2 + 6 + 8); }), shows,
         ErrorKind::PictureUnreadable, kHalves},
        {"empty file", Writes([] { return Bytes(); }), fails},
        {"directory",
         [](const std::string& p) { CreateDirectoryW(win32::Wide(p).c_str(), nullptr); }, fails,
         ErrorKind::PictureUnreadable, {}, "is a directory"},
        {"dangling symbolic link",
         [](const std::string& p) {
             RunUnixCommand("ln -s " + Quoted(UnixPath(p + ".gone")) + " " + Quoted(UnixPath(p)));
         },
         fails, ErrorKind::PictureMissing, {}, "does not exist", true},
        {"FIFO",
         [](const std::string& p) { RunUnixCommand("mkfifo " + Quoted(UnixPath(p))); }, fails,
         ErrorKind::PictureUnreadable, {}, "not a regular file", true},
        {"symbolic link loop named 3.jpg",
         [](const std::string& p) {
             RunUnixCommand("ln -s " + Quoted(UnixPath(p + ".loop")) + " " + Quoted(UnixPath(p)) +
                            " && ln -sf " + Quoted(UnixPath(p)) + " " +
                            Quoted(UnixPath(p + ".loop")));
         },
         fails, ErrorKind::PictureUnreadable, {}, "", true},
        {"JPEG again after all that", Writes([&] { return halves; }), shows,
         ErrorKind::PictureUnreadable, kHalves},
    };
    // clang-format on

    std::vector<std::string> lines;
    std::size_t reports = 0;
    const std::size_t memory_before = PeakMemory();
    for (const HostilePicture& c : kPictures) {
        SCOPED_TRACE(c.name);
        if (c.unix_only && !UnderWine())
            continue;
        RemoveAnything(path);
        c.put(path);
        const HBITMAP before = ShownPicture();

        Click();

        const bool failed = m_feedback->reports.size() > reports;
        if (c.outcome == Outcome::Fails || (c.outcome == Outcome::ShowsOrFails && failed)) {
            ASSERT_EQ(m_feedback->reports.size(), ++reports) << "a failure must be reported once";
            EXPECT_EQ(m_feedback->reports.back().kind, c.failure);
            const std::string& message = m_feedback->reports.back().text;
            EXPECT_THAT(message, HasSubstr("The picture \"" + path + "\" "));
            EXPECT_THAT(message, HasSubstr(c.in_message));
            EXPECT_EQ(ShownPicture(), before) << "the previous picture must stay";
        } else {
            ASSERT_EQ(m_feedback->reports.size(), reports)
                << "refused: " << m_feedback->reports.back().text;
            lines.push_back(kDefaultLine);
            const HBITMAP shown = ShownPicture();
            EXPECT_NE(shown, before);
            EXPECT_EQ(SizeOf(shown).cx, 155);
            EXPECT_EQ(SizeOf(shown).cy, 215);
            for (const Probe& probe : c.probes) {
                const COLORREF colour = PixelOf(shown, probe.at.x, probe.at.y);
                EXPECT_TRUE(IsNear(colour, probe.colour))
                    << "at (" << probe.at.x << ", " << probe.at.y << "): " << ColourName(colour);
            }
        }
        EXPECT_EQ(Lines(), lines);
        EXPECT_EQ(m_feedback->alerts, static_cast<int>(lines.size()));
    }
    // Nothing was decoded at a size its header claimed (65500 x 65500 takes 12 GB at 24 bits).
    EXPECT_LT(PeakMemory() - memory_before, std::size_t{200} << 20);
}

} // namespace
} // namespace tarvo::test
