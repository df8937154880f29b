#pragma once
// Picture files made byte by byte for the tests of every window: an EXIF orientation put into a
// JPEG or a PNG, headers that claim another size, cuts at known places, random bytes. Plain C++
// over the files' bytes, so that both windows test the very same files.

#include <cstddef>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>

namespace tarvo::test {

// Whole bytes of a file, as std::string holds them.
using Bytes = std::string;

namespace picture_bytes_detail {

inline void PutBig32(Bytes& bytes, std::size_t at, std::uint32_t value)
{
    for (std::size_t shift = 0; shift < 4; ++shift)
        bytes[at + shift] = static_cast<char>((value >> (24 - 8 * shift)) & 0xFF);
}

inline std::uint32_t Crc32(const Bytes& bytes)
{
    std::uint32_t crc = 0xFFFFFFFF;
    for (char byte : bytes) {
        crc ^= static_cast<unsigned char>(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline std::size_t AfterJpegStart(const Bytes& jpeg)
{
    if (jpeg.size() < 4 || static_cast<unsigned char>(jpeg[0]) != 0xFF ||
        static_cast<unsigned char>(jpeg[1]) != 0xD8)
        throw std::logic_error("not a JPEG");
    return 2; // just after the start-of-image marker
}

// EXIF data giving the orientation: a big-endian TIFF header and one directory entry, tag 0x0112
// (orientation), type SHORT, count 1, the value in the first two of its four bytes.
inline Bytes ExifData(int orientation)
{
    Bytes exif("MM\x00\x2A\x00\x00\x00\x08"
               "\x00\x01"
               "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x00\x00\x00"
               "\x00\x00\x00\x00",
               26);
    exif[19] = static_cast<char>(orientation);
    return exif;
}

// A JPEG's APP1 "Exif" block holding ExifData, whatever its length field says.
inline Bytes ExifBlock(int orientation, unsigned length)
{
    Bytes block("\xFF\xE1\x00\x00"
                "Exif\x00\x00",
                10);
    block[2] = static_cast<char>(length >> 8);
    block[3] = static_cast<char>(length & 0xFF);
    return block + ExifData(orientation);
}

// The PNG's IHDR chunk: where its data begins (after the signature, the length and the type).
inline std::size_t PngHeaderData(const Bytes& png)
{
    if (png.size() < 8 + 4 + 4 + 13 + 4 || png.compare(12, 4, "IHDR") != 0)
        throw std::logic_error("not a PNG");
    return 16;
}

} // namespace picture_bytes_detail

// The JPEG with an APP1 "Exif" block giving the orientation (1 to 8), just after its start.
inline Bytes WithOrientation(const Bytes& jpeg, int orientation)
{
    using namespace picture_bytes_detail;
    Bytes turned = jpeg;
    return turned.insert(AfterJpegStart(jpeg), ExifBlock(orientation, 34));
}

// The PNG with an eXIf chunk giving the orientation (1 to 8), just after its header chunk.
inline Bytes PngWithOrientation(const Bytes& png, int orientation)
{
    using namespace picture_bytes_detail;
    const std::size_t after_header = PngHeaderData(png) + 13 + 4;
    const Bytes body = "eXIf" + ExifData(orientation);
    Bytes chunk(4, '\0');
    PutBig32(chunk, 0, static_cast<std::uint32_t>(body.size() - 4));
    chunk += body;
    chunk += Bytes(4, '\0');
    PutBig32(chunk, chunk.size() - 4, Crc32(body));
    Bytes turned = png;
    return turned.insert(after_header, chunk);
}

// The JPEG with an APP1 "Exif" block, orientation 6, whose length field says length (the two
// length bytes and the block's content), whatever the block holds.
inline Bytes WithExifClaiming(const Bytes& jpeg, unsigned length)
{
    using namespace picture_bytes_detail;
    Bytes lying = jpeg;
    return lying.insert(AfterJpegStart(jpeg), ExifBlock(6, length));
}

// The baseline JPEG with its frame header saying width x height: its size can be read, but it
// cannot be decoded.
inline Bytes JpegClaiming(const Bytes& jpeg, std::uint16_t width, std::uint16_t height)
{
    const std::size_t frame = jpeg.find("\xFF\xC0", 0, 2);
    if (frame == Bytes::npos || frame + 9 > jpeg.size())
        throw std::logic_error("no baseline frame header in the JPEG");
    // FF C0, length (2), precision (1), height (2), width (2).
    Bytes claiming = jpeg;
    claiming[frame + 5] = static_cast<char>(height >> 8);
    claiming[frame + 6] = static_cast<char>(height & 0xFF);
    claiming[frame + 7] = static_cast<char>(width >> 8);
    claiming[frame + 8] = static_cast<char>(width & 0xFF);
    return claiming;
}

// The PNG with its header chunk saying width x height, its checksum made right so that the size
// is believed.
inline Bytes PngClaiming(const Bytes& png, std::uint32_t width, std::uint32_t height)
{
    using namespace picture_bytes_detail;
    const std::size_t data = PngHeaderData(png);
    Bytes claiming = png;
    PutBig32(claiming, data, width);
    PutBig32(claiming, data + 4, height);
    PutBig32(claiming, data + 13, Crc32(claiming.substr(data - 4, 4 + 13)));
    return claiming;
}

// The PNG with a text chunk before its image-end chunk whose length field says length, whatever
// the chunk holds (five bytes): a damaged length that a decoder may set memory aside for.
inline Bytes PngWithChunkClaiming(const Bytes& png, std::uint32_t length)
{
    using namespace picture_bytes_detail;
    PngHeaderData(png);
    constexpr std::size_t kImageEndChunk = 12;
    Bytes chunk(4, '\0');
    PutBig32(chunk, 0, length);
    chunk += "tEXtdate";
    Bytes damaged = png;
    return damaged.insert(png.size() - kImageEndChunk, chunk);
}

// Where the entropy-coded data of a JPEG begins: just after its first scan header.
inline std::size_t ScanData(const Bytes& jpeg)
{
    const std::size_t scan = jpeg.find("\xFF\xDA", 0, 2);
    if (scan == Bytes::npos || scan + 4 > jpeg.size())
        throw std::logic_error("no scan header in the JPEG");
    const unsigned length = (static_cast<unsigned char>(jpeg[scan + 2]) << 8) |
                            static_cast<unsigned char>(jpeg[scan + 3]);
    return scan + 2 + length;
}

// count bytes of a fixed pseudo-random sequence.
inline Bytes RandomBytes(std::size_t count)
{
    std::mt19937 random(20031);
    Bytes bytes(count, '\0');
    for (char& byte : bytes)
        byte = static_cast<char>(random());
    return bytes;
}

} // namespace tarvo::test
