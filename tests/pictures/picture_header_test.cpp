/*
 * Tests for ReadPictureHeader, built from synthetic JPEG, PNG, GIF, BMP, TIFF and ICO files that
 * small byte builders put together. Each file is read through a MemoryPictureSource wrapped in a
 * CountingSource. The HeaderReading is turned into one line of text (format, width, height and
 * orientation, or the failure's problem), so a mismatch prints both sides readably, and every read
 * is checked to ask for no more than kMaximumHeaderBytes. Further groups cut files at every
 * length, feed terabyte-sized generated sources and long runs of filler parts to check the bounds
 * on bytes and parts, compare failure reasons against whole sentences, and read every committed
 * fuzz seed from TARVO_FUZZ_CORPUS_DIR.
 */
#include "pictures/picture_header.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace tarvo {
namespace {

using namespace std::string_view_literals;
using Bytes = std::vector<std::uint8_t>;

// --- Building files ----------------------------------------------------------------------------

Bytes Join(std::initializer_list<Bytes> parts)
{
    // Concatenates the parts in the order given; an empty list gives no bytes, which several
    // builders rely on when a part list is empty.
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// The bytes of a text, NULs included where the literal is a string_view ("Exif\0\0"sv).
Bytes Text(std::string_view text)
{
    // The length comes from the view, so a plain literal such as "IHDR" converts only up to its
    // terminating NUL, while "Exif\0\0"sv keeps both NULs; each char becomes one unsigned byte.
    return Bytes(text.begin(), text.end());
}

Bytes Zeros(std::size_t count)
{
    return Bytes(count, 0);
}

// The byte order U16 and U32 write in; TIFF uses both, chosen per file by its "II" or "MM" mark.
enum class Order { Big, Little };

// Only the low 16 bits are written and higher bits are dropped: 0x1234 gives {0x12, 0x34}
// big-endian and {0x34, 0x12} little-endian.
Bytes U16(Order order, std::uint32_t value)
{
    const auto high = static_cast<std::uint8_t>(value >> 8 & 0xff);
    const auto low = static_cast<std::uint8_t>(value & 0xff);
    return order == Order::Big ? Bytes{high, low} : Bytes{low, high};
}

// Splits the value into 16-bit halves and writes the high half first for Big and the low half
// first for Little, so 0x01020304 becomes 01 02 03 04 or 04 03 02 01.
Bytes U32(Order order, std::uint32_t value)
{
    return order == Order::Big ? Join({U16(order, value >> 16), U16(order, value & 0xffff)})
                               : Join({U16(order, value & 0xffff), U16(order, value >> 16)});
}

// Fixed-order shorthands: JPEG and PNG fields are big-endian, GIF, BMP and ICO fields
// little-endian.
Bytes Be16(std::uint32_t value)
{
    return U16(Order::Big, value);
}
Bytes Be32(std::uint32_t value)
{
    return U32(Order::Big, value);
}
Bytes Le16(std::uint32_t value)
{
    return U16(Order::Little, value);
}
Bytes Le32(std::uint32_t value)
{
    return U32(Order::Little, value);
}

// TIFF: a header, then the first directory right after it, at offset 8.
constexpr std::uint16_t kAscii = 2;
// TIFF field type codes; the tests use SHORT for the orientation, LONG or SHORT for sizes, and
// RATIONAL as a type that cannot hold a size.
constexpr std::uint16_t kShort = 3;
constexpr std::uint16_t kLong = 4;
constexpr std::uint16_t kRational = 5;

// One 12-byte directory entry as Tiff writes it: tag, type, count and a four-byte value field.
struct Entry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    std::uint32_t value; // a SHORT stands in the first two of the four bytes
};

// The orientation tag, 0x0112, as one SHORT; values outside 1 to 8 are passed on purpose by the
// tests that expect them to be ignored.
Entry Orientation(std::uint32_t value)
{
    return {0x0112, kShort, 1, value};
}
// The width tag, 0x0100, LONG unless a test passes kShort or kRational; Height below is the same
// for 0x0101.
Entry Width(std::uint32_t value, std::uint16_t type = kLong)
{
    return {0x0100, type, 1, value};
}
Entry Height(std::uint32_t value, std::uint16_t type = kLong)
{
    return {0x0101, type, 1, value};
}
const Entry kMake{0x010f, kAscii, 4, 0x41424300}; // "ABC", a tag of no interest

// Everything Tiff needs. The defaults give a well-formed file: big-endian, directory at 8, a count
// equal to the entries written, and no next directory.
struct TiffLayout {
    Order order = Order::Big;
    std::vector<Entry> entries;
    std::optional<std::uint32_t> claimed_count; // where the directory lies about its entries
    std::uint32_t first_directory = 8;          // where the header says it is
    // 0 ends the chain; tests set 8 to make the directory link to itself, or 26 to point just past
    // a one-entry TIFF.
    std::uint32_t next_directory = 0;

