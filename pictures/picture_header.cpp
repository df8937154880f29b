#include "pictures/picture_header.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tarvo {

std::size_t MemoryPictureSource::Read(std::uint64_t offset, std::span<std::uint8_t> buffer)
{
    if (offset >= m_bytes.size())
        return 0;
    const std::size_t start = static_cast<std::size_t>(offset);
    const std::size_t count = std::min(m_bytes.size() - start, buffer.size());
    std::copy_n(m_bytes.begin() + static_cast<std::ptrdiff_t>(start), count, buffer.begin());
    return count;
}

std::string_view PictureFormatName(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return "JPEG";
    case PictureFormat::Png:
        return "PNG";
    case PictureFormat::Gif:
        return "GIF";
    case PictureFormat::Bmp:
        return "BMP";
    case PictureFormat::Tiff:
        return "TIFF";
    case PictureFormat::Ico:
        return "ICO";
    }
    return "unknown";
}

std::uint32_t PictureHeader::DisplayedWidth() const
{
    return orientation >= 5 ? height : width;
}

std::uint32_t PictureHeader::DisplayedHeight() const
{
    return orientation >= 5 ? width : height;
}

std::uint64_t PictureHeader::PixelCount() const
{
    // (2^32 - 1)^2 < 2^64: no product of two 32-bit sizes overflows.
    return std::uint64_t{width} * height;
}

namespace {

// The source as the readers below see it: every read is checked against the end of the file and
// against kMaximumHeaderBytes. Reads (of no more than the window's 256 bytes; the readers need 24
// at most) are served from a window of the file read ahead, so a walk through consecutive bytes
// (JPEG fill bytes, GIF sub-blocks) asks the source for each byte once, and a seek costs one read
// of the window's size.
class HeaderInput {
public:
    explicit HeaderInput(PictureSource& source) : m_source(source) { }

    // Fills as much of out as the file holds from offset on; returns how much.
    std::size_t ReadUpTo(std::uint64_t offset, std::span<std::uint8_t> out)
    {
        m_refused = false;
        if (m_file_end && offset >= *m_file_end)
            return 0;
        if (offset >= m_window_offset && offset - m_window_offset <= m_window_size) {
            const std::size_t start = static_cast<std::size_t>(offset - m_window_offset);
            const std::size_t available = m_window_size - start;
            if (available >= out.size() || m_window_reaches_end)
                return CopyFromWindow(start, out);
        }
        const std::size_t wanted = std::min(m_window.size(), kMaximumHeaderBytes - m_spent);
        if (wanted < out.size()) {
            m_refused = true;
            return 0;
        }
        m_spent += wanted;
        m_window_offset = offset;
        m_window_size = std::min(wanted, m_source.Read(offset, std::span(m_window.data(), wanted)));
        m_window_reaches_end = m_window_size < wanted;
        if (m_window_reaches_end)
            m_file_end = offset + m_window_size;
        return CopyFromWindow(0, out);
    }

    // Fills all of out from offset on; false where the file ends first or the bytes allowed are
    // spent (Refused tells which).
    bool Read(std::uint64_t offset, std::span<std::uint8_t> out)
    {
        return ReadUpTo(offset, out) == out.size();
    }

    bool ReadByte(std::uint64_t offset, std::uint8_t& byte) { return Read(offset, {&byte, 1}); }

    // Whether the last read failed because it would have gone beyond kMaximumHeaderBytes.
    bool Refused() const { return m_refused; }

private:
    std::size_t CopyFromWindow(std::size_t start, std::span<std::uint8_t> out) const
    {
        const std::size_t count = std::min(m_window_size - start, out.size());
        std::copy_n(m_window.begin() + static_cast<std::ptrdiff_t>(start), count, out.begin());
        return count;
    }

    PictureSource& m_source;
    std::array<std::uint8_t, 256> m_window{};
    std::uint64_t m_window_offset = 0;
    std::size_t m_window_size = 0;
    bool m_window_reaches_end = false;
    std::optional<std::uint64_t> m_file_end;
    std::size_t m_spent = 0;
    bool m_refused = false;
};

std::uint16_t Big16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
}

