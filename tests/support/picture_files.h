#pragma once
// The picture files every window must answer alike, clicked in the place of a picture: each is
// shown in its colours, or refused with the very same sentence. One table for the tests of both
// windows, over the seeds of fuzz/corpus/picture_loader and bytes made from them; and the table of
// the eight EXIF orientations over a picture of four coloured quadrants.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/runtime_error.h"
#include "tests/support/picture_bytes.h"

namespace tarvo::test {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
};

// The colours of the seeds: the left and right halves of the "halves" pictures; the quadrants of
// quadrants.jpg and quadrants.png (red top left, green top right, blue bottom left, yellow
// bottom right).
inline constexpr Rgb kSeedRed{200, 30, 30};
inline constexpr Rgb kSeedBlue{30, 30, 200};
inline constexpr Rgb kSeedGreen{30, 200, 30};
inline constexpr Rgb kSeedYellow{230, 210, 40};

// A point of the 155 x 215 box and the colour a picture shown there has.
struct Probe {
    int x = 0;
    int y = 0;
    Rgb colour;
};

// Where the left and right halves of a picture land in the box; the centres of its quadrants.
inline constexpr int kLeftX = 20, kRightX = 135, kMiddleY = 107;
inline constexpr std::array<std::array<int, 2>, 4> kQuadrantCentres = {
    {{38, 53}, {116, 53}, {38, 161}, {116, 161}}};

// What stands at the picture's path.
enum class Placed {
    File,         // a file holding the bytes
    Nothing,      // nothing at all
    Directory,    // a directory of the picture's name
    Fifo,         // a FIFO of the Unix file system (under Wine: made from the Unix side)
    DanglingLink, // a symbolic link to nothing
    LinkLoop,     // a symbolic link to a link back to it
};

struct PictureFileCase {
    std::string name;
    Placed placed = Placed::File;
    Bytes bytes;
    // The report after `The picture "<path>" `; none where the picture shows.
    std::optional<std::string> refusal;
    ErrorKind kind = ErrorKind::PictureUnreadable;
    // Where the picture shows: colours at points of the box.
    std::vector<Probe> probes;
};

// The report of a picture file at path, in folder (with its closing separator), refused for the
// case's refusal.
inline std::string PictureReport(const std::string& path, const std::string& folder,
                                 const std::string& refusal)
{
    return "The picture \"" + path + "\" " + refusal + ". The folder " + folder +
           " must hold the six pictures, JPEG files named 1.jpg to 6.jpg.";
}

// Reads a file of the source tree by its path from the tree's root; each window's tests give
// their platform's way.
using SourceReader = std::function<Bytes(const std::string& relative)>;

