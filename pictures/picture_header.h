#pragma once
// Reads what a picture file's header says before any decoder sees the file: its format, its size
// as stored and its EXIF orientation, so that the loader can refuse a picture too large to decode
// and turn a decoded picture upright itself. The bytes come through a PictureSource (a file handle
// in the program, memory in tests); the reader seeks over what it does not need, reads at most
// kMaximumHeaderBytes and never allocates by a size the file states, so a hostile file costs no
// more than a plain one. Decoding, the bound on pixels, turning the picture and naming the file in
// messages are the loader's.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace tarvo {

// The bytes of one picture file, read at any offset.
class PictureSource {
public:
    virtual ~PictureSource() = default;
    // Copies the file's bytes from offset on into buffer and returns how many it copied: all of
    // buffer's size, unless the file ends first (0 at or beyond its end). A file of 10 bytes read
    // at offset 8 into 4 bytes gives 2. An implementation may throw on a failing device.
    virtual std::size_t Read(std::uint64_t offset, std::span<std::uint8_t> buffer) = 0;
};

// A PictureSource over bytes in memory, which must outlive it.
class MemoryPictureSource final : public PictureSource {
public:
    explicit MemoryPictureSource(std::span<const std::uint8_t> bytes) : m_bytes(bytes) { }
    std::size_t Read(std::uint64_t offset, std::span<std::uint8_t> buffer) override;

private:
    std::span<const std::uint8_t> m_bytes;
};

// The most bytes ReadPictureHeader asks of its source for one file, all reads together.
inline constexpr std::size_t kMaximumHeaderBytes = 256 * 1024;
// The most JPEG segments, PNG chunks or GIF blocks it walks, and TIFF directory entries it looks
// at.
inline constexpr int kMaximumHeaderParts = 1024;

enum class PictureFormat { Jpeg, Png, Gif, Bmp, Tiff, Ico };

// The usual name of the format, as messages give it: PictureFormat::Jpeg gives "JPEG".
std::string_view PictureFormatName(PictureFormat format);

struct PictureHeader {
    PictureFormat format = PictureFormat::Jpeg;
    // The size in pixels as stored, before the orientation turns it; never 0.
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    // How the stored picture is turned to be seen upright, as EXIF numbers it: 1 stands as stored,
    // 3 is turned half a turn, 6 must be turned a quarter clockwise, 8 a quarter anticlockwise;
    // 2, 4, 5 and 7 are mirrored. 1 where the file says nothing or nothing valid.
    int orientation = 1;

    // The size once turned upright: width and height swap for orientations 5 to 8, so a
    // 4000 x 3000 photograph with orientation 6 is displayed 3000 pixels wide and 4000 high.
    std::uint32_t DisplayedWidth() const;
    std::uint32_t DisplayedHeight() const;
    // width x height, exact for any two 32-bit sizes: 65500 x 65500 gives 4290250000.
    std::uint64_t PixelCount() const;
};

enum class HeaderProblem {
    UnknownFormat, // no signature of a format read here, random bytes or a text among them
    Truncated,     // the file ends inside the header, an empty file among them
    Damaged,       // the header contradicts itself or its format
    EmptySize,     // a width or height of 0, a JPEG leaving its height to a DNL segment among them
    TooLong,       // the size lies beyond kMaximumHeaderBytes or kMaximumHeaderParts
};

struct HeaderFailure {
    HeaderProblem problem = HeaderProblem::UnknownFormat;
    // Why, in plain words that follow the picture's name: "ends inside its PNG header" reads as
    // The picture "3.jpg" ends inside its PNG header.
    std::string reason;
};

// Either the header or why there is none.
using HeaderReading = std::variant<PictureHeader, HeaderFailure>;

// Reads the header of a JPEG, PNG, GIF, BMP, TIFF or ICO file. Never throws for what the file
// holds (only what source.Read throws passes through); a damaged EXIF block only leaves the
// orientation at 1.
// - JPEG: the size from the first frame header (SOF0 to SOF15, baseline to lossless, Huffman or
//   arithmetic), the orientation from the first APP1 "Exif" block's first directory (tag 0x0112);
//   the segments are walked up to the image data (SOS) or the end marker.
// - PNG: the size from IHDR, the orientation from an eXIf chunk before the image data; no CRC is
//   checked.
// - GIF: the logical screen, grown to hold the first image where that reaches beyond it.
// - BMP: the bitmap header's size; a negative height (stored top row first) counts as positive.
// - TIFF: the first directory's ImageWidth, ImageLength and Orientation, either byte order.
// - ICO: the size of the first image as its own header (bitmap or PNG) gives it.
// A baseline JPEG of 6000 x 4000 whose EXIF block says 6 gives {Jpeg, 6000, 4000, 6}, displayed
// 4000 x 6000; a PNG whose IHDR says 65500 x 65500 gives {Png, 65500, 65500, 1}, 4290250000
// pixels, without reading its image data; 12 bytes of text give UnknownFormat, "is not a JPEG,
// PNG, GIF, BMP, TIFF or ICO file".
HeaderReading ReadPictureHeader(PictureSource& source);

} // namespace tarvo
