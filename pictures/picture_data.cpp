#include "pictures/picture_data.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace tarvo {
namespace {

// Reads the file through a window of kWindowBytes: walking consecutive bytes costs one read of
// the source a window, and a seek one read.
class DataInput {
public:
    static constexpr std::size_t kWindowBytes = std::size_t{64} * 1024;

    DataInput(PictureSource& source, std::uint64_t file_size)
        : m_source(source), m_file_size(file_size), m_window(kWindowBytes)
    {
    }

    std::uint64_t FileSize() const { return m_file_size; }

    // The byte at offset; false at or beyond the end of the file.
    bool Byte(std::uint64_t offset, std::uint8_t& byte)
    {
        if (!Load(offset))
            return false;
        byte = m_window[static_cast<std::size_t>(offset - m_offset)];
        return true;
    }

    // Fills out from offset on; false where the file ends first.
    bool Read(std::uint64_t offset, std::span<std::uint8_t> out)
    {
        for (std::size_t done = 0; done < out.size();) {
            if (!Load(offset + done))
                return false;
            const std::size_t start = static_cast<std::size_t>(offset + done - m_offset);
            const std::size_t count = std::min(m_size - start, out.size() - done);
            std::copy_n(m_window.begin() + static_cast<std::ptrdiff_t>(start), count,
                        out.begin() + static_cast<std::ptrdiff_t>(done));
            done += count;
        }
        return true;
    }

    // Where the first 0xFF at or after offset stands; the file's size for none.
    std::uint64_t FindFF(std::uint64_t offset)
    {
        while (Load(offset)) {
            const std::size_t start = static_cast<std::size_t>(offset - m_offset);
            const void* found = std::memchr(m_window.data() + start, 0xFF, m_size - start);
            if (found != nullptr)
                return m_offset + static_cast<std::size_t>(static_cast<const std::uint8_t*>(found) -
                                                           m_window.data());
            offset = m_offset + m_size;
        }
        return m_file_size;
    }

private:
    // Makes the window hold offset; false at or beyond the end of the file, or where the source
    // gives less than the file's size said.
    bool Load(std::uint64_t offset)
    {
        if (offset >= m_file_size)
            return false;
        if (offset >= m_offset && offset - m_offset < m_size)
            return true;
        const std::size_t wanted =
            static_cast<std::size_t>(std::min<std::uint64_t>(kWindowBytes, m_file_size - offset));
        m_offset = offset;
        m_size = m_source.Read(offset, std::span(m_window.data(), wanted));
        return m_size > 0;
    }

    PictureSource& m_source;
    std::uint64_t m_file_size;
    std::vector<std::uint8_t> m_window;
    std::uint64_t m_offset = 0;
    std::size_t m_size = 0;
};

std::uint32_t Big32(const std::uint8_t* bytes)
{
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
           std::uint32_t{bytes[2]} << 8 | bytes[3];
}

std::uint32_t Little32(const std::uint8_t* bytes)
{
    return std::uint32_t{bytes[3]} << 24 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[1]} << 8 | bytes[0];
}

// Whether the file's last bytes are these.
template <std::size_t N> bool EndsWith(DataInput& input, const std::array<std::uint8_t, N>& end)
{
    if (input.FileSize() < N)
        return false;
    std::array<std::uint8_t, N> last{};
    return input.Read(input.FileSize() - N, last) && last == end;
}

bool JpegComplete(DataInput& input)
{
    constexpr std::uint8_t kEndOfImage = 0xD9;
    if (EndsWith(input, std::array<std::uint8_t, 2>{0xFF, kEndOfImage}))
        return true;
    // Markers from the start: a segment is skipped by its length, and whatever follows it up to
    // the next 0xFF (a scan's image data) is passed over, as are stuffed bytes (0xFF 0x00) and
    // restart markers inside the image data. The end-of-image marker may be followed by anything.
    std::uint64_t position = 2;
    for (;;) {
        position = input.FindFF(position);
        std::uint8_t marker = 0xFF;
        while (marker == 0xFF) { // fill bytes may stand before a marker's code
            if (!input.Byte(++position, marker))
                return false;
        }
        ++position; // after the marker's code
        if (marker == kEndOfImage)
            return true;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8))
            continue; // no length follows
        std::array<std::uint8_t, 2> length{};
        if (!input.Read(position, length))
            return false;
        position += std::uint64_t{length[0]} << 8 | length[1];
    }
}

