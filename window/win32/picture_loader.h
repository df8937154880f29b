#pragma once
// Loads a picture file for a box on screen through the Windows Imaging Component, by the rules
// every window follows (pictures/picture_rules.h): only regular files, only formats whose header
// the core reads, the size and EXIF orientation read before WIC sees the file, so a picture
// claiming more than 200 megapixels or cut short is refused before anything is decoded. The
// picture is decoded towards the box's size in device pixels (at the codec's reduced scale where
// it offers one: Windows' JPEG codec decodes a 6000 x 4000 photograph for a 155 x 215 box at
// 750 x 500), turned upright and scaled to exactly the box.

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "pictures/picture_rules.h"

namespace tarvo::win32 {

// A bitmap that deletes itself once no one holds it.
using Bitmap = std::shared_ptr<std::remove_pointer_t<HBITMAP>>;

class PictureLoader {
public:
    // A picture is kept only where PictureKeeping says so, with this settle time.
    explicit PictureLoader(
        std::chrono::nanoseconds settle_time = PictureKeeping::kDefaultSettleTime);
    ~PictureLoader();
    PictureLoader(const PictureLoader&) = delete;
    PictureLoader& operator=(const PictureLoader&) = delete;

    // Reads the file at path (UTF-8, as the host opens it) as a 24-bit picture of exactly box
    // (device pixels), its own proportions ignored, turned upright as its EXIF orientation says.
    // The file is opened and its header read on every call; only the same unchanged file for a
    // box of the same size as last time is not decoded again.
    // Throws RuntimeError: PictureMissing where nothing is at path; PictureUnreadable for a
    // directory or anything else that is not a regular file (never read, so a pipe cannot
    // block), a file of another format, one cut short, one that cannot be opened or decoded, or
    // one of more than kMaximumPicturePixels. Each message names the file.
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
    KeptPicture<Bitmap> m_kept;
    int m_decodes = 0;
};

} // namespace tarvo::win32