std::uint32_t Big32(const std::uint8_t* bytes)
{
    return std::uint32_t{Big16(bytes)} << 16 | Big16(bytes + 2);
}

std::uint16_t Little16(const std::uint8_t* bytes)
{
    return static_cast<std::uint16_t>(bytes[1] << 8 | bytes[0]);
}

std::uint32_t Little32(const std::uint8_t* bytes)
{
    return std::uint32_t{Little16(bytes + 2)} << 16 | Little16(bytes);
}

std::string FormatHeader(PictureFormat format)
{
    return std::string(PictureFormatName(format)) + " header";
}

HeaderFailure Damaged(PictureFormat format, std::string_view detail)
{
    return {HeaderProblem::Damaged,
            "has a damaged " + FormatHeader(format) + ": " + std::string(detail)};
}

// The failure of a read that came short: the file ended, or the bytes allowed were spent.
HeaderFailure Cut(const HeaderInput& input, PictureFormat format)
{
    if (input.Refused())
        return {HeaderProblem::TooLong, "has more than " +
                                            std::to_string(kMaximumHeaderBytes / 1024) + " KB of " +
                                            FormatHeader(format) + " before the picture's size"};
    return {HeaderProblem::Truncated, "ends inside its " + FormatHeader(format)};
}

HeaderFailure TooManyParts(PictureFormat format, std::string_view parts)
{
    return {HeaderProblem::TooLong, "has more than " + std::to_string(kMaximumHeaderParts) + " " +
                                        std::string(parts) + " in its " + FormatHeader(format) +
                                        " before the picture's size"};
}

HeaderReading Sized(PictureFormat format, std::uint64_t width, std::uint64_t height)
{
    if (width == 0 || height == 0)
        return HeaderFailure{HeaderProblem::EmptySize,
                             "has a size of " + std::to_string(width) + " x " +
                                 std::to_string(height) + " pixels in its " + FormatHeader(format)};
    return PictureHeader{format, static_cast<std::uint32_t>(width),
                         static_cast<std::uint32_t>(height), 1};
}

// --- TIFF directories: TIFF files, and the EXIF blocks of JPEG and PNG --------------------------

enum class DirectoryStatus { Read, Cut, Damaged };

struct Directory {
    DirectoryStatus status = DirectoryStatus::Read;
    std::optional<std::uint32_t> width;  // ImageWidth
    std::optional<std::uint32_t> height; // ImageLength
    int orientation = 1;
    // Entries the directory counts beyond kMaximumHeaderParts, never looked at.
    bool entries_left_out = false;
};

constexpr std::uint16_t kImageWidthTag = 0x0100;
constexpr std::uint16_t kImageLengthTag = 0x0101;
constexpr std::uint16_t kOrientationTag = 0x0112;
constexpr std::uint16_t kShortType = 3;
constexpr std::uint16_t kLongType = 4;

