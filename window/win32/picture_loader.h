#pragma once
// Loads a picture file for a box on screen through the Windows Imaging Component. Only regular
// files are opened; the picture's size and EXIF orientation are read from its header by the core's
// reader before WIC sees the file, so a picture claiming more than 200 megapixels is refused
// before anything is decoded. The picture is decoded towards the box's size in device pixels
// (at the codec's reduced scale where it offers one: Windows' JPEG codec decodes a 6000 x 4000
// photograph for a 155 x 215 box at 750 x 500), turned upright and scaled to exactly the box.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace tarvo::win32 {

// Pictures whose header claims more pixels than this are refused before decoding.
inline constexpr std::uint64_t kMaximumPicturePixels = 200'000'000;

// A bitmap that deletes itself once no one holds it.
using Bitmap = std::shared_ptr<std::remove_pointer_t<HBITMAP>>;

// What tells one version of a file from another: the file itself (volume and index), its size, the
// time of its last write and the time of its last change of any kind. Restoring a file's write
// time after rewriting it (as copying and archiving tools do) still changes the change time.
struct FileVersion {
    std::uint64_t volume = 0;
    std::uint64_t index = 0;
    std::int64_t size = -1;
    std::int64_t written = 0; // 100-nanosecond units since 1601 (UTC)
    std::int64_t changed = 0; // likewise

    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

class PictureLoader {
public:
    // File systems keep times in steps (FAT's are two seconds), so a file written again within
    // the step in which it was read can keep all its times. A picture is kept only if its file
    // had last changed more than this before it was read.
    static constexpr std::int64_t kDefaultSettleTime = 20'000'000; // 2 s in 100 ns units

    explicit PictureLoader(std::int64_t settle_time = kDefaultSettleTime);
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Reads the file at path (UTF-8, as the host opens it) as a 24-bit picture of exactly box
    // (device pixels), its own proportions ignored, turned upright as its EXIF orientation says.
    // The file is opened and checked on every call; only the same unchanged file for a box of the
    // same size as last time is not decoded again.
    // Throws RuntimeError: PictureMissing where nothing is at path; PictureUnreadable for a
    // directory or anything else that is not a regular file (never read, so a pipe cannot
    // block), a file that cannot be opened or decoded, or one of more than kMaximumPicturePixels.
    // Each message names the file.
    Bitmap Load(const std::string& path, SIZE box);

    // Decodes a picture held in memory (the window's own first picture) to exactly box.
    // Throws RuntimeError (PictureUnreadable) where it cannot be decoded.
    Bitmap Decode(std::span<const std::uint8_t> bytes, SIZE box);

    // How many times WIC was asked to decode a picture, whether it could or not: tests tell by it
    // that a picture was kept, or refused before WIC saw it.
    int DecodeCount() const { return m_decodes; }

private:
    struct Codec;
    std::unique_ptr<Codec> m_codec;
    std::int64_t m_settle_time;
    int m_decodes = 0;
    // The last picture decoded from a file, while it may be shown again without decoding.
    Bitmap m_picture;
    std::string m_path;
    SIZE m_box{};
    FileVersion m_version;
};

} // namespace tarvo::win32
