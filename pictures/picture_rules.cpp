/*
 * Carries out the rules picture_rules.h sets for every window's loader. Each refusal goes through
 * Refuse, which throws a RuntimeError whose message starts with the quoted path and which carries
 * that path. CheckedHeader and RefuseIfCutShort read the file through a PictureSource before any
 * decoder sees it. PictureKeeping compares path, file version and box to decide when the last
 * decoded picture may be shown again. StoredSize and TurnUpright map between the stored decoded
 * pixels and the upright box.
 */
#include "pictures/picture_rules.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <variant>

#include "pictures/picture_data.h"
#include "runtime/runtime_error.h"

namespace tarvo {
namespace {

// The message reads The picture "<path>" then reason, so every reason given here begins with words
// that follow a name, such as "does not exist".
[[noreturn]] void Refuse(ErrorKind kind, std::string_view path, std::string_view reason)
{
    RuntimeError error(kind, "The picture \"" + std::string(path) + "\" " + std::string(reason));
    error.SetPicturePath(std::string(path));
    throw error;
}

} // namespace

void RefuseUnlessRegular(FileKind kind, std::string_view path)
{
    // There is no break after the refusing cases because Refuse never returns; only Regular
    // reaches the end and returns.
    switch (kind) {
    case FileKind::Missing:
        Refuse(ErrorKind::PictureMissing, path, "does not exist");
    case FileKind::Directory:
        Refuse(ErrorKind::PictureUnreadable, path, "is a directory, not a picture file");
    case FileKind::Special:
        Refuse(ErrorKind::PictureUnreadable, path, "is not a regular file");
    case FileKind::Regular:
        break;
    }
}

void RefuseUnopenable(std::string_view path, std::string_view reason)
{
    Refuse(ErrorKind::PictureUnreadable, path, "cannot be opened: " + std::string(reason));
}

PictureHeader CheckedHeader(PictureSource& source, std::string_view path)
{
    // A failure's reason is already worded to follow the picture's name, so it is passed on
    // unchanged.
    const HeaderReading reading = ReadPictureHeader(source);
    if (const auto* failure = std::get_if<HeaderFailure>(&reading))
        Refuse(ErrorKind::PictureUnreadable, path, failure->reason);
    const PictureHeader header = std::get<PictureHeader>(reading);
    // PixelCount is 64-bit, so the product cannot overflow. 20000 x 12000 gives 240000000, which
    // is refused as "more than the 200 megapixels", since 200000000 / 1000000 is 200.
    if (header.PixelCount() > kMaximumPicturePixels)
        Refuse(ErrorKind::PictureUnreadable, path,
               "is " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                   " pixels, more than the " + std::to_string(kMaximumPicturePixels / 1'000'000) +
                   " megapixels a picture may have");
    return header;
}

void RefuseIfCutShort(PictureSource& source, std::uint64_t file_size, const PictureHeader& header,
                      std::string_view path)
{
    // file_size is the size the platform gave for the opened file's version, not a size the header
    // states.
    if (!PictureDataComplete(source, file_size, header.format))
        Refuse(ErrorKind::PictureUnreadable, path,
               "ends inside its " + std::string(PictureFormatName(header.format)) + " data");
}

void RefuseUndecodable(std::string_view path, DecodeProblem problem)
{
    // Other leaves the reason empty, so the message ends at "cannot be read as a picture"; every
    // other case adds a colon and a phrase.
    const char* reason = "";
    switch (problem) {
    case DecodeProblem::NoDecoder:
        reason = ": no decoder of this system reads its format";
        break;
    case DecodeProblem::Damaged:
        reason = ": its data is damaged";
        break;
    case DecodeProblem::UnsupportedPixels:
        reason = ": its kind of pixels cannot be shown";
        break;
    case DecodeProblem::OutOfMemory:
        reason = ": there is not enough memory to decode it";
        break;
    case DecodeProblem::Other:
        break;
    }
    Refuse(ErrorKind::PictureUnreadable, path, std::string("cannot be read as a picture") + reason);
}

std::int64_t NowNanoseconds()
{
    // Uses the system clock, like FileVersion's times, as signed 64-bit nanoseconds since 1970.
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

bool PictureKeeping::Holds(std::string_view path, const FileVersion& version, PixelSize box) const
{
    return m_kept && version == m_version && box == m_box && path == m_path;
}

bool PictureKeeping::Keep(std::string_view path, const FileVersion& version, PixelSize box,
                          std::int64_t read_at_ns)
{
    // Uses the later of the two times, so a rewrite whose write time a copying tool restored still
    // counts. With a 2 s settle time and a read at 10.0 s, a last change at 8.5 s is not kept (8.5
    // < 8.0 fails), while one at 7.9 s is. m_kept is set before the fields, so a refusal also
    // gives up the earlier picture.
    const std::int64_t last_change_ns = std::max(version.written_ns, version.changed_ns);
    m_kept = last_change_ns < read_at_ns - m_settle_time.count();
    if (m_kept) {
        m_path = path;
        m_version = version;
        m_box = box;
    }
    return m_kept;
}

PixelSize StoredSize(int orientation, PixelSize box)
{
    return orientation >= 5 && orientation <= 8 ? PixelSize{box.height, box.width} : box;
}

void TurnUpright(int orientation, PixelSize box, std::size_t pixel_bytes,
                 std::span<const std::uint8_t> stored, std::size_t stored_stride,
                 std::span<std::uint8_t> upright, std::size_t upright_stride)
{
    // Each pixel of the box comes from one stored pixel: for 6 (a quarter turn clockwise) the
    // box's top row is the stored left column read from the bottom up.
    const std::size_t width = box.width;
    const std::size_t height = box.height;
    // Walks the destination box and gathers each pixel from the stored one. For 6, a box 3 wide
    // and 2 high reads a stored picture 2 wide and 3 high, and box (0,0) takes stored (0,2), its
    // bottom left. 1 and any invalid value copy straight through.
    for (std::size_t y = 0; y < height; ++y) {
        for (std::size_t x = 0; x < width; ++x) {
            std::size_t from_x = x;
            std::size_t from_y = y;
            switch (orientation) {
            case 2:
                from_x = width - 1 - x;
                break;
            case 3:
                from_x = width - 1 - x;
                from_y = height - 1 - y;
                break;
            case 4:
                from_y = height - 1 - y;
                break;
            case 5:
                from_x = y;
                from_y = x;
                break;
            case 6:
                from_x = y;
                from_y = width - 1 - x;
                break;
            case 7:
                from_x = height - 1 - y;
                from_y = width - 1 - x;
                break;
            case 8:
                from_x = height - 1 - y;
                from_y = x;
                break;
            default:
                break;
            }
            // Offsets are in bytes. Both spans must hold every row the box and strides reach,
            // because copy_n does not check bounds.
            std::copy_n(stored.begin() + static_cast<std::ptrdiff_t>(from_y * stored_stride +
                                                                     from_x * pixel_bytes),
                        pixel_bytes,
                        upright.begin() +
                            static_cast<std::ptrdiff_t>(y * upright_stride + x * pixel_bytes));
        }
    }
}

} // namespace tarvo