    // These return changed copies rather than changing the layout, so one base layout can be
    // varied inline inside a list of cases.
    TiffLayout ClaimingCount(std::uint32_t count) const
    {
        TiffLayout changed = *this;
        changed.claimed_count = count;
        return changed;
    }
    TiffLayout FirstDirectoryAt(std::uint32_t offset) const
    {
        TiffLayout changed = *this;
        changed.first_directory = offset;
        return changed;
    }
    TiffLayout NextDirectoryAt(std::uint32_t offset) const
    {
        TiffLayout changed = *this;
        changed.next_directory = offset;
        return changed;
    }
};

// Starts from the defaults of TiffLayout and sets only the order and the entries.
TiffLayout Layout(Order order, std::vector<Entry> entries)
{
    TiffLayout layout;
    layout.order = order;
    layout.entries = std::move(entries);
    return layout;
}

// Writes the 8-byte header and then the directory directly after it, whatever first_directory
// says, so a changed first_directory moves only the pointer and not the data. A file of n entries
// is 8 + 2 + 12n + 4 bytes; one entry gives 26.
Bytes Tiff(const TiffLayout& layout)
{
    const Order order = layout.order;
    // A claimed count changes only the count field; the entries written are still exactly
    // layout.entries.
    Bytes bytes = Join({order == Order::Big ? Text("MM") : Text("II"), U16(order, 42),
                        U32(order, layout.first_directory),
                        U16(order, layout.claimed_count.value_or(
                                       static_cast<std::uint32_t>(layout.entries.size())))});
    // A SHORT goes in the first two bytes of the value field, in the file's byte order, padded
    // with two zeros; every other type fills all four bytes, so a wrong-order reading of a SHORT
    // gives values such as 0x0600.
    for (const Entry& entry : layout.entries)
        bytes = Join({bytes, U16(order, entry.tag), U16(order, entry.type), U32(order, entry.count),
                      entry.type == kShort ? Join({U16(order, entry.value), Zeros(2)})
                                           : U32(order, entry.value)});
    // The four-byte link to the next directory closes the directory.
    return Join({bytes, U32(order, layout.next_directory)});
}

// The usual case: a well-formed TIFF of the given order and entries, with its directory at 8.
Bytes Tiff(Order order, std::vector<Entry> entries)
{
    return Tiff(Layout(order, std::move(entries)));
}

// JPEG.
Bytes Segment(std::uint8_t marker, const Bytes& payload)
{
    // JPEG's length counts its own two bytes but not the marker, hence payload + 2; a payload of
    // 65533 gives the largest length, 65535.
    return Join({{0xff, marker}, Be16(static_cast<std::uint32_t>(payload.size() + 2)), payload});
}

// A segment whose length field says length, whatever follows.
Bytes SegmentClaiming(std::uint8_t marker, std::uint16_t length, const Bytes& payload)
{
    // Lets the length and the bytes that follow disagree, for the tests of lengths that are too
    // small, too short for a frame or longer than the file.
    return Join({{0xff, marker}, Be16(length), payload});
}

// A frame header of three components (YCbCr 4:2:0).
Bytes Frame(std::uint8_t marker, std::uint32_t width, std::uint32_t height)
{
    // Payload: precision 8, height before width as JPEG stores them, then three components. That
    // is 15 bytes, so the whole segment is 19 bytes, the figure the swallowing test adds to its
    // claim.
    return Segment(marker,
                   Join({{8}, Be16(height), Be16(width), {3, 1, 0x22, 0, 2, 0x11, 1, 3, 0x11, 1}}));
}

Bytes ExifSegment(const Bytes& tiff)
{
    // APP1 (0xE1) with the six-byte Exif identifier before the TIFF data; TIFF offsets count from
    // the TIFF's own start, so the directory's 8 sits just after its header.
    return Segment(0xe1, Join({Text("Exif\0\0"sv), tiff}));
}

// Start of image; every JPEG the tests build begins with it, and a reader must find it at offset
// 0.
const Bytes kSoi{0xff, 0xd8};
// An APP0 segment of no size interest, standing in the files as real JPEG files carry it.
const Bytes kJfif = Segment(0xe0, Join({Text("JFIF\0"sv), {1, 1, 0, 0, 1, 0, 1, 0, 0}}));
// One table byte and 64 entries; it sits between segments of interest so the walk must skip a
// real-sized segment.
const Bytes kQuantisation = Segment(0xdb, Join({{0}, Bytes(64, 16)}));
// A table byte and sixteen zero code counts, another segment the walk only has to skip.
const Bytes kHuffman = Segment(0xc4, Join({{0}, Bytes(16, 0)}));
// The scan header, entropy-coded data (with a stuffed 0xFF 0x00 and a restart marker) and EOI.
const Bytes kScanToEnd = Join({Segment(0xda, {3, 1, 0, 2, 0x11, 3, 0x11, 0, 63, 0}),
                               {0x12, 0x34, 0xff, 0x00, 0x56, 0xff, 0xd0, 0x78, 0xff, 0xd9}});

// SOI, the segments given, then a scan and EOI.
Bytes Jpeg(std::initializer_list<Bytes> segments)
{
    // Puts SOI first and the scan and EOI last, so any frame or EXIF segment given lies before the
    // scan, where the reader looks.
    return Join({kSoi, Join(segments), kScanToEnd});
}

Bytes JpegWithExif(const Bytes& tiff)
{
    // EXIF first and a 40 x 30 frame after, so every orientation test expects 40 x 30 with its own
    // orientation.
    return Jpeg({ExifSegment(tiff), kQuantisation, Frame(0xc0, 40, 30), kHuffman});
}

// PNG. The reader checks no CRC, so four zeros stand in for each.
const Bytes kPngSignature = Text("\x89PNG\r\n\x1a\n"sv);

// The length field counts the data alone; a chunk is 12 bytes longer than its data: length, type,
// and a four-byte CRC.
Bytes Chunk(std::string_view type, const Bytes& data)
{
    return Join({Be32(static_cast<std::uint32_t>(data.size())), Text(type), data, Zeros(4)});
}

Bytes Ihdr(std::uint32_t width, std::uint32_t height)
{
    // 13 bytes of data: width, height, bit depth 8, colour type 2, and three zeros; the test of a
    // wrong IHDR length drops the last of them.
    return Chunk("IHDR", Join({Be32(width), Be32(height), {8, 2, 0, 0, 0}}));
}

// The image data and the end chunk, after which the reader looks for no eXIf.
const Bytes kIdatToEnd =
    Join({Chunk("IDAT", {0x78, 0x9c, 0x03, 0, 0, 0, 0, 1}), Chunk("IEND", {})});

// Signature, IHDR, the chunks given, IDAT and IEND.
Bytes Png(std::uint32_t width, std::uint32_t height, std::initializer_list<Bytes> chunks = {})
{
    // Chunks given here sit between IHDR and IDAT, the only place an eXIf chunk is looked for.
    return Join({kPngSignature, Ihdr(width, height), Join(chunks), kIdatToEnd});
}

// GIF.
Bytes GifScreen(std::string_view version, std::uint32_t width, std::uint32_t height,
                std::uint8_t flags = 0)
{
    // Version, the logical screen's width and height, then the flags, background colour and aspect
    // bytes. A flags value with the high bit set announces a global colour table of 2^(low three
    // bits + 1) colours of three bytes each: 0x87 gives 768 bytes and 0x80 gives 6.
    return Join({Text(version), Le16(width), Le16(height), {flags, 0, 0}});
}

Bytes GifImageDescriptor(std::uint32_t left, std::uint32_t top, std::uint32_t width,
                         std::uint32_t height)
{
    // The separator, the image's left, top, width and height; the image's flags byte follows in
    // kGifImageDataToEnd.
    return Join({{0x2c}, Le16(left), Le16(top), Le16(width), Le16(height)});
}

// The image's flags, LZW code size, one sub-block of data, the end of the image and the trailer.
const Bytes kGifImageDataToEnd{0, 2, 2, 0x44, 0x01, 0, 0x3b};

// Introducer, label, then each sub-block preceded by its size byte, and a zero block to end; a
// sub-block must stay under 256 bytes for its size to fit that byte.
Bytes GifExtension(std::uint8_t label, std::initializer_list<std::string_view> sub_blocks)
{
    Bytes bytes{0x21, label};
    for (std::string_view block : sub_blocks)
        bytes = Join({bytes, {static_cast<std::uint8_t>(block.size())}, Text(block)});
    return Join({bytes, {0}});
}

// A graphic control extension, label 0xF9, with one four-byte sub-block, placed before the image
// as GIF89a files carry it.
const Bytes kGraphicControl = GifExtension(0xf9, {"\x00\x00\x00\x00"sv});

// A GIF89a whose screen and only image share the given size at (0, 0).
Bytes Gif(std::uint32_t width, std::uint32_t height)
{
    return Join({GifScreen("GIF89a", width, height), kGraphicControl,
                 GifImageDescriptor(0, 0, width, height), kGifImageDataToEnd});
}

// BMP: file header, bitmap header of header_size bytes, a few bytes of pixels.
Bytes BitmapInfo(std::int32_t width, std::int32_t height, std::uint32_t header_size = 40)
{
    // Header size, width and height as signed values stored in two's complement, one plane, 24
    // bits per pixel, and zeros to fill header_size; header_size must be at least 16, and 40 gives
    // 24 zeros.
    return Join({Le32(header_size), Le32(static_cast<std::uint32_t>(width)),
                 Le32(static_cast<std::uint32_t>(height)), Le16(1), Le16(24),
                 Zeros(header_size - 16)});
}

Bytes Bmp(const Bytes& bitmap_header)
{
    // File size = 14 bytes of file header, the bitmap header and 24 bytes of pixels; the pixel
    // offset is 14 plus the bitmap header.
    const auto size = static_cast<std::uint32_t>(14 + bitmap_header.size() + 24);
    return Join({Text("BM"), Le32(size), Le32(0),
                 Le32(static_cast<std::uint32_t>(14 + bitmap_header.size())), bitmap_header,
                 Zeros(24)});
}

Bytes BitmapCore(std::uint16_t width, std::uint16_t height)
{
    // The 12-byte core header, whose width and height are unsigned 16-bit, so 0x8001 stays
    // positive.
    return Join({Le32(12), Le16(width), Le16(height), Le16(1), Le16(24)});
}

// ICO: the directory with one entry (16 x 16 as it says), then the image it points at.
Bytes Ico(const Bytes& image, std::uint16_t count = 1, std::uint16_t type = 1)
{
    // Six bytes of directory (reserved, type, count), then one 16-byte entry: a 16 x 16 size,
    // planes 1, 32 bits per pixel, the image's size and its offset 22 = 6 + 16. A count above 1
    // still writes only one entry.
    return Join({Le16(0),
                 Le16(type),
                 Le16(count),
                 {16, 16, 0, 0},
                 Le16(1),
                 Le16(32),
                 Le32(static_cast<std::uint32_t>(image.size())),
                 Le32(22),
                 image});
}

// --- Reading and comparing ---------------------------------------------------------------------

// A source that checks and counts what is asked of it.
class CountingSource final : public PictureSource {
public:
    // Passes every read to the inner source unchanged and counts the calls and the sizes asked
    // for; BytesAsked sums buffer sizes, not bytes returned, so a read past the end still counts
    // in full.
    explicit CountingSource(PictureSource& inner) : m_inner(inner) { }
    std::size_t Read(std::uint64_t offset, std::span<std::uint8_t> buffer) override
    {
        ++m_reads;
        m_bytes_asked += buffer.size();
        return m_inner.Read(offset, buffer);
    }
    std::size_t Reads() const { return m_reads; }
    std::size_t BytesAsked() const { return m_bytes_asked; }

private:
    PictureSource& m_inner;
    std::size_t m_reads = 0;
    std::size_t m_bytes_asked = 0;
};

// A file of size bytes whose byte at each offset a function gives: a file far larger than memory.
class GeneratedSource final : public PictureSource {
public:
    // byte_at is called once for each byte read, so a file of 2^40 bytes costs only what the
    // reader asks for.
    GeneratedSource(std::uint64_t size, std::function<std::uint8_t(std::uint64_t)> byte_at)
        : m_size(size), m_byte_at(std::move(byte_at))
    {
    }
    std::size_t Read(std::uint64_t offset, std::span<std::uint8_t> buffer) override
    {
        std::size_t count = 0;
        // Stops at the buffer's end or at m_size, whichever comes first, so a read at or past the
        // end returns 0, as a file would.
        for (; count < buffer.size() && offset + count < m_size; ++count)
            buffer[count] = m_byte_at(offset + count);
        return count;
    }

private:
    std::uint64_t m_size;
    std::function<std::uint8_t(std::uint64_t)> m_byte_at;
};

// With problem set the outcome is a failure and Describe ignores the other fields; the defaults
// let Fails name only the problem.
struct Outcome {
    std::optional<HeaderProblem> problem;
    PictureFormat format = PictureFormat::Jpeg;
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    int orientation = 1;
};

// A successful reading; the orientation defaults to 1, the value expected wherever no orientation
// is found or trusted.
Outcome Header(PictureFormat format, std::uint32_t width, std::uint32_t height, int orientation = 1)
{
    return {std::nullopt, format, width, height, orientation};
}

// A failure with only its problem; the reason text is compared separately, in
// ReasonReadsAfterThePicturesName.
Outcome Fails(HeaderProblem problem)
{
    return {problem};
}

// Gives "?" for a value outside the enumerators listed, so an unexpected problem still prints.
std::string ProblemName(HeaderProblem problem)
{
    switch (problem) {
    case HeaderProblem::UnknownFormat:
        return "UnknownFormat";
    case HeaderProblem::Truncated:
        return "Truncated";
    case HeaderProblem::Damaged:
        return "Damaged";
    case HeaderProblem::EmptySize:
        return "EmptySize";
    case HeaderProblem::TooLong:
        return "TooLong";
    }
    return "?";
}

// Success prints format, size and orientation, so a swapped width, a wrong format or a lost
// orientation all show in one string.
std::string Describe(const Outcome& outcome)
{
    if (outcome.problem)
        return "fails: " + ProblemName(*outcome.problem);
    return std::string(PictureFormatName(outcome.format)) + " " + std::to_string(outcome.width) +
           " x " + std::to_string(outcome.height) + ", orientation " +
           std::to_string(outcome.orientation);
}

// Maps the variant onto an Outcome first, so a reading and an expectation are printed by the same
// code and compare as equal strings.
std::string Describe(const HeaderReading& reading)
{
    if (const auto* failure = std::get_if<HeaderFailure>(&reading))
        return Describe(Fails(failure->problem));
    const auto& header = std::get<PictureHeader>(reading);
    return Describe(Header(header.format, header.width, header.height, header.orientation));
}

// Empty for a success; for a failure the reason is printed beside a mismatch to show why the
// reader gave up.
std::string ReasonOf(const HeaderReading& reading)
{
    const auto* failure = std::get_if<HeaderFailure>(&reading);
    return failure ? "reason: " + failure->reason : "";
}

// A reading without counting, for tests that look at the header itself rather than at the reads.
HeaderReading Read(const Bytes& bytes)
{
    MemoryPictureSource source(bytes);
    return ReadPictureHeader(source);
}

// Reads bytes and compares with what is expected; every reading stays within its bytes.
void ExpectOutcome(const Bytes& bytes, const Outcome& expected)
{
    // The counting wrapper lets each case also check the bound on bytes asked.
    MemoryPictureSource memory(bytes);
    CountingSource counting(memory);
    const HeaderReading reading = ReadPictureHeader(counting);
    EXPECT_EQ(Describe(reading), Describe(expected)) << ReasonOf(reading);
    // Holds for every case that goes through here, successes included.
    EXPECT_LE(counting.BytesAsked(), kMaximumHeaderBytes);
}

// A named file and what reading it must give; the name is shown by SCOPED_TRACE when a case fails.
struct Case {
    const char* name;
    Bytes bytes;
    Outcome expected;
};

// Runs each case in turn; a failure in one does not stop the others because ExpectOutcome uses
// EXPECT rather than ASSERT.
void ExpectCases(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectOutcome(c.bytes, c.expected);
    }
}