// Reads the first directory of the TIFF data that begins at block_offset and takes block_size
// bytes. Offsets inside count from block_offset, and entries beyond the block are not looked at.
// Only the first directory is read and its link to the next one is never followed, so a chain of
// directories that loops costs nothing. Of a tag given twice, the first entry decides, even where
// its value is unusable.
Directory ReadFirstDirectory(HeaderInput& input, std::uint64_t block_offset,
                             std::uint64_t block_size)
{
    Directory directory;
    std::array<std::uint8_t, 8> header{};
    if (block_size < header.size()) {
        directory.status = DirectoryStatus::Damaged;
        return directory;
    }
    if (!input.Read(block_offset, header)) {
        directory.status = DirectoryStatus::Cut;
        return directory;
    }
    const bool big_endian = header[0] == 'M' && header[1] == 'M';
    const bool little_endian = header[0] == 'I' && header[1] == 'I';
    const auto read16 = [big_endian](const std::uint8_t* bytes) {
        return big_endian ? Big16(bytes) : Little16(bytes);
    };
    const auto read32 = [big_endian](const std::uint8_t* bytes) {
        return big_endian ? Big32(bytes) : Little32(bytes);
    };
    const std::uint32_t first = read32(&header[4]);
    if ((!big_endian && !little_endian) || read16(&header[2]) != 42 || first < header.size() ||
        first > block_size - 2) {
        directory.status = DirectoryStatus::Damaged;
        return directory;
    }

    std::array<std::uint8_t, 2> count_bytes{};
    if (!input.Read(block_offset + first, count_bytes)) {
        directory.status = DirectoryStatus::Cut;
        return directory;
    }
    constexpr std::uint64_t kEntryBytes = 12;
    const std::uint64_t count = read16(count_bytes.data());
    const std::uint64_t in_block = (block_size - first - 2) / kEntryBytes;
    const std::uint64_t examined = std::min({count, in_block, std::uint64_t{kMaximumHeaderParts}});
    directory.entries_left_out = count > kMaximumHeaderParts && in_block > kMaximumHeaderParts;

    bool width_seen = false;
    bool height_seen = false;
    bool orientation_seen = false;
    for (std::uint64_t index = 0; index < examined; ++index) {
        std::array<std::uint8_t, kEntryBytes> entry{};
        if (!input.Read(block_offset + first + 2 + index * kEntryBytes, entry)) {
            directory.status = DirectoryStatus::Cut;
            return directory;
        }
        const std::uint16_t tag = read16(&entry[0]);
        const std::uint16_t type = read16(&entry[2]);
        // A single value of up to four bytes stands in the entry itself, at its start.
        std::optional<std::uint32_t> value;
        if (read32(&entry[4]) == 1 && type == kShortType)
            value = read16(&entry[8]);
        else if (read32(&entry[4]) == 1 && type == kLongType)
            value = read32(&entry[8]);
        if (tag == kImageWidthTag && !width_seen) {
            width_seen = true;
            directory.width = value;
        } else if (tag == kImageLengthTag && !height_seen) {
            height_seen = true;
            directory.height = value;
        } else if (tag == kOrientationTag && !orientation_seen) {
            orientation_seen = true;
            if (type == kShortType && value && *value >= 1 && *value <= 8)
                directory.orientation = static_cast<int>(*value);
        }
    }
    return directory;
}

// The orientation in the EXIF block at block_offset, of block_size bytes: 1 where the block is
// damaged, cut short or says nothing valid.
int ExifOrientation(HeaderInput& input, std::uint64_t block_offset, std::uint64_t block_size)
{
    const Directory directory = ReadFirstDirectory(input, block_offset, block_size);
    return directory.status == DirectoryStatus::Read ? directory.orientation : 1;
}

// Whether the bytes at offset begin with prefix; false where the file ends first.
bool BeginsWith(HeaderInput& input, std::uint64_t offset, std::string_view prefix)
{
    std::array<std::uint8_t, 8> bytes{};
    const std::span<std::uint8_t> wanted(bytes.data(), prefix.size());
    return input.Read(offset, wanted) &&
           std::equal(prefix.begin(), prefix.end(), bytes.begin(),
                      [](char expected, std::uint8_t actual) {
                          return static_cast<std::uint8_t>(expected) == actual;
                      });
}

constexpr std::string_view kExifIdentifier{"Exif\0\0", 6};
constexpr std::string_view kPngSignature{"\x89PNG\r\n\x1a\n", 8};

// --- JPEG ---------------------------------------------------------------------------------------