bool PngComplete(DataInput& input)
{
    constexpr std::size_t kImageEndChunk = 12; // no data, then its checksum
    // Every chunk from the signature on must lie within the file, up to the image-end chunk: a
    // chunk whose length runs past the end is cut short, or claims what it does not hold (which
    // a decoder would otherwise set memory aside for).
    std::uint64_t position = 8;
    for (;;) {
        std::array<std::uint8_t, 8> head{};
        if (!input.Read(position, head))
            return false;
        if (std::memcmp(&head[4], "IEND", 4) == 0)
            return position + kImageEndChunk <= input.FileSize();
        position += 8 + std::uint64_t{Big32(head.data())} + 4;
    }
}

// Walks sub-blocks from position to the empty block that ends them; false where the file ends
// first.
bool SkipSubBlocks(DataInput& input, std::uint64_t& position)
{
    for (;;) {
        std::uint8_t size = 0;
        if (!input.Byte(position++, size))
            return false;
        if (size == 0)
            return true;
        position += size;
    }
}

bool GifComplete(DataInput& input)
{
    constexpr std::uint8_t kColourTableFlag = 0x80;
    // The signature, then the logical screen: its global colour table follows where its flag is
    // set.
    std::array<std::uint8_t, 13> screen{};
    if (!input.Read(0, screen))
        return false;
    std::uint64_t position = screen.size();
    if (screen[10] & kColourTableFlag)
        position += 3u << ((screen[10] & 7) + 1);
    for (;;) {
        std::uint8_t block = 0;
        if (!input.Byte(position++, block))
            return false;
        switch (block) {
        case 0x21: // an extension: its label, then sub-blocks
            ++position;
            if (!SkipSubBlocks(input, position))
                return false;
            break;
        case 0x2C: { // the first image: its descriptor, its local colour table, its LZW data
            std::array<std::uint8_t, 9> descriptor{};
            if (!input.Read(position, descriptor))
                return false;
            position += descriptor.size();
            if (descriptor[8] & kColourTableFlag)
                position += 3u << ((descriptor[8] & 7) + 1);
            ++position; // the LZW code size
            return SkipSubBlocks(input, position);
        }
        default: // the trailer, or something a decoder must judge: nothing is missing here
            return true;
        }
    }
}

bool BmpComplete(DataInput& input)
{
    constexpr std::uint32_t kCoreHeaderSize = 12;
    constexpr std::uint32_t kRgb = 0, kBitFields = 3, kAlphaBitFields = 6;
    std::array<std::uint8_t, 14 + 4 + 20> header{};
    if (!input.Read(0, std::span(header.data(), 14 + 4)))
        return false;
    const std::uint64_t pixels_at = Little32(&header[10]);
    const std::uint32_t header_size = Little32(&header[14]);
    std::uint64_t width = 0, height = 0, bits = 0, compression = kRgb, image_size = 0;
    if (header_size == kCoreHeaderSize) {
        if (!input.Read(18, std::span(&header[18], 8)))
            return false;
        width = header[18] | header[19] << 8;
        height = header[20] | header[21] << 8;
        bits = header[24] | header[25] << 8;
    } else {
        if (!input.Read(18, std::span(&header[18], 20)))
            return false;
        width = Little32(&header[18]);
        const auto signed_height = static_cast<std::int32_t>(Little32(&header[22]));
        height = signed_height < 0 ? 0 - static_cast<std::uint64_t>(signed_height)
                                   : static_cast<std::uint64_t>(signed_height);
        bits = header[28] | header[29] << 8;
        compression = Little32(&header[30]);
        image_size = Little32(&header[34]);
    }
    const bool uncompressed =
        compression == kRgb || compression == kBitFields || compression == kAlphaBitFields;
    // Rows of whole 32-bit words; a compressed bitmap says how long its data is, or nothing (0).
    const std::uint64_t data_size =
        uncompressed ? (width * bits + 31) / 32 * 4 * height : image_size;
    return pixels_at + data_size <= input.FileSize();
}

} // namespace

bool PictureDataComplete(PictureSource& source, std::uint64_t file_size, PictureFormat format)
{
    DataInput input(source, file_size);
    switch (format) {
    case PictureFormat::Jpeg:
        return JpegComplete(input);
    case PictureFormat::Png:
        return PngComplete(input);
    case PictureFormat::Gif:
        return GifComplete(input);
    case PictureFormat::Bmp:
        return BmpComplete(input);
    case PictureFormat::Tiff:
    case PictureFormat::Ico:
        return true;
    }
    return true;
}

} // namespace tarvo