// Short names for the formats so that case tables stay on one line.
constexpr auto kJpeg = PictureFormat::Jpeg;
constexpr auto kPng = PictureFormat::Png;
constexpr auto kGif = PictureFormat::Gif;
constexpr auto kBmp = PictureFormat::Bmp;
constexpr auto kTiff = PictureFormat::Tiff;
constexpr auto kIco = PictureFormat::Ico;

// --- The size and its arithmetic ---------------------------------------------------------------

TEST(PictureHeader, DisplayedSizeSwapsForOrientationsFiveToEight)
{
    struct Turn {
        int orientation;
        std::uint32_t displayed_width;
        std::uint32_t displayed_height;
    };
    // A picture stored 4000 x 3000.
    const Turn kTurns[] = {{1, 4000, 3000}, {2, 4000, 3000}, {3, 4000, 3000}, {4, 4000, 3000},
                           {5, 3000, 4000}, {6, 3000, 4000}, {7, 3000, 4000}, {8, 3000, 4000}};
    for (const Turn& turn : kTurns) {
        SCOPED_TRACE(turn.orientation);
        // Width 4000 and height 3000 differ, so a swap shows; orientations 5 to 8 turn the picture
        // a quarter, so the displayed width is the stored height.
        const PictureHeader header{kJpeg, 4000, 3000, turn.orientation};
        EXPECT_EQ(header.DisplayedWidth(), turn.displayed_width);
        EXPECT_EQ(header.DisplayedHeight(), turn.displayed_height);
    }
}

