#pragma once
// What makes every window treat a picture file alike: which files are refused and in which words,
// when the picture shown last may be shown again without decoding, the size to decode a picture
// at for a box, and how its decoded pixels are turned upright. A window's loader keeps only what
// its platform does its own way: examining and opening the file, telling the file's version,
// decoding and scaling with the platform's decoder, and the bitmap it shows.
//
// A load runs in this order, each step refusing with a RuntimeError that names the file:
// RefuseUnlessRegular (what is at the path), the platform opens the file and tells its version,
// CheckedHeader (format, size and orientation before any decoder sees the file), PictureKeeping
// (show the picture kept, or go on), RefuseIfCutShort, the platform decodes at StoredSize,
// RefuseUndecodable where it cannot, TurnUpright.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "pictures/picture_header.h"

namespace tarvo {

// Pictures whose header claims more pixels than this are refused before decoding.
inline constexpr std::uint64_t kMaximumPicturePixels = 200'000'000;

// A picture's or a box's size in pixels.
struct PixelSize {
    std::uint32_t width = 0;
    std::uint32_t height = 0;

    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

// What the file system holds at a picture's path.
enum class FileKind {
    Missing,   // nothing, a link to nothing among them
    Regular,   // a file, or a link to one
    Directory, // a directory (a folder)
    Special,   // a FIFO or pipe, a socket, a device, anything else that is not a regular file
};

// Throws RuntimeError, naming the file at path: PictureMissing for Missing ("does not exist"),
// PictureUnreadable for a directory or a special file, which is never opened, so a FIFO cannot
// block the window. Returns for a regular file.
void RefuseUnlessRegular(FileKind kind, std::string_view path);

// Throws RuntimeError (PictureUnreadable): the file at path could not be examined or opened, for
// the reason the platform gives in words ("Permission denied").
[[noreturn]] void RefuseUnopenable(std::string_view path, std::string_view reason);

// The header of the picture file in source, or the refusal of one no decoder may see: a format
// other than JPEG, PNG, GIF, BMP, TIFF and ICO, a header cut short or damaged, or more than
// kMaximumPicturePixels. Throws RuntimeError (PictureUnreadable) naming the file at path:
// 12 bytes of text give `The picture "<path>" is not a JPEG, PNG, GIF, BMP, TIFF or ICO file`.
PictureHeader CheckedHeader(PictureSource& source, std::string_view path);

// Refuses a file of file_size bytes that ends before its picture's data does (PictureDataComplete),
// before any decoder sees it: RuntimeError (PictureUnreadable), "ends inside its JPEG data".
void RefuseIfCutShort(PictureSource& source, std::uint64_t file_size, const PictureHeader& header,
                      std::string_view path);

// Why a platform's decoder could not decode a picture whose header was read.
enum class DecodeProblem {
    NoDecoder,         // the system has no decoder for the format
    Damaged,           // the data contradicts itself or the format
    UnsupportedPixels, // a kind of pixel the decoder cannot convert for the screen
    OutOfMemory,       // no memory for the decoded picture
    Other,             // any other reason
};

// Throws RuntimeError (PictureUnreadable) naming the file at path, with the problem in words:
// "cannot be read as a picture: its data is damaged".
[[noreturn]] void RefuseUndecodable(std::string_view path, DecodeProblem problem);

// What tells one version of a file from another: the file itself (its volume or device, and its
// index or inode), its size, and the times of its last write and of its last change of any kind
// (which restoring the write time after rewriting a file, as copying tools do, still changes).
// Times are nanoseconds since 1970 (UTC), whatever the platform counts in.
struct FileVersion {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::int64_t size = -1;
    std::int64_t written_ns = 0;
    std::int64_t changed_ns = 0;

    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// Decides when the picture decoded last may be shown again without decoding: only for the same
// path, the same version of its file and the same box, and only if the file had settled when it
// was read. File systems keep times in steps (FAT's are two seconds), so a file written again
// within the step in which it was read can keep all its times; a file that changed less than the
// settle time before it was read is never kept.
class PictureKeeping {
public:
    static constexpr std::chrono::nanoseconds kDefaultSettleTime = std::chrono::seconds(2);

    explicit PictureKeeping(std::chrono::nanoseconds settle_time = kDefaultSettleTime)
        : m_settle_time(settle_time)
    {
    }

    // Whether a picture is kept for this path, version and box.
    bool Holds(std::string_view path, const FileVersion& version, PixelSize box) const;
    // After decoding the picture of this version of the file for box, read at read_at_ns
    // (nanoseconds since 1970): whether to keep it, which Holds then answers for. Whatever was
    // kept before is given up either way.
    bool Keep(std::string_view path, const FileVersion& version, PixelSize box,
              std::int64_t read_at_ns);
    // Gives up the picture kept, if any.
    void Forget() { m_kept = false; }

private:
    std::chrono::nanoseconds m_settle_time;
    bool m_kept = false;
    std::string m_path;
    FileVersion m_version;
    PixelSize m_box;
};

// The system clock's time in nanoseconds since 1970, as PictureKeeping::Keep takes the time a
// read started.
std::int64_t NowNanoseconds();

// A loader's last picture (a platform's bitmap; a default-made Picture is none), kept as
// PictureKeeping decides.
template <typename Picture> class KeptPicture {
public:
    explicit KeptPicture(std::chrono::nanoseconds settle_time) : m_keeping(settle_time) { }

    // For the file at path, opened at read_at_ns as this version with its header read: the
    // picture kept for it and box; or else, what was kept given up, the file refused if it is
    // cut short (RefuseIfCutShort), then decoded anew by decode(), which throws where it cannot,
    // and kept where PictureKeeping allows.
    template <typename Decode>
    Picture ShownOrDecoded(PictureSource& source, std::string_view path, const FileVersion& version,
                           const PictureHeader& header, PixelSize box, std::int64_t read_at_ns,
                           Decode&& decode)
    {
        if (m_keeping.Holds(path, version, box))
            return m_picture;
        m_keeping.Forget();
        m_picture = Picture();
        RefuseIfCutShort(source, static_cast<std::uint64_t>(version.size), header, path);
        Picture picture = decode();
        if (m_keeping.Keep(path, version, box, read_at_ns))
            m_picture = picture;
        return picture;
    }

private:
    PictureKeeping m_keeping;
    Picture m_picture{};
};

// The size to decode a picture at so that, turned upright, it fills box: box itself, or box
// turned a quarter for a picture stored on its side (orientations 5 to 8). A 4000 x 3000
// photograph with orientation 6, for a box of 155 x 215, is decoded at 215 x 155.
PixelSize StoredSize(int orientation, PixelSize box);

// Turns the pixels of a decoded picture upright as the EXIF orientation (1 to 8; anything else
// counts as 1) says, filling box. stored holds StoredSize(orientation, box) pixels of pixel_bytes
// bytes each, its rows stored_stride bytes apart; upright receives box's pixels, its rows
// upright_stride bytes apart. Orientation 6 (turned a quarter clockwise to stand upright) puts
// the stored picture's bottom-left pixel at the box's top left.
void TurnUpright(int orientation, PixelSize box, std::size_t pixel_bytes,
                 std::span<const std::uint8_t> stored, std::size_t stored_stride,
                 std::span<std::uint8_t> upright, std::size_t upright_stride);

} // namespace tarvo