// SOF0 to SOF15: every frame header, whatever the coding. 0xC4 (Huffman tables), 0xC8 (reserved)
// and 0xCC (arithmetic coding conditioning) share the range but are no frames.
bool IsStartOfFrame(std::uint8_t marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers without a length: TEM, RST0 to RST7 and SOI.
bool IsStandalone(std::uint8_t marker)
{
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

HeaderReading ReadJpeg(HeaderInput& input)
{
    constexpr PictureFormat kFormat = PictureFormat::Jpeg;
    constexpr std::uint8_t kStartOfScan = 0xDA;
    constexpr std::uint8_t kEndOfImage = 0xD9;
    constexpr std::uint8_t kApp1 = 0xE1;
    std::optional<PictureHeader> frame;
    std::optional<int> orientation; // once an EXIF block has been read
    // Once the size is known, whatever ends the walk only ends the search for an EXIF block.
    const auto finish = [&](HeaderFailure failure) -> HeaderReading {
        if (!frame)
            return failure;
        frame->orientation = orientation.value_or(1);
        return *frame;
    };

    std::uint64_t position = 2; // after SOI
    for (int segment = 0;; ++segment) {
        if (segment == kMaximumHeaderParts)
            return finish(TooManyParts(kFormat, "segments"));
        // As decoders do, bytes other than 0xFF before a marker are skipped, any number of 0xFF
        // fill bytes may stand before the marker's code, and 0xFF 0x00 is no marker.
        std::uint8_t marker = 0;
        do {
            if (!input.ReadByte(position++, marker))
                return finish(Cut(input, kFormat));
        } while (marker != 0xFF);
        do {
            if (!input.ReadByte(position++, marker))
                return finish(Cut(input, kFormat));
        } while (marker == 0xFF);
        if (marker == 0x00 || IsStandalone(marker))
            continue;
        if (marker == kStartOfScan)
            return finish(Damaged(kFormat, "its image data begins before the picture's size"));
        if (marker == kEndOfImage)
            return finish(Damaged(kFormat, "it ends before giving the picture's size"));

        std::array<std::uint8_t, 2> length_bytes{};
        if (!input.Read(position, length_bytes))
            return finish(Cut(input, kFormat));
        const std::uint16_t length = Big16(length_bytes.data()); // counts itself
        if (length < 2)
            return finish(Damaged(kFormat, "a segment is shorter than its own length"));

        if (IsStartOfFrame(marker) && !frame) {
            // Sample precision, then the number of lines and of samples per line.
            std::array<std::uint8_t, 5> size{};
            if (length < 2 + size.size() + 1)
                return Damaged(kFormat, "its frame header is too short to hold the picture's size");
            if (!input.Read(position + 2, size))
                return Cut(input, kFormat);
            HeaderReading sized = Sized(kFormat, Big16(&size[3]), Big16(&size[1]));
            if (std::holds_alternative<HeaderFailure>(sized))
                return sized;
            frame = std::get<PictureHeader>(sized);
            if (orientation) {
                frame->orientation = *orientation;
                return *frame;
            }
        } else if (marker == kApp1 && !orientation && length >= 2 + kExifIdentifier.size()) {
            if (BeginsWith(input, position + 2, kExifIdentifier))
                orientation = ExifOrientation(input, position + 2 + kExifIdentifier.size(),
                                              length - 2 - kExifIdentifier.size());
        }
        position += length;
    }
}

// --- PNG ----------------------------------------------------------------------------------------

// The size in the IHDR chunk of the PNG stream at offset, which must come first.
HeaderReading ReadPngSize(HeaderInput& input, std::uint64_t offset, PictureFormat format)
{
    // Signature, IHDR's length and type, then its width and height.
    std::array<std::uint8_t, 8 + 8 + 8> start{};
    if (!input.Read(offset, start))
        return Cut(input, format);
    if (Big32(&start[8]) != 13 || !std::equal(&start[12], &start[16], "IHDR"))
        return Damaged(format, "its first chunk is not the image header");
    return Sized(format, Big32(&start[16]), Big32(&start[20]));
}

// The orientation in an eXIf chunk before the image data, 1 without one.
int PngOrientation(HeaderInput& input)
{
    std::uint64_t position = 8 + 8 + 13 + 4; // after the signature and IHDR
    for (int chunk = 0; chunk < kMaximumHeaderParts; ++chunk) {
        std::array<std::uint8_t, 8> head{};
        if (!input.Read(position, head))
            return 1;
        const std::uint32_t length = Big32(&head[0]);
        const std::string_view type(reinterpret_cast<const char*>(&head[4]), 4);
        if (type == "IDAT" || type == "IEND" || length > 0x7fff'ffff)
            return 1;
        if (type == "eXIf") {
            // Some writers keep the "Exif\0\0" that begins the block in a JPEG.
            if (length >= kExifIdentifier.size() &&
                BeginsWith(input, position + 8, kExifIdentifier))
                return ExifOrientation(input, position + 8 + kExifIdentifier.size(),
                                       length - kExifIdentifier.size());
            return ExifOrientation(input, position + 8, length);
        }
        position += 8 + std::uint64_t{length} + 4;
    }
    return 1;
}

HeaderReading ReadPng(HeaderInput& input)
{
    HeaderReading reading = ReadPngSize(input, 0, PictureFormat::Png);
    if (auto* header = std::get_if<PictureHeader>(&reading))
        header->orientation = PngOrientation(input);
    return reading;
}

// --- GIF ----------------------------------------------------------------------------------------

HeaderReading ReadGif(HeaderInput& input)
{
    constexpr PictureFormat kFormat = PictureFormat::Gif;
    constexpr std::uint8_t kImage = 0x2C;
    constexpr std::uint8_t kExtension = 0x21;
    constexpr std::uint8_t kTrailer = 0x3B;
    // Signature, then the logical screen: width, height, flags, background, aspect.
    std::array<std::uint8_t, 13> screen{};
    if (!input.Read(0, screen))
        return Cut(input, kFormat);
    const std::uint8_t flags = screen[10];
    std::uint64_t position = screen.size();
    if (flags & 0x80) // a global colour table of 2^(n+1) colours of three bytes
        position += 3u << ((flags & 0x07) + 1);

    // Extensions may come before the first image: a label, then sub-blocks of a length byte and
    // that many bytes, up to a length of 0. The sub-blocks are bounded by the bytes read.
    for (int block = 0;; ++block) {
        if (block == kMaximumHeaderParts)
            return TooManyParts(kFormat, "blocks");
        std::uint8_t introducer = 0;
        if (!input.ReadByte(position, introducer))
            return Cut(input, kFormat);
        if (introducer == kImage) {
            // Left, top, width, height of the image on the logical screen.
            std::array<std::uint8_t, 8> image{};
            if (!input.Read(position + 1, image))
                return Cut(input, kFormat);
            const std::uint32_t right = std::uint32_t{Little16(&image[0])} + Little16(&image[4]);
            const std::uint32_t bottom = std::uint32_t{Little16(&image[2])} + Little16(&image[6]);
            return Sized(kFormat, std::max<std::uint32_t>(Little16(&screen[6]), right),
                         std::max<std::uint32_t>(Little16(&screen[8]), bottom));
        }
        if (introducer == kTrailer)
            return Damaged(kFormat, "it ends before its first image");
        if (introducer != kExtension)
            return Damaged(kFormat, "a block of an unknown kind comes before its first image");
        position += 2; // introducer and label
        std::uint8_t length = 0;
        do {
            if (!input.ReadByte(position, length))
                return Cut(input, kFormat);
            position += 1 + std::uint64_t{length};
        } while (length != 0);
    }
}

// --- BMP and ICO --------------------------------------------------------------------------------

// The size in the bitmap header at offset. Core headers (12 bytes) hold unsigned 16-bit sizes,
// all later kinds signed 32-bit ones, where a negative height means the top row is stored first.
// An icon's bitmap holds its colours and its mask one above the other: twice the icon's height.
HeaderReading ReadBitmapSize(HeaderInput& input, std::uint64_t offset, PictureFormat format,
                             bool icon)
{
    std::array<std::uint8_t, 12> header{};
    if (!input.Read(offset, std::span(header).first(4)))
        return Cut(input, format);
    const std::uint32_t header_size = Little32(&header[0]);
    if (header_size != 12 && header_size < 16)
        return Damaged(format, "its bitmap header is of an unknown kind");
    if (!input.Read(offset, std::span(header).first(header_size == 12 ? 8 : 12)))
        return Cut(input, format);
    std::int64_t width = 0;
    std::int64_t height = 0;
    if (header_size == 12) {
        width = Little16(&header[4]);
        height = Little16(&header[6]);
    } else {
        width = static_cast<std::int32_t>(Little32(&header[4]));
        height = static_cast<std::int32_t>(Little32(&header[8]));
    }
    if (width < 0)
        return Damaged(format, "its width is negative");
    height = height < 0 ? -height : height;
    return Sized(format, static_cast<std::uint64_t>(width),
                 static_cast<std::uint64_t>(icon ? height / 2 : height));
}

HeaderReading ReadBmp(HeaderInput& input)
{
    constexpr std::uint64_t kFileHeaderBytes = 14;
    return ReadBitmapSize(input, kFileHeaderBytes, PictureFormat::Bmp, false);
}

HeaderReading ReadIco(HeaderInput& input)
{
    constexpr PictureFormat kFormat = PictureFormat::Ico;
    // Reserved, type, number of images, then the first image's entry: its size (0 for 256),
    // colours, planes, bits, bytes, and where its image begins.
    std::array<std::uint8_t, 6 + 16> directory{};
    if (!input.Read(0, directory))
        return Cut(input, kFormat);
    if (Little16(&directory[4]) == 0)
        return Damaged(kFormat, "it holds no images");
    const std::uint32_t image = Little32(&directory[6 + 12]);
    // The decoder takes the size from the image itself, so that is the size to check.
    if (BeginsWith(input, image, kPngSignature))
        return ReadPngSize(input, image, kFormat);
    return ReadBitmapSize(input, image, kFormat, true);
}

// --- TIFF ---------------------------------------------------------------------------------------

HeaderReading ReadTiff(HeaderInput& input)
{
    constexpr PictureFormat kFormat = PictureFormat::Tiff;
    // Offsets in a TIFF file are 32-bit: the whole file is the block.
    const Directory directory = ReadFirstDirectory(input, 0, std::uint64_t{1} << 32);
    switch (directory.status) {
    case DirectoryStatus::Read:
        break;
    case DirectoryStatus::Cut:
        return Cut(input, kFormat);
    case DirectoryStatus::Damaged:
        return Damaged(kFormat, "its first directory begins inside its header");
    }
    if (!directory.width || !directory.height) {
        if (directory.entries_left_out)
            return TooManyParts(kFormat, "directory entries");
        return Damaged(kFormat, "it gives no width or height");
    }
    HeaderReading reading = Sized(kFormat, *directory.width, *directory.height);
    if (auto* header = std::get_if<PictureHeader>(&reading))
        header->orientation = directory.orientation;
    return reading;
}

// --- Formats ------------------------------------------------------------------------------------

struct Signature {
    PictureFormat format;
    std::string_view bytes;
    HeaderReading (*read)(HeaderInput&);
};

// The first bytes of each format. A TIFF file's byte order comes first, then 42 in that order;
// an ICO file begins with a reserved 0 and the type 1 (an icon, not a cursor).
const Signature kSignatures[] = {
    {PictureFormat::Jpeg, {"\xff\xd8", 2}, ReadJpeg},
    {PictureFormat::Png, kPngSignature, ReadPng},
    {PictureFormat::Gif, {"GIF87a", 6}, ReadGif},
    {PictureFormat::Gif, {"GIF89a", 6}, ReadGif},
    {PictureFormat::Bmp, {"BM", 2}, ReadBmp},
    {PictureFormat::Tiff, {"II*\0", 4}, ReadTiff},
    {PictureFormat::Tiff, {"MM\0*", 4}, ReadTiff},
    {PictureFormat::Ico, {"\0\0\1\0", 4}, ReadIco},
};

} // namespace

HeaderReading ReadPictureHeader(PictureSource& source)
{
    HeaderInput input(source);
    std::array<std::uint8_t, 8> start{};
    const std::size_t count = input.ReadUpTo(0, start);
    if (count == 0)
        return HeaderFailure{HeaderProblem::Truncated, "is empty"};
    const std::string_view first(reinterpret_cast<const char*>(start.data()), count);
    for (const Signature& signature : kSignatures) {
        if (first.starts_with(signature.bytes))
            return signature.read(input);
        // A file too short to hold the whole signature, whose bytes begin it.
        if (signature.bytes.starts_with(first))
            return HeaderFailure{HeaderProblem::Truncated,
                                 "ends inside its " + FormatHeader(signature.format)};
    }
    return HeaderFailure{HeaderProblem::UnknownFormat,
                         "is not a JPEG, PNG, GIF, BMP, TIFF or ICO file"};
}

} // namespace tarvo
