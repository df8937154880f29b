#pragma once
// Loads a picture file for a box on screen: only regular files, decoded straight to the box's
// size in device pixels so that a large photograph never exists in memory at full size.

#include <cstdint>
#include <string>

#include <QImage>
#include <QSize>

namespace tarvo {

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

} // namespace tarvo
