#pragma once
// Loads a picture file for a box on screen: only regular files, decoded straight to the box's
// size in device pixels so that a large photograph never exists in memory at full size.

#include <chrono>
#include <cstdint>
#include <string>

#include <QImage>
#include <QSize>

namespace tarvo::qt {

// Pictures whose header claims more pixels than this are refused before decoding.
inline constexpr std::int64_t kMaximumPicturePixels = 200'000'000;

// Reads the file at path (a path of this host, UTF-8) as a picture of exactly box_pixels, the
// picture's own proportions ignored, turned upright as its EXIF orientation says. JPEG files are
// decoded at the decoder's nearest reduced scale, so a 6000 x 4000 photograph for a 155 x 215
// box is decoded at 750 x 500 and then scaled.
// Throws RuntimeError: PictureMissing where nothing is at path; PictureUnreadable for a
// directory, FIFO, socket or device (never opened, so a FIFO cannot block), a file that cannot be
// opened or decoded, or one larger than kMaximumPicturePixels. Each message names the file.
QImage LoadPicture(const std::string& path, QSize box_pixels);

// What tells one version of a file from another: the file itself (device and inode), its size,
// and the times of its last write and of its last change of content or attributes. Times are
// nanoseconds since 1970 (UTC).
struct FileVersion {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = -1;
    std::int64_t modified_ns = 0;
    std::int64_t changed_ns = 0;

    friend bool operator==(const FileVersion&, const FileVersion&) = default;
};

// LoadPicture for one box, keeping the last picture it returned. Every call still examines and
// opens the file, so a file that has gone or cannot be opened fails as LoadPicture fails; only a
// file that is the same version of the same path as last time, for a box of the same size, is
// not decoded again. Holds one picture of the box's size at most.
class PictureLoader {
public:
    // File systems keep times in steps (FAT's are two seconds), so a file written again within the
    // step in which it was read can keep all its times. A picture is kept only if its file had
    // last changed more than this before it was read.
    static constexpr std::chrono::nanoseconds kDefaultSettleTime = std::chrono::seconds(2);

    explicit PictureLoader(std::chrono::nanoseconds settle_time = kDefaultSettleTime);

    // As LoadPicture, with the same failures.
    QImage Load(const std::string& path, QSize box_pixels);

private:
    std::chrono::nanoseconds m_settle_time;
    // The last picture decoded, while it may be shown again without decoding; null otherwise.
    QImage m_picture;
    std::string m_path;
    QSize m_box_pixels;
    FileVersion m_version;
};

} // namespace tarvo::qt
