// The rules every window's picture loader follows: the files refused before a decoder sees them,
// a copy cut short, when a picture is kept, the size decoded at and the turn upright.

#include "pictures/picture_rules.h"

#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "pictures/picture_data.h"
#include "runtime/runtime_error.h"
#include "tests/support/picture_bytes.h"

namespace tarvo {
namespace {

using test::Bytes;

// Reads one seed from the picture loader's fuzz corpus under the source directory, in binary mode
// so no byte is translated, copying every byte up to the end of the stream; a file that cannot be
// opened yields empty bytes.
Bytes Seed(const std::string& name)
{
    std::ifstream file(std::string(TARVO_SOURCE_DIR) + "/fuzz/corpus/picture_loader/" + name,
                       std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A source over bytes that counts what it is asked for.
class CountingSource final : public PictureSource {
public:
    // Keeps a reference to the bytes, not a copy, so they must outlive the source; Complete and
    // the tests below build it from a local that does.
    explicit CountingSource(const Bytes& bytes) : m_bytes(bytes) { }
    // Each read goes through a fresh MemoryPictureSource over the same bytes, so reads behave
    // exactly as that source's do, and the count it returns, not the buffer's size, is added to
    // the running total.
    std::size_t Read(std::uint64_t offset, std::span<std::uint8_t> buffer) override
    {
        const std::size_t count = MemoryPictureSource(Span()).Read(offset, buffer);
        bytes_asked += count;
        return count;
    }
    // Views the stored characters as unsigned bytes without copying them.
    std::span<const std::uint8_t> Span() const
    {
        return {reinterpret_cast<const std::uint8_t*>(m_bytes.data()), m_bytes.size()};
    }
    // The total across all reads; the whole-JPEG test expects exactly 2 after one completeness
    // check.
    std::size_t bytes_asked = 0;

private:
    const Bytes& m_bytes;
};

// The file size given is the whole buffer's length, so the check treats the bytes as the entire
// file.
bool Complete(const Bytes& bytes, PictureFormat format)
{
    CountingSource source(bytes);
    return PictureDataComplete(source, bytes.size(), format);
}

// The sentence a step refuses with, after the file's name; none where it goes on.
template <typename Step> std::optional<std::string> RefusalOf(Step step)
{
    // Only a RuntimeError is turned into a sentence; any other exception leaves the helper and
    // fails the test.
    try {
        step();
    } catch (const RuntimeError& error) {
        const std::string text = error.what();
        // Every step here names "p/3.jpg", so the prefix is stripped and cases compare only the
        // rest; a message lacking it is kept whole behind "(no name) ", so it can never equal an
        // expected sentence.
        const std::string start = "The picture \"p/3.jpg\" ";
        return text.starts_with(start) ? text.substr(start.size()) : "(no name) " + text;
    }
    return std::nullopt;
}

TEST(PictureDataComplete, TellsWholeFilesFromCopiesCutShort)
{
    const Bytes jpeg = Seed("baseline_halves.jpg");
    const Bytes progressive = Seed("progressive_halves.jpg");
    const Bytes png = Seed("halves.png");
    const Bytes gif = Seed("halves.gif");
    const Bytes bmp = Seed("halves.bmp");
    // A JPEG whose segments hold the bytes of an end-of-image marker, as a comment may.
    Bytes marker_in_comment = jpeg;
    // Inserted at offset 2, right after the start-of-image marker: a comment segment (FF FE,
    // length 6 counting its own two length bytes) whose four data bytes are two FF D9 pairs, so
    // the cut copy holds end-marker bytes before its real end and must still be told incomplete.
    marker_in_comment.insert(2, Bytes("\xFF\xFE\x00\x06\xFF\xD9\xFF\xD9", 8));
    struct Case {
        const char* name;
        Bytes bytes;
        PictureFormat format;
        bool complete;
    };
    // In the table below a GIF missing only its final trailer byte still counts as complete, while
    // one cut before its terminating block does not; TIFF data is never inspected and is always
    // complete.
    const auto kJpeg = PictureFormat::Jpeg, kPng = PictureFormat::Png, kGif = PictureFormat::Gif,
               kBmp = PictureFormat::Bmp;
    // clang-format off
    const Case kCases[] = {
        {"JPEG",                                  jpeg,                                  kJpeg, true},
        {"JPEG followed by a maker's trailer",    jpeg + "TRAILER\xFF\xD8\xFF",          kJpeg, true},
        {"JPEG followed by zeros",                jpeg + Bytes(100, '\0'),               kJpeg, true},
        {"JPEG cut one byte before its end",      jpeg.substr(0, jpeg.size() - 1),       kJpeg, false},
        {"JPEG cut in its image data",            jpeg.substr(0, jpeg.size() - 40),      kJpeg, false},
        {"JPEG cut inside a segment",             jpeg.substr(0, 30),                    kJpeg, false},
        {"JPEG cut, a comment holding FF D9",     marker_in_comment.substr(0, 300),      kJpeg, false},
        {"progressive JPEG",                      progressive,                           kJpeg, true},
        {"progressive JPEG cut between scans",    progressive.substr(0, progressive.size() / 2), kJpeg, false},
        {"PNG",                                   png,                                   kPng, true},
        {"PNG followed by other data",            png + "more",                          kPng, true},
        {"PNG cut in its image data",             png.substr(0, 80),                     kPng, false},
        {"PNG cut inside its last chunk",         png.substr(0, png.size() - 2),         kPng, false},
        {"PNG, a chunk claiming a gigabyte",      test::PngWithChunkClaiming(png, 0x44520025), kPng, false},
        {"GIF",                                   gif,                                   kGif, true},
        {"GIF without its trailer",               gif.substr(0, gif.size() - 1),         kGif, true},
        {"GIF cut before its terminating block",  gif.substr(0, gif.size() - 2),         kGif, false},
        {"GIF cut in its colour table",           gif.substr(0, 20),                     kGif, false},
        {"BMP",                                   bmp,                                   kBmp, true},
        {"BMP cut in its last row",               bmp.substr(0, bmp.size() - 1),         kBmp, false},
        {"TIFF, never looked at",                 Bytes("II*\0", 4),                       PictureFormat::Tiff, true},
    };
    // clang-format on
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Complete(c.bytes, c.format), c.complete);
    }
}

// A whole photograph is told complete by its last two bytes: a click never reads a large
// picture twice to find out.
TEST(PictureDataComplete, AWholeJpegCostsOnlyItsLastBytes)
{
    // A whole JPEG ends in FF D9, and the check reads only those final two bytes, so bytes_asked
    // is exactly 2 however large the photo is.
    const Bytes photo = Seed("photo.jpg");
    CountingSource source(photo);
    EXPECT_TRUE(PictureDataComplete(source, photo.size(), PictureFormat::Jpeg));
    EXPECT_EQ(source.bytes_asked, 2u);
}

TEST(PictureRules, RefuseWhatNoDecoderMaySeeInOneSentenceEach)
{
    const Bytes jpeg = Seed("baseline_halves.jpg");
    struct Case {
        const char* name;
        Bytes bytes;
        std::optional<std::string> refusal;
    };
    // Each case runs CheckedHeader before RefuseIfCutShort, so type, emptiness and size refusals
    // come first and only a file passing them is checked for being cut short. Worked number: 20000
    // x 10001 = 200,020,000 pixels, just over the bound.
    const Case kCases[] = {
        {"JPEG", jpeg, std::nullopt},
        {"text", "Tarvo", "is not a JPEG, PNG, GIF, BMP, TIFF or ICO file"},
        {"empty", "", "is empty"},
        {"just over the bound", test::JpegClaiming(jpeg, 20000, 10001),
         "is 20000 x 10001 pixels, more than the 200 megapixels a picture may have"},
        // 14142 x 14142 = 199,996,164 pixels: left to the decoder.
        {"just under the bound", test::JpegClaiming(jpeg, 14142, 14142), std::nullopt},
        {"cut short", jpeg.substr(0, jpeg.size() - 10), "ends inside its JPEG data"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Wraps the case's bytes without copying; they live for the whole loop iteration.
        MemoryPictureSource source(
            {reinterpret_cast<const std::uint8_t*>(c.bytes.data()), c.bytes.size()});
        EXPECT_EQ(RefusalOf([&] {
                      const PictureHeader header = CheckedHeader(source, "p/3.jpg");
                      RefuseIfCutShort(source, c.bytes.size(), header, "p/3.jpg");
                  }),
                  c.refusal);
    }
}

TEST(PictureRules, NameEveryKindOfFileAndDecoderFailure)
{
    // A regular file passes without throwing; each other kind throws its own sentence.
    EXPECT_EQ(RefusalOf([] { RefuseUnlessRegular(FileKind::Regular, "p/3.jpg"); }), std::nullopt);
    EXPECT_EQ(RefusalOf([] { RefuseUnlessRegular(FileKind::Missing, "p/3.jpg"); }),
              "does not exist");
    EXPECT_EQ(RefusalOf([] { RefuseUnlessRegular(FileKind::Directory, "p/3.jpg"); }),
              "is a directory, not a picture file");
    EXPECT_EQ(RefusalOf([] { RefuseUnlessRegular(FileKind::Special, "p/3.jpg"); }),
              "is not a regular file");
    EXPECT_EQ(RefusalOf([] { RefuseUndecodable("p/3.jpg", DecodeProblem::Damaged); }),
              "cannot be read as a picture: its data is damaged");
    EXPECT_EQ(RefusalOf([] { RefuseUndecodable("p/3.jpg", DecodeProblem::Other); }),
              "cannot be read as a picture");
    // That the Missing refusal throws is already checked above; here only its error kind is looked
    // at.
    try {
        RefuseUnlessRegular(FileKind::Missing, "p/3.jpg");
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Kind(), ErrorKind::PictureMissing);
    }
}

TEST(PictureKeeping, KeepsOnlyASettledFileForTheSamePathVersionAndBox)
{
    using namespace std::chrono_literals;
    // All times below are in nanoseconds.
    constexpr std::int64_t kSecond = 1'000'000'000;
    // Both times are 10 s, so the settle time runs from 10 s whichever of them it is measured
    // from.
    const FileVersion version{1, 2, 300, 10 * kSecond, 10 * kSecond};
    const PixelSize box{155, 215};
    // Settle time of 2 s: a read at 11.5 s is 1.5 s after the change and not kept; one at 12.5 s
    // is 2.5 s after and kept.
    PictureKeeping keeping(2s);
    EXPECT_FALSE(keeping.Holds("p/3.jpg", version, box)) << "nothing is kept at first";

    // Read 1.5 s after the last change: within the settle time, never kept.
    EXPECT_FALSE(keeping.Keep("p/3.jpg", version, box, 11 * kSecond + kSecond / 2));
    EXPECT_FALSE(keeping.Holds("p/3.jpg", version, box));

    // Read 2.5 s after: kept, for exactly this path, version and box.
    EXPECT_TRUE(keeping.Keep("p/3.jpg", version, box, 12 * kSecond + kSecond / 2));
    EXPECT_TRUE(keeping.Holds("p/3.jpg", version, box));
    // Each probe below differs from what was kept in one thing only (change time, index, path or
    // box), and each one misses, so Holds compares all of them.
    FileVersion rewritten = version;
    rewritten.changed_ns += 1; // the write time restored, the change time not
    FileVersion replaced = version;
    replaced.index = 3;
    EXPECT_FALSE(keeping.Holds("p/3.jpg", rewritten, box));
    EXPECT_FALSE(keeping.Holds("p/3.jpg", replaced, box));
    EXPECT_FALSE(keeping.Holds("p/4.jpg", version, box));
    EXPECT_FALSE(keeping.Holds("p/3.jpg", version, {310, 430}));

    // After Forget, even the exact path, version and box that were kept miss.
    keeping.Forget();
    EXPECT_FALSE(keeping.Holds("p/3.jpg", version, box));
}

// Pixels numbered by where they are stored, one byte each, rows padded to 4 bytes: each
// orientation puts them in the box as worked out by hand.
TEST(TurnUpright, PutsEveryStoredPixelWhereItsOrientationSays)
{
    // The box is the upright size; StoredSize swaps it to 2 x 3 for orientations 5 to 8, as the
    // comment below shows.
    const PixelSize box{3, 2}; // upright: 3 wide, 2 high
    struct Case {
        int orientation;
        std::array<std::uint8_t, 6> upright; // rows of the box, top first
    };
    // Stored as 3 x 2 (orientations 1 to 4):  1 2 3 / 4 5 6
    // Stored as 2 x 3 (orientations 5 to 8):  1 2 / 3 4 / 5 6
    const Case kCases[] = {
        {1, {1, 2, 3, 4, 5, 6}}, {2, {3, 2, 1, 6, 5, 4}}, {3, {6, 5, 4, 3, 2, 1}},
        {4, {4, 5, 6, 1, 2, 3}}, {5, {1, 3, 5, 2, 4, 6}}, {6, {5, 3, 1, 6, 4, 2}},
        {7, {6, 4, 2, 5, 3, 1}}, {8, {2, 4, 6, 1, 3, 5}}, {9, {1, 2, 3, 4, 5, 6}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.orientation);
        const PixelSize stored = StoredSize(c.orientation, box);
        // Padding bytes are filled with 0xEE, so a pixel wrongly copied from padding would show up
        // as 238 in the result instead of a number from 1 to 6.
        std::vector<std::uint8_t> pixels(std::size_t{stored.height} * 4, 0xEE);
        // Numbers the stored pixels 1 to 6 row by row, top row first.
        for (std::uint8_t y = 0, n = 1; y < stored.height; ++y) {
            for (std::uint8_t x = 0; x < stored.width; ++x)
                pixels[std::size_t{y} * 4 + x] = n++;
        }
        // Two destination rows of stride 4, zeroed; only the first three bytes of each row are
        // compared.
        std::vector<std::uint8_t> upright(std::size_t{2} * 4, 0);
        // Pixels of one byte, source and destination strides both 4. Worked case, orientation 6:
        // stored 1 2 / 3 4 / 5 6, and the first upright row 5 3 1 is the first stored column read
        // bottom to top. Orientation 9 gives the same as 1.
        TurnUpright(c.orientation, box, 1, pixels, 4, upright, 4);
        // Bytes 0 to 2 and 4 to 6 are the three pixels of each box row; byte 3 is row padding and
        // is skipped.
        EXPECT_EQ((std::array<std::uint8_t, 6>{upright[0], upright[1], upright[2], upright[4],
                                               upright[5], upright[6]}),
                  c.upright);
    }
}

} // namespace
} // namespace tarvo
