#pragma once
// Tells whether a picture file holds all of its picture's data, or was cut short (a copy that
// stopped early, a download that broke off). Decoders disagree about such files: one shows the
// part it could decode and fills the rest with grey, another refuses the file, so the loaders ask
// here first and refuse a cut file whatever their decoder would do. Reads the file through the
// same PictureSource as the header reader, a window at a time, and allocates nothing by a size
// the file states.

#include <cstdint>

#include "pictures/picture_header.h"

namespace tarvo {

// Whether the file, of file_size bytes, holds the whole picture its header began:
// - JPEG: an end-of-image marker after the image data. A file that ends in it is complete at
//   once; one with bytes after the marker (a maker's trailer, a second picture) is walked through
//   its segments and image data to the marker.
// - PNG: every chunk within the file, up to the image-end chunk (IEND); a chunk whose length
//   runs past the end of the file counts as cut short, so no decoder sets aside what it claims.
// - GIF: the first image's data up to its terminating block (the trailer after it may be missing,
//   as decoders accept).
// - BMP: the pixel data, as far as the bitmap header says it reaches.
// - TIFF and ICO: not looked at (true): decoders refuse a cut one alike.
// A JPEG of 7 MB cut after 3000 bytes gives false; the same file whole gives true after reading
// its last two bytes.
bool PictureDataComplete(PictureSource& source, std::uint64_t file_size, PictureFormat format);

} // namespace tarvo