TEST(PictureHeader, PixelCountNeverOverflows)
{
    // Products worked by hand: 65500^2, and (2^32 - 1)^2 = 2^64 - 2^33 + 1.
    EXPECT_EQ((PictureHeader{kPng, 65500, 65500, 1}.PixelCount()), 4'290'250'000u);
    EXPECT_EQ((PictureHeader{kPng, 0xffff'ffff, 0xffff'ffff, 1}.PixelCount()),
              18'446'744'065'119'617'025u);
    // 20000 x 10001 is the size of the BMP V5 case below, a product well within 32 bits.
    EXPECT_EQ((PictureHeader{kBmp, 20000, 10001, 1}.PixelCount()), 200'020'000u);
}

TEST(MemoryPictureSource, CopiesWhatTheBytesHoldFromTheOffset)
{
    const Bytes ten{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    MemoryPictureSource source(ten);
    struct Request {
        std::uint64_t offset;
        std::size_t size;
        Bytes copied;
    };
    // Eight bytes from offset 8 of ten leave two; offset 10 is the end; an offset near 2^64 would
    // wrap if added to the size; a size of 0 copies nothing.
    const Request kRequests[] = {
        {0, 3, {0, 1, 2}}, {8, 4, {8, 9}}, {10, 4, {}}, {0xffff'ffff'ffff'fff0, 4, {}},
        {9, 1, {9}},       {3, 0, {}},
    };
    for (const Request& request : kRequests) {
        SCOPED_TRACE(request.offset);
        // The buffer is filled with 0xee and cut to the count returned, so bytes past the count
        // are never compared and a short copy cannot pass.
        Bytes buffer(request.size, 0xee);
        const std::size_t count = source.Read(request.offset, buffer);
        // A count larger than the request would grow the buffer here and fail the comparison.
        buffer.resize(count);
        EXPECT_EQ(buffer, request.copied);
    }
}

// --- JPEG ---------------------------------------------------------------------------------------

TEST(JpegHeader, EveryKindOfFrameGivesTheSize)
{
    struct Kind {
        const char* name;
        std::uint8_t marker;
    };
    // Every SOF marker from 0xC0 to 0xCF except 0xC4, 0xC8 and 0xCC, which share the range without
    // being frames and are tested next.
    const Kind kKinds[] = {
        {"SOF0 baseline", 0xc0},
        {"SOF1 extended sequential", 0xc1},
        {"SOF2 progressive", 0xc2},
        {"SOF3 lossless", 0xc3},
        {"SOF5 differential sequential", 0xc5},
        {"SOF6 differential progressive", 0xc6},
        {"SOF7 differential lossless", 0xc7},
        {"SOF9 arithmetic sequential", 0xc9},
        {"SOF10 arithmetic progressive", 0xca},
        {"SOF11 arithmetic lossless", 0xcb},
        {"SOF13 arithmetic differential sequential", 0xcd},
        {"SOF14 arithmetic differential progressive", 0xce},
        {"SOF15 arithmetic differential lossless", 0xcf},
    };
    // Each kind's frame follows JFIF and a quantisation table, so the reader must skip two
    // segments before it.
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // Width and height differ, and their bytes differ, so a swap or a byte off shows.
        ExpectOutcome(Jpeg({kJfif, kQuantisation, Frame(kind.marker, 0x0123, 0x0456)}),
                      Header(kJpeg, 0x0123, 0x0456));
    }
}

TEST(JpegHeader, WalksTheSegmentsAsDecodersDo)
{
    // Segments shaped like a frame header under the markers that share SOF's range but are not
    // frames, which a reader taking 0xC0..0xCF for frames would read as 999 x 999.
    const Bytes looks_like_frame = Join({{8}, Be16(999), Be16(999), {1, 1, 0x11, 0}});
    // The length cases mark the limits: 0 and 1 cannot cover the length field itself; 7 covers
    // precision, height and width but is refused, and 8, which adds the component count, is the
    // least accepted.
    ExpectCases({
        {"DHT (0xC4) is no frame", Jpeg({Segment(0xc4, looks_like_frame), Frame(0xc0, 40, 30)}),
         Header(kJpeg, 40, 30)},
        {"JPG (0xC8) is no frame", Jpeg({Segment(0xc8, looks_like_frame), Frame(0xc2, 40, 30)}),
         Header(kJpeg, 40, 30)},
        {"DAC (0xCC) is no frame", Jpeg({Segment(0xcc, looks_like_frame), Frame(0xc9, 40, 30)}),
         Header(kJpeg, 40, 30)},
        {"fill bytes before a marker",
         Join({kSoi,
               {0xff, 0xff, 0xff},
               kQuantisation,
               {0xff, 0xff},
               Frame(0xc0, 40, 30),
               kScanToEnd}),
         Header(kJpeg, 40, 30)},
        {"fill bytes before the EXIF block",
         Join({kSoi,
               {0xff, 0xff},
               ExifSegment(Tiff(Order::Big, {Orientation(6)})),
               Frame(0xc0, 40, 30),
               kScanToEnd}),
         Header(kJpeg, 40, 30, 6)},
        {"standalone markers between segments: RST0, RST7, TEM, SOI",
         Join({kSoi,
               {0xff, 0xd0, 0xff, 0xd7, 0xff, 0x01, 0xff, 0xd8},
               kQuantisation,
               Frame(0xc0, 40, 30),
               kScanToEnd}),
         Header(kJpeg, 40, 30)},
        {"bytes other than 0xFF between segments are skipped",
         Join({kSoi, kQuantisation, {0x00, 0x13, 0x37}, Frame(0xc0, 40, 30), kScanToEnd}),
         Header(kJpeg, 40, 30)},
        {"0xFF 0x00 between segments is no marker",
         Join({kSoi, kQuantisation, {0xff, 0x00}, Frame(0xc0, 40, 30), kScanToEnd}),
         Header(kJpeg, 40, 30)},
        {"the first of two frames counts", Jpeg({Frame(0xc0, 40, 30), Frame(0xc0, 4000, 3000)}),
         Header(kJpeg, 40, 30)},
        {"a frame after the scan is never reached",
         Join({kSoi, kQuantisation, kScanToEnd, Frame(0xc0, 40, 30)}),
         Fails(HeaderProblem::Damaged)},
        {"the end marker before any frame", Join({kSoi, kQuantisation, {0xff, 0xd9}}),
         Fails(HeaderProblem::Damaged)},
        {"a segment length of 0", Join({kSoi, SegmentClaiming(0xdb, 0, {}), Frame(0xc0, 40, 30)}),
         Fails(HeaderProblem::Damaged)},
        {"a segment length of 1", Join({kSoi, SegmentClaiming(0xdb, 1, {}), Frame(0xc0, 40, 30)}),
         Fails(HeaderProblem::Damaged)},
        {"a frame header too short for the size",
         Join({kSoi, SegmentClaiming(0xc0, 7, {8, 0, 30, 0, 40}), kScanToEnd}),
         Fails(HeaderProblem::Damaged)},
        {"a frame header whose length is the minimum",
         Join({kSoi, SegmentClaiming(0xc0, 8, {8, 0, 30, 0, 40, 1}), kScanToEnd}),
         Header(kJpeg, 40, 30)},
        {"height 0 (left to a DNL segment)", Jpeg({Frame(0xc0, 40, 0)}),
         Fails(HeaderProblem::EmptySize)},
        {"width 0", Jpeg({Frame(0xc0, 0, 30)}), Fails(HeaderProblem::EmptySize)},
        {"65500 x 65500 claimed", Jpeg({kJfif, kQuantisation, Frame(0xc0, 65500, 65500)}),
         Header(kJpeg, 65500, 65500)},
        {"the largest size a frame holds", Jpeg({Frame(0xc2, 65535, 65535)}),
         Header(kJpeg, 65535, 65535)},
        {"SOI alone", kSoi, Fails(HeaderProblem::Truncated)},
    });
}

TEST(JpegHeader, ReadsTheOrientationInEitherByteOrder)
{
    // Eight orientations in both byte orders: sixteen files, each with the orientation between two
    // other tags.
    for (const Order order : {Order::Big, Order::Little}) {
        for (std::uint32_t orientation = 1; orientation <= 8; ++orientation) {
            SCOPED_TRACE((order == Order::Big ? "MM, orientation " : "II, orientation ") +
                         std::to_string(orientation));
            // Other tags before and after, as cameras write them.
            const Bytes tiff =
                Tiff(order, {kMake, Orientation(orientation), {0x011a, kRational, 1, 26}});
            // JpegWithExif always places the 40 x 30 frame after the EXIF block, so only the
            // orientation varies.
            const HeaderReading reading = Read(JpegWithExif(tiff));
            EXPECT_EQ(Describe(reading),
                      Describe(Header(kJpeg, 40, 30, static_cast<int>(orientation))));
            // The orientation's value in the wrong byte order would be 0x0600 and so on.
            if (const auto* header = std::get_if<PictureHeader>(&reading)) {
                EXPECT_EQ(header->DisplayedWidth(), orientation >= 5 ? 30u : 40u);
            }
        }
    }
}

TEST(JpegHeader, FindsTheExifBlockWhereverItStandsBeforeTheScan)
{
    // Two EXIF blocks of different orders and orientations, so a case that counts the wrong one
    // shows which it took.
    const Bytes exif6 = ExifSegment(Tiff(Order::Little, {Orientation(6)}));
    const Bytes exif3 = ExifSegment(Tiff(Order::Big, {Orientation(3)}));
    // XMP also lives in APP1, so the reader must tell blocks apart by their identifier and not by
    // the marker alone.
    const Bytes xmp = Segment(0xe1, Text("http://ns.adobe.com/xap/1.0/\0<x:xmpmeta/>"sv));
    // The last two cases keep orientation 1: the identifier must be in APP1 and whole, and "Exi"
    // is three bytes because Text stops at its literal's end.
    ExpectCases({
        {"after the frame header", Jpeg({kJfif, Frame(0xc0, 40, 30), kHuffman, exif6}),
         Header(kJpeg, 40, 30, 6)},
        {"after an XMP block, also in APP1", Jpeg({xmp, exif6, Frame(0xc0, 40, 30)}),
         Header(kJpeg, 40, 30, 6)},
        {"the first of two EXIF blocks counts", Jpeg({exif3, exif6, Frame(0xc0, 40, 30)}),
         Header(kJpeg, 40, 30, 3)},
        {"an EXIF block after the scan is image data",
         Join({kSoi, Frame(0xc0, 40, 30), kScanToEnd, exif6}), Header(kJpeg, 40, 30, 1)},
        {"EXIF in APP2 is no EXIF block",
         Jpeg({Segment(0xe2, Join({Text("Exif\0\0"sv), Tiff(Order::Big, {Orientation(6)})})),
               Frame(0xc0, 40, 30)}),
         Header(kJpeg, 40, 30, 1)},
        {"an APP1 block too short to name itself",
         Jpeg({Segment(0xe1, Text("Exi")), Frame(0xc0, 40, 30)}), Header(kJpeg, 40, 30, 1)},
    });
}

TEST(JpegHeader, IgnoresAnOrientationItCannotTrust)
{
    // Every case here places a differently broken TIFF block before the same 40 x 30 frame.
    const auto with = [](const Bytes& tiff) { return JpegWithExif(tiff); };
    // Cases below reuse this file with its first two or four bytes replaced, so only the
    // byte-order mark or the 42 is wrong.
    const Bytes six_mm = Tiff(Order::Big, {Orientation(6)});
    // A directory with one entry of no interest counting 65535, then beyond the block's end (the
    // next link, the comment's marker and length, 4 bytes) what reads as its third entry, an
    // orientation of 3.
    const Bytes entry_beyond = Join({Be16(0x0112), Be16(kShort), Be32(1), Be16(3), Zeros(2)});
    // The kMake entry fills the first 12 bytes of the directory; the EXIF block ends four bytes
    // into the second entry's place, and the comment segment that follows supplies the rest of
    // that entry and a whole third.
    const Bytes count_beyond_block =
        Jpeg({ExifSegment(Tiff(Layout(Order::Big, {kMake}).ClaimingCount(0xffff))),
              Segment(0xfe, Join({Zeros(4), entry_beyond})), Frame(0xc0, 40, 30)});
    // The last case builds a second directory right after the first 26-byte TIFF: a count of 1, an
    // orientation entry and a zero link; it keeps orientation 1, so only the first directory is
    // searched.
    ExpectCases({
        {"orientation 0", with(Tiff(Order::Big, {Orientation(0)})), Header(kJpeg, 40, 30, 1)},
        {"orientation 9", with(Tiff(Order::Little, {Orientation(9)})), Header(kJpeg, 40, 30, 1)},
        {"orientation 0xFFFF", with(Tiff(Order::Big, {Orientation(0xffff)})),
         Header(kJpeg, 40, 30, 1)},
        {"orientation 6 as a LONG", with(Tiff(Order::Big, {{0x0112, kLong, 1, 6}})),
         Header(kJpeg, 40, 30, 1)},
        {"orientation with a count of 2", with(Tiff(Order::Big, {{0x0112, kShort, 2, 6}})),
         Header(kJpeg, 40, 30, 1)},
        {"the first of two orientation tags counts, even when invalid",
         with(Tiff(Order::Big, {Orientation(0), Orientation(6)})), Header(kJpeg, 40, 30, 1)},
        {"byte order neither II nor MM",
         with(Join({Text("MI"), std::vector<std::uint8_t>(six_mm.begin() + 2, six_mm.end())})),
         Header(kJpeg, 40, 30, 1)},
        {"43 where 42 belongs (BigTIFF)",
         with(Join(
             {Text("MM"), Be16(43), std::vector<std::uint8_t>(six_mm.begin() + 4, six_mm.end())})),
         Header(kJpeg, 40, 30, 1)},
        {"first directory beyond the block",
         with(Tiff(Layout(Order::Big, {Orientation(6)}).FirstDirectoryAt(4000))),
         Header(kJpeg, 40, 30, 1)},
        {"first directory at 0xFFFFFFFF",
         with(Tiff(Layout(Order::Big, {Orientation(6)}).FirstDirectoryAt(0xffff'ffff))),
         Header(kJpeg, 40, 30, 1)},
        {"first directory inside the TIFF header",
         with(Tiff(Layout(Order::Big, {Orientation(6)}).FirstDirectoryAt(4))),
         Header(kJpeg, 40, 30, 1)},
        {"an empty TIFF block", with({}), Header(kJpeg, 40, 30, 1)},
        {"a TIFF block of 7 bytes", with(Text("MM\0*\0\0\0"sv)), Header(kJpeg, 40, 30, 1)},
        {"a count far beyond the block: entries outside it are not read", count_beyond_block,
         Header(kJpeg, 40, 30, 1)},
        {"a count beyond the block: the entry inside it is read",
         with(Tiff(Layout(Order::Big, {Orientation(6)}).ClaimingCount(0xffff))),
         Header(kJpeg, 40, 30, 6)},
        {"a directory linking to itself",
         with(Tiff(Layout(Order::Big, {Orientation(7)}).NextDirectoryAt(8))),
         Header(kJpeg, 40, 30, 7)},
        {"orientation in a second directory only",
         with(Join({Tiff(Layout(Order::Big, {kMake}).NextDirectoryAt(26)),
                    Join({Be16(1), Be16(0x0112), Be16(kShort), Be32(1), Be16(6), Zeros(6)})})),
         Header(kJpeg, 40, 30, 1)},
    });
}

TEST(JpegHeader, SurvivesExifBlocksThatLieAboutTheirLength)
{
    const Bytes tiff = Tiff(Order::Big, {kMake, Orientation(6)}); // no 0xFF byte inside
    const Bytes exif_payload = Join({Text("Exif\0\0"sv), tiff});
    // The lengths here fit in 16 bits, so the cast keeps them as written.
    const auto length_of = [](std::size_t payload) { return static_cast<std::uint16_t>(payload); };
    // 30 = 2 bytes of length, 6 of identifier, 8 of TIFF header, 2 of count and 12 for the kMake
    // entry, so the claim ends just where the orientation entry begins; the swallowing case adds
    // 19, the first frame's whole size.
    ExpectCases({
        // The block ends before the orientation entry; the walk goes on at the stated end, skips
        // the rest of the TIFF data as bytes between segments, and finds the frame.
        {"shorter than its data: the orientation lies beyond the block",
         Join({kSoi, SegmentClaiming(0xe1, length_of(2 + 6 + 8 + 2 + 12), exif_payload),
               Frame(0xc0, 40, 30), kScanToEnd}),
         Header(kJpeg, 40, 30, 1)},
        {"longer than the file", Join({kSoi, SegmentClaiming(0xe1, 0xfff0, exif_payload)}),
         Fails(HeaderProblem::Truncated)},
        {"longer than the file, with the frame inside its claim",
         Join({kSoi, SegmentClaiming(0xe1, 0xfff0, exif_payload), Frame(0xc0, 40, 30), kScanToEnd}),
         Fails(HeaderProblem::Truncated)},
        // The claim swallows the first frame header and lands on the second.
        {"longer than its data, swallowing a frame header",
         Join({kSoi, SegmentClaiming(0xe1, length_of(2 + exif_payload.size() + 19), exif_payload),
               Frame(0xc0, 999, 999), Frame(0xc0, 40, 30), kScanToEnd}),
         Header(kJpeg, 40, 30, 6)},
    });
}

// --- PNG ----------------------------------------------------------------------------------------

TEST(PngHeader, ReadsTheImageHeaderAndAnExifChunkBeforeTheImageData)
{
    // A big-endian eXIf chunk holding only an orientation of 6.
    const Bytes exif6 = Chunk("eXIf", Tiff(Order::Big, {Orientation(6)}));
    // Little-endian, with the orientation as the second entry, so the reader must walk past kMake.
    const Bytes exif8_ii = Chunk("eXIf", Tiff(Order::Little, {kMake, Orientation(8)}));
    // A text chunk placed before eXIf, which the search must step over.
    const Bytes text = Chunk("tEXt", Text("Comment\0a house"sv));
    // Only the size makes a PNG; the eXIf cases that fail (damaged, after IDAT, out of reach or
    // cut off) all keep the size with orientation 1. A first chunk other than IHDR or an IHDR of
    // 12 bytes fails as Damaged.
    ExpectCases({
        {"plain", Png(32, 24), Header(kPng, 32, 24)},
        {"65500 x 65500 claimed", Png(65500, 65500), Header(kPng, 65500, 65500)},
        {"sizes beyond 16 bits", Png(0x0001'0000, 0x7fff'ffff), Header(kPng, 65536, 0x7fff'ffff)},
        {"width 0", Png(0, 24), Fails(HeaderProblem::EmptySize)},
        {"height 0", Png(32, 0), Fails(HeaderProblem::EmptySize)},
        {"eXIf, big-endian", Png(32, 24, {exif6}), Header(kPng, 32, 24, 6)},
        {"eXIf, little-endian, after a text chunk", Png(32, 24, {text, exif8_ii}),
         Header(kPng, 32, 24, 8)},
        {"eXIf keeping JPEG's Exif identifier",
         Png(32, 24,
             {Chunk("eXIf", Join({Text("Exif\0\0"sv), Tiff(Order::Big, {Orientation(3)})}))}),
         Header(kPng, 32, 24, 3)},
        {"eXIf after the image data is not looked for",
         Join({kPngSignature, Ihdr(32, 24), kIdatToEnd, exif6}), Header(kPng, 32, 24, 1)},
        {"a damaged eXIf leaves the size", Png(32, 24, {Chunk("eXIf", Text("MM\0*\xff\xff"sv))}),
         Header(kPng, 32, 24, 1)},
        {"a chunk length beyond 2^31 ends the search",
         Join({kPngSignature, Ihdr(32, 24), Be32(0x8000'0000), Text("tEXt"), exif6}),
         Header(kPng, 32, 24, 1)},
        {"cut short after IHDR", Join({kPngSignature, Ihdr(32, 24)}), Header(kPng, 32, 24, 1)},
        {"a first chunk other than IHDR", Join({kPngSignature, text, Ihdr(32, 24), kIdatToEnd}),
         Fails(HeaderProblem::Damaged)},
        {"IHDR of a wrong length",
         Join({kPngSignature, Chunk("IHDR", Join({Be32(32), Be32(24), {8, 2, 0, 0}})), kIdatToEnd}),
         Fails(HeaderProblem::Damaged)},
    });
}

// --- GIF ----------------------------------------------------------------------------------------

TEST(GifHeader, ReadsTheScreenAndTheFirstImage)
{
    // A comment extension of two sub-blocks, which the reader must skip block by block.
    const Bytes comment = GifExtension(0xfe, {"a house", "by the sea"});
    // An application extension whose second sub-block begins with a byte of 1 and holds zeros, so
    // a reader that stopped at a zero byte inside a block would lose its place.
    const Bytes looping = GifExtension(0xff, {"NETSCAPE2.0", "\x01\x00\x00"sv});
    // An image reaching past the screen widens the reported size to left + width and top + height:
    // 5 + 20 = 25 and 7 + 10 = 17, and 65535 + 65535 = 131070, beyond 16 bits.
    ExpectCases({
        {"GIF89a", Gif(3, 2), Header(kGif, 3, 2)},
        {"GIF87a without extensions",
         Join({GifScreen("GIF87a", 300, 200), GifImageDescriptor(0, 0, 300, 200),
               kGifImageDataToEnd}),
         Header(kGif, 300, 200)},
        {"a global colour table of 256 colours is skipped",
         Join({GifScreen("GIF89a", 3, 2, 0x87), Zeros(768), kGraphicControl,
               GifImageDescriptor(0, 0, 3, 2), kGifImageDataToEnd}),
         Header(kGif, 3, 2)},
        {"a global colour table of 2 colours whose bytes look like an image",
         Join({GifScreen("GIF89a", 3, 2, 0x80),
               {0x2c, 0xff, 0xff, 0xff, 0xff, 0xff},
               GifImageDescriptor(0, 0, 3, 2),
               kGifImageDataToEnd}),
         Header(kGif, 3, 2)},
        {"comment and application extensions of several sub-blocks",
         Join({GifScreen("GIF89a", 3, 2), comment, looping, kGraphicControl,
               GifImageDescriptor(0, 0, 3, 2), kGifImageDataToEnd}),
         Header(kGif, 3, 2)},
        {"an image reaching beyond the screen grows it",
         Join({GifScreen("GIF89a", 10, 10), GifImageDescriptor(5, 7, 20, 10), kGifImageDataToEnd}),
         Header(kGif, 25, 17)},
        {"an image claiming 65535 x 65535 on a small screen",
         Join({GifScreen("GIF89a", 1, 1), GifImageDescriptor(65535, 65535, 65535, 65535),
               kGifImageDataToEnd}),
         Header(kGif, 131070, 131070)},
        {"a screen of 0 x 0 takes the image's size",
         Join({GifScreen("GIF89a", 0, 0), GifImageDescriptor(0, 0, 3, 2), kGifImageDataToEnd}),
         Header(kGif, 3, 2)},
        {"screen and image of 0 x 0", Gif(0, 0), Fails(HeaderProblem::EmptySize)},
        {"the trailer before any image", Join({GifScreen("GIF89a", 3, 2), {0x3b}}),
         Fails(HeaderProblem::Damaged)},
        {"a block of an unknown kind",
         Join({GifScreen("GIF89a", 3, 2), {0x42}, GifImageDescriptor(0, 0, 3, 2)}),
         Fails(HeaderProblem::Damaged)},
    });
}

// --- BMP ----------------------------------------------------------------------------------------

TEST(BmpHeader, ReadsEveryKindOfBitmapHeader)
{
    // The magnitude of a negative height is the height, and INT32_MIN gives 2^31, which an int32
    // could not hold; header sizes 12, 40, 64, 108 and 124 are read, 8 and 14 fail as Damaged.
    ExpectCases({
        {"info header, stored bottom row first", Bmp(BitmapInfo(8, 6)), Header(kBmp, 8, 6)},
        {"negative height: stored top row first", Bmp(BitmapInfo(8, -6)), Header(kBmp, 8, 6)},
        {"the most negative height", Bmp(BitmapInfo(1, INT32_MIN)),
         Header(kBmp, 1, 2'147'483'648u)},
        {"core header of 16-bit sizes", Bmp(BitmapCore(0xfffe, 0x8001)),
         Header(kBmp, 0xfffe, 0x8001)},
        {"OS/2 header of 64 bytes", Bmp(BitmapInfo(8, 6, 64)), Header(kBmp, 8, 6)},
        {"V4 header", Bmp(BitmapInfo(8, -6, 108)), Header(kBmp, 8, 6)},
        {"V5 header", Bmp(BitmapInfo(20000, 10001, 124)), Header(kBmp, 20000, 10001)},
        {"a negative width", Bmp(BitmapInfo(-8, 6)), Fails(HeaderProblem::Damaged)},
        {"width 0", Bmp(BitmapInfo(0, 6)), Fails(HeaderProblem::EmptySize)},
        {"height 0", Bmp(BitmapInfo(8, 0)), Fails(HeaderProblem::EmptySize)},
        {"a header of 8 bytes", Bmp(Join({Le32(8), Le16(8), Le16(6)})),
         Fails(HeaderProblem::Damaged)},
        {"a header of 14 bytes", Bmp(Join({Le32(14), Le32(8), Le32(6), Le16(1)})),
         Fails(HeaderProblem::Damaged)},
    });
}

// --- TIFF ---------------------------------------------------------------------------------------

TEST(TiffHeader, ReadsTheFirstDirectoryInEitherByteOrder)
{
    // Bytes after the directory as real files have; cases without them show that the reader does
    // not need them.
    const Bytes image_data = Zeros(16);
    // A count of 60000 with two real entries fails as Truncated here, while the same claim in an
    // EXIF block keeps the entry that fits; a directory at 2 lies inside the 8-byte header.
    ExpectCases({
        {"II, LONG sizes", Join({Tiff(Order::Little, {Width(300), Height(200)}), image_data}),
         Header(kTiff, 300, 200)},
        {"MM, LONG sizes", Join({Tiff(Order::Big, {Width(300), Height(200)}), image_data}),
         Header(kTiff, 300, 200)},
        {"II, SHORT sizes",
         Join({Tiff(Order::Little, {Width(300, kShort), Height(200, kShort)}), image_data}),
         Header(kTiff, 300, 200)},
        {"MM, SHORT sizes, orientation 6",
         Join({Tiff(Order::Big, {Width(4000, kShort), Height(3000, kShort), Orientation(6)}),
               image_data}),
         Header(kTiff, 4000, 3000, 6)},
        {"II, orientation 8 among other tags",
         Join({Tiff(Order::Little,
                    {Width(64), Height(48), {0x0103, kShort, 1, 1}, kMake, Orientation(8)}),
               image_data}),
         Header(kTiff, 64, 48, 8)},
        {"sizes beyond 16 bits", Tiff(Order::Big, {Width(100'000), Height(70'000)}),
         Header(kTiff, 100'000, 70'000)},
        {"a directory linking to itself",
         Tiff(Layout(Order::Little, {Width(3), Height(2)}).NextDirectoryAt(8)),
         Header(kTiff, 3, 2)},
        {"no height", Tiff(Order::Big, {Width(300)}), Fails(HeaderProblem::Damaged)},
        {"a width of a type that holds no size",
         Tiff(Order::Big, {Width(300, kRational), Height(2)}), Fails(HeaderProblem::Damaged)},
        {"width 0", Tiff(Order::Big, {Width(0), Height(200)}), Fails(HeaderProblem::EmptySize)},
        {"first directory inside the header",
         Tiff(Layout(Order::Big, {Width(3), Height(2)}).FirstDirectoryAt(2)),
         Fails(HeaderProblem::Damaged)},
        {"first directory beyond the file",
         Tiff(Layout(Order::Big, {Width(3), Height(2)}).FirstDirectoryAt(0x1000)),
         Fails(HeaderProblem::Truncated)},
        {"a count beyond the file",
         Tiff(Layout(Order::Big, {Width(3), Height(2)}).ClaimingCount(60000)),
         Fails(HeaderProblem::Truncated)},
        {"BigTIFF is not read", Join({Text("II+\0"sv), Zeros(12)}),
         Fails(HeaderProblem::UnknownFormat)},
    });
}

TEST(TiffHeader, LooksAtNoMoreDirectoryEntriesThanTheBound)
{
    // kMaximumHeaderParts entries of no interest, so width and height come only after the bound.
    std::vector<Entry> entries(kMaximumHeaderParts, kMake);
    entries.push_back(Width(3));
    entries.push_back(Height(2));
    ExpectOutcome(Tiff(Order::Big, entries), Fails(HeaderProblem::TooLong));
    // Removing two moves width and height to the last two places looked at, so the same file now
    // reads.
    entries.erase(entries.begin());
    entries.erase(entries.begin());
    // Entry number kMaximumHeaderParts - 1 (from 0) is the last one looked at.
    ExpectOutcome(Tiff(Order::Big, entries), Header(kTiff, 3, 2));
}

// --- ICO ----------------------------------------------------------------------------------------

TEST(IcoHeader, TakesTheSizeFromTheFirstImageItself)
{
    // A PNG inside an ICO whose IHDR claims 65500 x 65500, while the directory entry says 16 x 16;
    // the size comes from the PNG.
    const Bytes png_image = Join({kPngSignature, Ihdr(65500, 65500), kIdatToEnd});
    // A bitmap's height counts colours and mask, so it is halved: 32 gives 16, 512 gives 256, and
    // 1 gives 0, which fails as EmptySize; a count of 0 is Damaged and a type of 2 is
    // UnknownFormat.
    ExpectCases({
        {"a bitmap holds colours and mask: twice the height", Ico(BitmapInfo(16, 32)),
         Header(kIco, 16, 16)},
        {"a 256-pixel bitmap", Ico(BitmapInfo(256, 512)), Header(kIco, 256, 256)},
        {"a PNG claiming 65500 x 65500 behind an entry saying 16 x 16", Ico(png_image),
         Header(kIco, 65500, 65500)},
        {"a PNG of width 0", Ico(Join({kPngSignature, Ihdr(0, 16)})),
         Fails(HeaderProblem::EmptySize)},
        {"a bitmap one row high holds no row of the icon", Ico(BitmapInfo(16, 1)),
         Fails(HeaderProblem::EmptySize)},
        {"no images", Join({Le16(0), Le16(1), Le16(0), Zeros(16)}), Fails(HeaderProblem::Damaged)},
        {"an image beyond the file",
         Join({Le16(0), Le16(1), Le16(1), {16, 16, 0, 0}, Le16(1), Le16(32), Le32(40), Le32(5000)}),
         Fails(HeaderProblem::Truncated)},
        {"a cursor is not read", Ico(BitmapInfo(16, 32), 1, 2),
         Fails(HeaderProblem::UnknownFormat)},
    });
}

// --- Signatures, truncation, messages -----------------------------------------------------------

TEST(PictureHeaderFormat, IsKnownByItsSignatureAlone)
{
    // A start that could still grow into a known signature fails as Truncated ("GIF8", "BM", part
    // of PNG's); one that cannot fails as UnknownFormat ("GIF90a", a leading zero before SOI).
    ExpectCases({
        {"empty", {}, Fails(HeaderProblem::Truncated)},
        {"one byte of JPEG's signature", {0xff}, Fails(HeaderProblem::Truncated)},
        {"seven bytes of PNG's signature", Bytes(kPngSignature.begin(), kPngSignature.end() - 1),
         Fails(HeaderProblem::Truncated)},
        {"GIF8", Text("GIF8"), Fails(HeaderProblem::Truncated)},
        {"GIF90a", Join({Text("GIF90a"), Zeros(20)}), Fails(HeaderProblem::UnknownFormat)},
        {"text", Text("Hello, world"), Fails(HeaderProblem::UnknownFormat)},
        {"a PNG signature with its bytes' high bit cleared",
         Join({Text("\x09PNG\r\n\x1a\n"sv), Ihdr(32, 24)}), Fails(HeaderProblem::UnknownFormat)},
        {"PPM", Text("P6\n8 6\n255\n"), Fails(HeaderProblem::UnknownFormat)},
        {"JPEG's SOI not at the start", Join({{0}, Jpeg({Frame(0xc0, 40, 30)})}),
         Fails(HeaderProblem::UnknownFormat)},
        {"the first two bytes of a bitmap", Text("BM"), Fails(HeaderProblem::Truncated)},
    });
}

// Every prefix of a file that stops inside its header fails as cut short; every longer one
// gives the whole file's format and size.
TEST(PictureHeaderTruncation, EveryCutInsideTheHeaderIsReported)
{
    // Each cut is split into the bytes the size needs and the rest, so every prefix length can be
    // checked against where the size ends.
    struct Cut {
        const char* name;
        Bytes header; // the bytes up to the end of what gives the size
        Bytes rest;
        Outcome whole;
    };
    // FF C0, length, precision, height, width: 9 bytes.
    const Bytes frame = Frame(0xc0, 40, 30);
    // PNG's header part is 24 bytes: signature, length, type, width and height; the rest starts
    // with IHDR's other five bytes. For ICO the bitmap height of 32 is halved to 16.
    const std::vector<Cut> cuts = {
        // The frame header's components follow the size and are not needed for it.
        {"JPEG with EXIF",
         Join({kSoi,
               kJfif,
               ExifSegment(Tiff(Order::Little, {kMake, Orientation(6)})),
               kQuantisation,
               {0xff, 0xff},
               Bytes(frame.begin(), frame.begin() + 9)}),
         Join({Bytes(frame.begin() + 9, frame.end()), kHuffman, kScanToEnd}),
         Header(kJpeg, 40, 30, 6)},
        {"PNG", Join({kPngSignature, Be32(13), Text("IHDR"), Be32(32), Be32(24)}),
         Join({{8, 2, 0, 0, 0},
               Zeros(4),
               Chunk("eXIf", Tiff(Order::Big, {Orientation(6)})),
               kIdatToEnd}),
         Header(kPng, 32, 24, 6)},
        {"GIF",
         Join({GifScreen("GIF89a", 3, 2, 0x80), Zeros(6), kGraphicControl,
               GifImageDescriptor(0, 0, 3, 2)}),
         kGifImageDataToEnd, Header(kGif, 3, 2)},
        {"BMP", Join({Text("BM"), Zeros(12), Le32(40), Le32(8), Le32(6)}), Zeros(40),
         Header(kBmp, 8, 6)},
        {"BMP, core header", Join({Text("BM"), Zeros(12), Le32(12), Le16(8), Le16(6)}), Zeros(20),
         Header(kBmp, 8, 6)},
        {"TIFF",
         [] {
             // The full TIFF with width, height and orientation, before trimming.
             Bytes tiff = Tiff(Order::Big, {Width(4000), Height(3000), Orientation(6)});
             // Cutting off the four-byte next link leaves a header that ends with the last entry,
             // so the link is not needed for the size.
             tiff.resize(tiff.size() - 4); // up to the link to the next directory
             return tiff;
         }(),
         Zeros(4 + 16), Header(kTiff, 4000, 3000, 6)},
        {"ICO",
         Join({Le16(0),
               Le16(1),
               Le16(1),
               {16, 16, 0, 0},
               Le16(1),
               Le16(32),
               Le32(1128),
               Le32(22),
               Le32(40),
               Le32(16),
               Le32(32)}),
         Zeros(28), Header(kIco, 16, 16)},
        {"ICO holding a PNG",
         Join({Le16(0),
               Le16(1),
               Le16(1),
               {16, 16, 0, 0},
               Le16(1),
               Le16(32),
               Le32(100),
               Le32(22),
               kPngSignature,
               Be32(13),
               Text("IHDR"),
               Be32(16),
               Be32(16)}),
         Join({{8, 6, 0, 0, 0}, Zeros(4), kIdatToEnd}), Header(kIco, 16, 16)},
    };
    // The whole file must read as expected first; otherwise every prefix failure below would be
    // noise.
    for (const Cut& cut : cuts) {
        const Bytes whole = Join({cut.header, cut.rest});
        ASSERT_EQ(Describe(Read(whole)), Describe(cut.whole)) << cut.name;
        // From 0 bytes up to the whole file, both ends included.
        for (std::size_t length = 0; length <= whole.size(); ++length) {
            SCOPED_TRACE(std::string(cut.name) + ", first " + std::to_string(length) + " bytes");
            const HeaderReading reading = Read(Bytes(whole.data(), whole.data() + length));
            // Any prefix shorter than the header part must fail as cut short, whatever format its
            // start already shows.
            if (length < cut.header.size()) {
                EXPECT_EQ(Describe(reading), Describe(Fails(HeaderProblem::Truncated)));
            } else {
                // The orientation of an eXIf chunk cut short is 1; size and format stand.
                const auto* header = std::get_if<PictureHeader>(&reading);
                ASSERT_NE(header, nullptr) << ReasonOf(reading);
                EXPECT_EQ(header->format, cut.whole.format);
                EXPECT_EQ(header->width, cut.whole.width);
                EXPECT_EQ(header->height, cut.whole.height);
            }
        }
    }
}

// The reason follows the file's name in the loader's message: The picture "3.jpg" <reason>.
TEST(PictureHeaderFailure, ReasonReadsAfterThePicturesName)
{
    // A file and the sentence the loader would build from its failure.
    struct Message {
        Bytes bytes;
        const char* sentence;
    };
    // One sentence for each kind of problem, in the words the loader shows the user.
    const Message kMessages[] = {
        {{}, "The picture \"3.jpg\" is empty"},
        {Text("Hello, world"),
         "The picture \"3.jpg\" is not a JPEG, PNG, GIF, BMP, TIFF or ICO file"},
        {Join({kPngSignature, Be32(13), Text("IHDR")}),
         "The picture \"3.jpg\" ends inside its PNG header"},
        {Jpeg({Frame(0xc0, 40, 0)}),
         "The picture \"3.jpg\" has a size of 40 x 0 pixels in its JPEG header"},
        {Join({kSoi, kQuantisation, kScanToEnd}),
         "The picture \"3.jpg\" has a damaged JPEG header: its image data begins before the "
         "picture's size"},
        {Join({GifScreen("GIF89a", 3, 2), {0x3b}}),
         "The picture \"3.jpg\" has a damaged GIF header: it ends before its first image"},
    };
    for (const Message& message : kMessages) {
        const HeaderReading reading = Read(message.bytes);
        const auto* failure = std::get_if<HeaderFailure>(&reading);
        ASSERT_NE(failure, nullptr) << message.sentence;
        // The reason must start as a verb phrase with no leading space or capital, since it is
        // joined after the name and one space.
        EXPECT_EQ("The picture \"3.jpg\" " + failure->reason, message.sentence);
    }
}

// --- Bounded work -------------------------------------------------------------------------------

struct EndlessFile {
    // A file described by a function from offset to byte, with what reading its start must give.
    const char* name;
    std::function<std::uint8_t(std::uint64_t)> byte_at;
    Outcome expected;
};

// Files of a terabyte, generated byte by byte as they are read, whose headers never end.
TEST(PictureHeaderBounds, ReadsAtMostTheBoundOfEndlessHeaders)
{
    // A PNG start with a 32 x 24 IHDR, after which the endless chunks begin.
    const Bytes png_start = Join({kPngSignature, Ihdr(32, 24)});
    // The file is start followed by unit repeated for ever; the offset past start modulo the
    // unit's size picks the byte.
    const auto repeating = [](Bytes start, Bytes unit) {
        return [start = std::move(start), unit = std::move(unit)](std::uint64_t offset) {
            return offset < start.size() ? start[offset]
                                         : unit[(offset - start.size()) % unit.size()];
        };
    };
    // An APP2 segment of the largest length, 65535: the marker, the length, 65533 zeros.
    Bytes app2_segment = Join({{0xff, 0xe2, 0xff, 0xff}, Zeros(65533)});
    // Once the size is known, running into the bound while looking for an orientation keeps the
    // size; a JPEG frame followed by endless segments and PNG chunks give a header, while files
    // whose size never arrives fail as TooLong. The endless GIF comment has no zero sub-block to
    // end it.
    const std::vector<EndlessFile> files = {
        {"JPEG of 64 KB segments", repeating(kSoi, app2_segment), Fails(HeaderProblem::TooLong)},
        {"JPEG of empty comment segments", repeating(kSoi, {0xff, 0xfe, 0x00, 0x02}),
         Fails(HeaderProblem::TooLong)},
        {"JPEG of fill bytes", repeating(kSoi, {0xff}), Fails(HeaderProblem::TooLong)},
        {"JPEG of bytes between segments", repeating(kSoi, {0x00}), Fails(HeaderProblem::TooLong)},
        {"JPEG of restart markers", repeating(kSoi, {0xff, 0xd0}), Fails(HeaderProblem::TooLong)},
        {"JPEG with a frame, then endless segments",
         repeating(Join({kSoi, Frame(0xc0, 40, 30)}), {0xff, 0xfe, 0x00, 0x02}),
         Header(kJpeg, 40, 30)},
        {"PNG of endless text chunks before the image data",
         repeating(png_start, Chunk("tEXt", Zeros(100))), Header(kPng, 32, 24)},
        {"GIF of one endless comment", repeating(GifScreen("GIF89a", 3, 2, 0), {0x21, 0xfe, 0xff}),
         Fails(HeaderProblem::TooLong)},
        {"GIF of endless empty comments", repeating(GifScreen("GIF89a", 3, 2, 0), {0x21, 0xfe, 0}),
         Fails(HeaderProblem::TooLong)},
        {"TIFF whose entries never give the size",
         repeating(Join({Text("MM\0*"sv), Be32(8), Be16(0xffff)}),
                   Join({Be16(0x010f), Be16(kAscii), Be32(4), Be32(0)})),
         Fails(HeaderProblem::TooLong)},
    };
    for (const EndlessFile& file : files) {
        SCOPED_TRACE(file.name);
        // 2^40 bytes, a terabyte, generated only as far as the reader asks.
        GeneratedSource generated(std::uint64_t{1} << 40, file.byte_at);
        CountingSource counting(generated);
        const HeaderReading reading = ReadPictureHeader(counting);
        EXPECT_EQ(Describe(reading), Describe(file.expected)) << ReasonOf(reading);
        // The same bound as for the small files, however far the file goes on.
        EXPECT_LE(counting.BytesAsked(), kMaximumHeaderBytes);
    }
}

// The part that gives the size (or the orientation, for PNG) is read as the
// kMaximumHeaderParts-th part walked, and not as the one after: small parts, so that the bound
// on parts is reached long before the bound on bytes.
TEST(PictureHeaderBounds, WalksNoMorePartsThanTheBound)
{
    // found is what a file must give with its wanted part right at the bound, beyond what it gives
    // with one more filler.
    struct Walk {
        const char* name;
        std::function<Bytes(int fillers)> file; // the wanted part after this many others
        Outcome found;
        Outcome beyond;
    };
    // count copies of part, one after another; 0 gives no bytes.
    const auto repeated = [](const Bytes& part, int count) {
        Bytes bytes;
        for (int i = 0; i < count; ++i)
            bytes = Join({bytes, part});
        return bytes;
    };
    // Each filler is the smallest part of its kind: an empty comment segment, a restart marker, an
    // empty text chunk, an empty comment extension. Past the bound PNG keeps its size with
    // orientation 1; the others fail as TooLong.
    const std::vector<Walk> walks = {
        {"JPEG segments",
         [&](int fillers) {
             return Join({kSoi, repeated({0xff, 0xfe, 0x00, 0x02}, fillers), Frame(0xc0, 40, 30),
                          kScanToEnd});
         },
         Header(kJpeg, 40, 30), Fails(HeaderProblem::TooLong)},
        {"JPEG standalone markers count as segments",
         [&](int fillers) {
             return Join({kSoi, repeated({0xff, 0xd0}, fillers), Frame(0xc0, 40, 30), kScanToEnd});
         },
         Header(kJpeg, 40, 30), Fails(HeaderProblem::TooLong)},
        {"PNG chunks before eXIf",
         [&](int fillers) {
             return Join({kPngSignature, Ihdr(32, 24), repeated(Chunk("tEXt", {}), fillers),
                          Chunk("eXIf", Tiff(Order::Big, {Orientation(6)})), kIdatToEnd});
         },
         Header(kPng, 32, 24, 6), Header(kPng, 32, 24, 1)},
        {"GIF extensions",
         [&](int fillers) {
             return Join({GifScreen("GIF89a", 3, 2), repeated(GifExtension(0xfe, {}), fillers),
                          GifImageDescriptor(0, 0, 3, 2), kGifImageDataToEnd});
         },
         Header(kGif, 3, 2), Fails(HeaderProblem::TooLong)},
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.name);
        // One filler fewer than the bound, then exactly the bound.
        ExpectOutcome(walk.file(kMaximumHeaderParts - 1), walk.found);
        ExpectOutcome(walk.file(kMaximumHeaderParts), walk.beyond);
    }
}

TEST(PictureHeaderBounds, SeeksOverAPhotographsMetadata)
{
    // A photograph's layout: EXIF with a thumbnail filling its segment, an ICC profile in
    // three APP2 segments, tables, the frame, then 700 KB of scan. Only the starts of segments
    // are read, never the segments or the file.
    const Bytes full_segment_payload = Zeros(65533);
    // An EXIF block padded with 0x5a to 65533 bytes, so its segment has the largest length, as a
    // thumbnail would give it.
    Bytes exif_payload = Join({Text("Exif\0\0"sv), Tiff(Order::Little, {kMake, Orientation(6)})});
    exif_payload.resize(65533, 0x5a);
    // Four full segments of 65537 bytes each, then the tables, a 6000 x 4000 frame and 700,000
    // bytes of scan, about 950 KB in all.
    const Bytes photo =
        Join({kSoi, Segment(0xe1, exif_payload), Segment(0xe2, full_segment_payload),
              Segment(0xe2, full_segment_payload), Segment(0xe2, full_segment_payload),
              kQuantisation, Frame(0xc0, 6000, 4000), kHuffman, kScanToEnd, Zeros(700'000)});
    MemoryPictureSource memory(photo);
    CountingSource counting(memory);
    const HeaderReading reading = ReadPictureHeader(counting);
    EXPECT_EQ(Describe(reading), Describe(Header(kJpeg, 6000, 4000, 6)));
    // One read for each of the five places the walk goes to, with room to spare; a reader that
    // read whole segments would ask for 256 KB, one that read the file for 950 KB.
    EXPECT_LE(counting.Reads(), 8u);
    // 32 KB is an eighth of the metadata segments alone, so only segment starts and the EXIF
    // block's start fit within it.
    EXPECT_LE(counting.BytesAsked(), 32u * 1024);
}

// --- The committed fuzz seeds -------------------------------------------------------------------

// Every seed of the picture loader's and the header reader's corpora, with what its header says.
// The loader's truncated JPEGs are cut after their frame header, so their size stands.
TEST(PictureHeaderSeeds, EverySeedReadsAsExpected)
{
    // One row for each file in the two corpus folders; the failing rows are files of formats the
    // reader does not know.
    const std::map<std::string, Outcome> kSeeds = {
        {"picture_loader/arithmetic_coded.jpg", Header(kJpeg, 32, 24)},
        {"picture_loader/baseline_halves.jpg", Header(kJpeg, 32, 24)},
        {"picture_loader/claims_20000x10001.jpg", Header(kJpeg, 20000, 10001)},
        {"picture_loader/claims_65500x65500.jpg", Header(kJpeg, 65500, 65500)},
        {"picture_loader/cmyk_halves.jpg", Header(kJpeg, 32, 24)},
        {"picture_loader/cmyk_progressive_halves.jpg", Header(kJpeg, 32, 24)},
        {"picture_loader/exif_orientation_6.jpg", Header(kJpeg, 32, 24, 6)},
        {"picture_loader/grayscale.jpg", Header(kJpeg, 32, 24)},
        {"picture_loader/halves.bmp", Header(kBmp, 8, 6)},
        {"picture_loader/halves.gif", Header(kGif, 64, 48)},
        {"picture_loader/halves.ico", Header(kIco, 16, 16)},
        {"picture_loader/halves.png", Header(kPng, 32, 24)},
        {"picture_loader/halves.tif", Header(kTiff, 64, 48)},
        {"picture_loader/halves.ppm", Fails(HeaderProblem::UnknownFormat)},
        {"picture_loader/halves.webp", Fails(HeaderProblem::UnknownFormat)},
        {"picture_loader/halves.xpm", Fails(HeaderProblem::UnknownFormat)},
        {"picture_loader/photo.jpg", Header(kJpeg, 200, 150)},
        {"picture_loader/png_chunk_claiming_a_gigabyte.png", Header(kPng, 64, 48)},
        {"picture_loader/png_claims_65500x65500.png", Header(kPng, 65500, 65500)},
        {"picture_loader/progressive_halves.jpg", Header(kJpeg, 32, 24)},
        {"picture_loader/progressive_truncated.jpg", Header(kJpeg, 32, 24)},
        {"picture_loader/quadrants.jpg", Header(kJpeg, 64, 48)},
        {"picture_loader/quadrants.png", Header(kPng, 64, 48)},
        {"picture_loader/random_bytes.jpg", Fails(HeaderProblem::UnknownFormat)},
        {"picture_loader/red.gif", Header(kGif, 1, 1)},
        {"picture_loader/restart_markers_444.jpg", Header(kJpeg, 32, 24)},
        {"picture_loader/truncated_after_scan_header.jpg", Header(kJpeg, 32, 24)},
        {"picture_loader/truncated_before_scan.jpg", Header(kJpeg, 32, 24)},
        {"picture_loader/truncated_mid_scan.jpg", Header(kJpeg, 32, 24)},
        {"picture_header/arithmetic_progressive_sof10.jpg", Header(kJpeg, 1024, 768)},
        {"picture_header/bmp_core_header.bmp", Header(kBmp, 4, 1)},
        {"picture_header/bmp_top_down.bmp", Header(kBmp, 4, 2)},
        {"picture_header/exif_after_frame_orientation_3.jpg", Header(kJpeg, 40, 30, 3)},
        {"picture_header/exif_count_beyond_block.jpg", Header(kJpeg, 64, 48, 6)},
        {"picture_header/exif_directory_links_to_itself.jpg", Header(kJpeg, 64, 48, 5)},
        {"picture_header/exif_length_lies_long.jpg", Fails(HeaderProblem::Truncated)},
        {"picture_header/exif_little_endian_orientation_8.jpg", Header(kJpeg, 40, 30, 8)},
        {"picture_header/fill_bytes_and_standalone_markers.jpg", Header(kJpeg, 300, 200)},
        {"picture_header/gif87a_image_beyond_screen.gif", Header(kGif, 25, 10)},
        {"picture_header/ico_holding_png_claims_65500x65500.ico", Header(kIco, 65500, 65500)},
        {"picture_header/lossless_sof3.jpg", Header(kJpeg, 640, 480)},
        {"picture_header/png_exif_orientation_6.png", Header(kPng, 32, 24, 6)},
        {"picture_header/tiff_big_endian_orientation_6.tif", Header(kTiff, 4000, 3000, 6)},
        {"picture_header/tiff_little_endian.tif", Header(kTiff, 300, 200)},
    };
    // The folder is set by the build, so the test reads the committed seeds wherever it runs.
    const std::filesystem::path corpus(TARVO_FUZZ_CORPUS_DIR);
    std::vector<std::string> seeds;
    // Names are kept as "folder/file", the same form as the keys of kSeeds.
    for (const char* folder : {"picture_loader", "picture_header"})
        for (const auto& file : std::filesystem::directory_iterator(corpus / folder))
            seeds.push_back(std::string(folder) + "/" + file.path().filename().string());
    // directory_iterator's order is unspecified; sorting gives the same order of traces on every
    // run.
    std::sort(seeds.begin(), seeds.end());
    for (const std::string& seed : seeds) {
        SCOPED_TRACE(seed);
        const auto expected = kSeeds.find(seed);
        // Every seed file must have a row; a row whose file is gone is not noticed here.
        ASSERT_NE(expected, kSeeds.end()) << "a seed without an expected header: add its row";
        std::ifstream stream(corpus / seed, std::ios::binary);
        // Reads the whole file in binary mode; a stream that failed to open gives no bytes.
        const Bytes bytes{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
        // An empty read would otherwise pass for a seed that fails as Truncated.
        ASSERT_FALSE(bytes.empty());
        ExpectOutcome(bytes, expected->second);
    }
}

} // namespace
} // namespace tarvo
