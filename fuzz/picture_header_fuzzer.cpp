// Reads arbitrary bytes as a picture file's header, as the loader does before any decoder sees
// the file.
//
// Properties: never a crash, and never a byte read outside the input (AddressSanitizer, with the
// input in a buffer of exactly its size); every request to the source asks for at least one byte
// and all of them together for at most kMaximumHeaderBytes; either a header of a format whose
// signature the input begins with, width and height above 0, an orientation of 1 to 8, a
// displayed size that is the stored one, turned for orientations 5 to 8, and an exact pixel
// count; or a failure whose reason reads after the picture's name ("is ...", "ends ...",
// "has ..."). Reading the same bytes again gives the same answer, and a header read from the
// input's first bytes (as many as its last byte says, in 256ths) is the header of the whole: more
// bytes after it change no format or size. No single allocation may be large (-malloc_limit_mb
// in fuzz/run.sh): nothing is allocated by a size the file states.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "fuzz/fuzz_checks.h"
#include "pictures/picture_data.h"
#include "pictures/picture_header.h"

namespace tarvo::fuzz {
namespace {

class CheckedSource final : public PictureSource {
public:
    explicit CheckedSource(std::span<const std::uint8_t> bytes) : m_memory(bytes) { }
    std::size_t Read(std::uint64_t offset, std::span<std::uint8_t> buffer) override
    {
        Check(!buffer.empty(), "a read of no bytes");
        m_bytes_asked += buffer.size();
        Check(m_bytes_asked <= kMaximumHeaderBytes, "more bytes asked than kMaximumHeaderBytes",
              std::to_string(m_bytes_asked));
        const std::size_t count = m_memory.Read(offset, buffer);
        Check(count <= buffer.size(), "the memory source copied more than asked");
        return count;
    }

private:
    MemoryPictureSource m_memory;
    std::size_t m_bytes_asked = 0;
};

std::string_view SignatureOf(PictureFormat format, std::string_view bytes)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return "\xff\xd8";
    case PictureFormat::Png:
        return {"\x89PNG\r\n\x1a\n", 8};
    case PictureFormat::Gif:
        return bytes.substr(0, 6) == "GIF87a" ? "GIF87a" : "GIF89a";
    case PictureFormat::Bmp:
        return "BM";
    case PictureFormat::Tiff:
        return bytes.substr(0, 2) == "II" ? std::string_view("II*\0", 4)
                                          : std::string_view("MM\0*", 4);
    case PictureFormat::Ico:
        return {"\0\0\1\0", 4};
    }
    return {};
}

std::string Described(const HeaderReading& reading)
{
    if (const auto* failure = std::get_if<HeaderFailure>(&reading))
        return "failure " + std::to_string(static_cast<int>(failure->problem)) + ": " +
               failure->reason;
    const auto& header = std::get<PictureHeader>(reading);
    return std::string(PictureFormatName(header.format)) + " " + std::to_string(header.width) +
           " x " + std::to_string(header.height) + " orientation " +
           std::to_string(header.orientation);
}

void CheckHeader(const PictureHeader& header, std::string_view bytes)
{
    const std::string detail = Described(header);
    Check(bytes.starts_with(SignatureOf(header.format, bytes)),
          "the format's signature does not begin the file", detail);
    Check(header.width > 0 && header.height > 0, "a header with a width or height of 0", detail);
    Check(header.orientation >= 1 && header.orientation <= 8, "an orientation outside 1..8",
          detail);
    const bool turned = header.orientation >= 5;
    Check(header.DisplayedWidth() == (turned ? header.height : header.width) &&
              header.DisplayedHeight() == (turned ? header.width : header.height),
          "the displayed size is not the stored one turned", detail);
    Check(header.PixelCount() / header.width == header.height &&
              header.PixelCount() % header.width == 0,
          "the pixel count is not width x height", detail);
}

void CheckFailure(const HeaderFailure& failure)
{
    const std::string_view reason = failure.reason;
    Check(reason.starts_with("is ") || reason.starts_with("ends ") || reason.starts_with("has "),
          "a reason that does not read after the picture's name", reason);
    Check(!reason.ends_with(".") && !reason.ends_with(" "), "a reason with a loose end", reason);
}

} // namespace
} // namespace tarvo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvo;
    const std::span<const std::uint8_t> bytes(data, size);
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    fuzz::CheckedSource source(bytes);
    const HeaderReading reading = ReadPictureHeader(source);
    if (const auto* header = std::get_if<PictureHeader>(&reading))
        fuzz::CheckHeader(*header, text);
    else
        fuzz::CheckFailure(std::get<HeaderFailure>(reading));

    // Whether the picture's data is whole, for the format the header gave: it walks the whole
    // file, unbounded, and must stay inside it whatever the file says.
    if (const auto* header = std::get_if<PictureHeader>(&reading)) {
        MemoryPictureSource whole(bytes);
        const bool complete = PictureDataComplete(whole, size, header->format);
        MemoryPictureSource repeated(bytes);
        fuzz::Check(PictureDataComplete(repeated, size, header->format) == complete,
                    "a second data check differs");
    }

    fuzz::CheckedSource again(bytes);
    fuzz::Check(fuzz::Described(ReadPictureHeader(again)) == fuzz::Described(reading),
                "a second reading differs", fuzz::Described(reading));

    if (size == 0)
        return 0;
    // Only the orientation may differ: a JPEG's EXIF block may follow its frame header, and a
    // PNG's eXIf chunk may lie beyond the first bytes.
    fuzz::CheckedSource first_bytes(bytes.first(size * data[size - 1] / 256));
    const HeaderReading prefix = ReadPictureHeader(first_bytes);
    if (const auto* header = std::get_if<PictureHeader>(&prefix)) {
        const auto* whole = std::get_if<PictureHeader>(&reading);
        fuzz::Check(whole != nullptr && whole->format == header->format &&
                        whole->width == header->width && whole->height == header->height,
                    "more bytes after a header change what it says",
                    fuzz::Described(prefix) + " became " + fuzz::Described(reading));
    }
    return 0;
}
