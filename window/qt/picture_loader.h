#pragma once
// Loads a picture file for a box on screen with Qt's image readers, by the rules every window
// follows (pictures/picture_rules.h): only regular files, only formats whose header the core
// reads, decoded straight to the box's size in device pixels so that a large photograph never
// exists in memory at full size, and turned upright by its EXIF orientation.

#include <chrono>
#include <string>

#include <QImage>
#include <QSize>

#include "pictures/picture_rules.h"

namespace tarvo::qt {

// Reads the file at path (a path of this host, UTF-8) as a picture of exactly box_pixels, the
// picture's own proportions ignored, turned upright as its EXIF orientation says. JPEG files are
// decoded at the decoder's nearest reduced scale, so a 6000 x 4000 photograph for a 155 x 215
// box is decoded at 750 x 500 and then scaled.
// Throws RuntimeError: PictureMissing where nothing is at path; PictureUnreadable for a
// directory, FIFO, socket or device (never opened, so a FIFO cannot block), a file of another
// format, one cut short, one that cannot be opened or decoded, or one larger than
// kMaximumPicturePixels. Each message names the file.
QImage LoadPicture(const std::string& path, QSize box_pixels);

// LoadPicture for one box, keeping the last picture it returned. Every call still examines and
// opens the file and reads its header, so a file that has gone or cannot be opened fails as
// LoadPicture fails; only the same version of the same file for a box of the same size as last
// time, as PictureKeeping decides, is not decoded again. Holds one picture of the box's size at
// most.
class PictureLoader {
public:
    explicit PictureLoader(
        std::chrono::nanoseconds settle_time = PictureKeeping::kDefaultSettleTime);

    // As LoadPicture, with the same failures.
    QImage Load(const std::string& path, QSize box_pixels);

private:
    KeptPicture<QImage> m_kept;
};

} // namespace tarvo::qt