inline std::vector<PictureFileCase> PictureFileCases(const SourceReader& read)
{
    const auto seed = [&](const char* name) {
        return read(std::string("fuzz/corpus/picture_loader/") + name);
    };
    const Bytes baseline = seed("baseline_halves.jpg");
    const Bytes photo = seed("photo.jpg");
    const Bytes png = seed("halves.png");
    const Bytes gif = seed("halves.gif");
    const Bytes bmp = seed("halves.bmp");
    const Bytes tiff = seed("halves.tif");
    const Bytes ico = seed("halves.ico");
    const std::vector<Probe> halves = {{kLeftX, kMiddleY, kSeedRed},
                                       {kRightX, kMiddleY, kSeedBlue}};
    const std::string unknown = "is not a JPEG, PNG, GIF, BMP, TIFF or ICO file";
    const std::string too_large = " pixels, more than the 200 megapixels a picture may have";
    const auto shows = [](std::string name, Bytes bytes, std::vector<Probe> probes) {
        return PictureFileCase{std::move(name),
                               Placed::File,
                               std::move(bytes),
                               std::nullopt,
                               ErrorKind::PictureUnreadable,
                               std::move(probes)};
    };
    const auto refused = [](std::string name, Bytes bytes, std::string refusal) {
        return PictureFileCase{std::move(name),
                               Placed::File,
                               std::move(bytes),
                               std::move(refusal),
                               ErrorKind::PictureUnreadable,
                               {}};
    };
    const auto placed = [](std::string name, Placed what, ErrorKind kind, std::string refusal) {
        return PictureFileCase{std::move(name), what, {}, std::move(refusal), kind, {}};
    };
    return {
        // Every format the header reader knows, whatever pixels its decoder gives.
        shows("baseline JPEG", baseline, halves),
        shows("progressive JPEG", seed("progressive_halves.jpg"), halves),
        shows("JPEG with restart markers", seed("restart_markers_444.jpg"), halves),
        shows("arithmetic-coded JPEG", seed("arithmetic_coded.jpg"), halves),
        // The halves' luminance, worked in linear light: 0.133 and 0.054, 102 and 66 as sRGB.
        shows("grey JPEG", seed("grayscale.jpg"),
              {{kLeftX, kMiddleY, {102, 102, 102}}, {kRightX, kMiddleY, {66, 66, 66}}}),
        shows("CMYK JPEG", seed("cmyk_halves.jpg"), halves),
        shows("progressive CMYK JPEG", seed("cmyk_progressive_halves.jpg"), halves),
        shows("photograph", photo, {}),
        // Bytes after the end-of-image marker: a maker's trailer, or padding.
        shows("JPEG followed by other data", photo + RandomBytes(5000), {}),
        shows("JPEG padded with zeros", baseline + Bytes(3000, '\0'), halves),
        shows("JPEG turned by its EXIF orientation 6", seed("exif_orientation_6.jpg"),
              {{77, 20, kSeedRed}, {77, 195, kSeedBlue}}),
        // The block claims only the TIFF header; the rest of it, with the orientation 6, lies
        // between segments and is skipped, so the picture stands as stored.
        shows("EXIF block claiming less than it holds", WithExifClaiming(baseline, 2 + 6 + 8),
              halves),
        shows("PNG", png, halves),
        shows("GIF of one pixel", seed("red.gif"),
              {{kLeftX, kMiddleY, {255, 0, 0}}, {kRightX, kMiddleY, {255, 0, 0}}}),
        shows("GIF", gif, halves),
        shows("GIF without its trailer", gif.substr(0, gif.size() - 1), halves),
        shows("BMP", bmp, halves),
        shows("TIFF", tiff, halves),
        shows("ICO", ico, halves),

        // Other formats, and no format at all.
        refused("random bytes", seed("random_bytes.jpg"), unknown),
        refused("text", "This is not a picture.\n", unknown),
        refused("PPM", seed("halves.ppm"), unknown),
        refused("XPM", seed("halves.xpm"), unknown),
        refused("WebP", seed("halves.webp"), unknown),
        refused("empty file", "", "is empty"),

        // Copies cut short: refused, whatever a decoder would make of what is there.
        refused("JPEG cut before its scan header", seed("truncated_before_scan.jpg"),
                "ends inside its JPEG data"),
        refused("JPEG cut just after its scan header", baseline.substr(0, ScanData(baseline)),
                "ends inside its JPEG data"),
        refused("JPEG cut in the middle of its scan", seed("truncated_mid_scan.jpg"),
                "ends inside its JPEG data"),
        refused("photograph cut after 3000 bytes", photo.substr(0, 3000),
                "ends inside its JPEG data"),
        refused("progressive JPEG cut in the middle", seed("progressive_truncated.jpg"),
                "ends inside its JPEG data"),
        refused("PNG cut in its image data", png.substr(0, 80), "ends inside its PNG data"),
        // Its image whole, but a chunk after it claims a gigabyte: damaged, and never decoded,
        // since a decoder would set the gigabyte aside before finding it missing.
        refused("PNG with a chunk claiming a gigabyte", PngWithChunkClaiming(png, 0x44520025),
                "ends inside its PNG data"),
        refused("GIF cut in its image data", gif.substr(0, 120), "ends inside its GIF data"),
        refused("BMP cut in its pixels", bmp.substr(0, 120), "ends inside its BMP data"),
        // Decoders refuse a cut TIFF or ICO alike, for damaged data.
        refused("TIFF cut in its strips", tiff.substr(0, 5000),
                "cannot be read as a picture: its data is damaged"),
        refused("ICO cut in its image", ico.substr(0, 600),
                "cannot be read as a picture: its data is damaged"),

        // Headers that claim more than may be decoded, or than the file holds.
        refused("JPEG claiming 65500 x 65500", seed("claims_65500x65500.jpg"),
                "is 65500 x 65500" + too_large),
        refused("JPEG claiming 20000 x 10001", seed("claims_20000x10001.jpg"),
                "is 20000 x 10001" + too_large),
        refused("PNG claiming 65500 x 65500", seed("png_claims_65500x65500.png"),
                "is 65500 x 65500" + too_large),
        refused("EXIF block claiming more than the file holds", WithExifClaiming(baseline, 0xFFF0),
                "ends inside its JPEG header"),

        // What is no picture file at all.
        placed("nothing", Placed::Nothing, ErrorKind::PictureMissing, "does not exist"),
        placed("directory", Placed::Directory, ErrorKind::PictureUnreadable,
               "is a directory, not a picture file"),
        placed("FIFO", Placed::Fifo, ErrorKind::PictureUnreadable, "is not a regular file"),
        placed("dangling symbolic link", Placed::DanglingLink, ErrorKind::PictureMissing,
               "does not exist"),
        placed("symbolic link loop", Placed::LinkLoop, ErrorKind::PictureUnreadable,
               "is not a regular file"),

        shows("baseline JPEG after all", baseline, halves),
    };
}

// The eight EXIF orientations of quadrants.jpg and quadrants.png: the quadrants' colours where
// the picture shows, turned upright. Four colours tell all eight apart, mirror images included.
struct OrientationCase {
    const char* name;
    int orientation;
    std::array<Rgb, 4> shown; // top left, top right, bottom left, bottom right
};

inline std::array<OrientationCase, 8> OrientationCases()
{
    const Rgb r = kSeedRed, g = kSeedGreen, b = kSeedBlue, y = kSeedYellow;
    // clang-format off
    return {{
        {"1: as stored",                             1, {r, g, b, y}},
        {"2: mirrored left to right",                2, {g, r, y, b}},
        {"3: turned half round",                     3, {y, b, g, r}},
        {"4: mirrored top to bottom",                4, {b, y, r, g}},
        {"5: mirrored across the top-left diagonal", 5, {r, b, g, y}},
        {"6: turned a quarter clockwise",            6, {b, r, y, g}},
        {"7: mirrored across the top-right diagonal", 7, {y, g, b, r}},
        {"8: turned a quarter anticlockwise",        8, {g, y, r, b}},
    }};
    // clang-format on
}

} // namespace tarvo::test
