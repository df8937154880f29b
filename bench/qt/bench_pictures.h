#pragma once
// Folders of generated photographs for the benchmarks: six JPEGs, 1.jpg to 6.jpg, at each of
// several sizes. They compress like camera photographs (a 6000 x 4000 picture at quality 90 is
// about 7 MB of baseline JPEG), so decoding them costs what decoding a photograph costs.

#include <array>
#include <string>

#include <QSize>
#include <QString>

namespace tarvo::qt::bench {

struct PictureSize {
    const char* name; // also the folder's name
    QSize pixels;
};

//                                  name     width x height
inline const std::array<PictureSize, 4> kPictureSizes = {{
    {"0.3mp", QSize(640, 480)},
    {"2mp", QSize(1600, 1200)},
    {"12mp", QSize(4000, 3000)},
    {"24mp", QSize(6000, 4000)},
}};

// The folder holding one folder of six pictures per size: $TARVO_BENCH_PICTURES if set, else
// tarvo-bench-pictures under the temporary folder.
QString PicturesRoot();

// The folder of the six pictures of one size, with its closing separator.
QString PictureFolder(const PictureSize& size);

// Writes whatever pictures are missing under PicturesRoot(); needs a QGuiApplication. Returns
// false (and says why on stderr) if a picture cannot be written.
bool EnsurePictures();

// Waits until every picture was last changed more than settle_ms ago, so that the window may
// keep the picture it last showed.
void WaitUntilPicturesSettle(int settle_ms);

// Makes the shared pictures in a child process, so that making them leaves nothing in this one:
// the memory benchmarks measure a process that has only clicked.
bool MakePicturesInAChild(int argc, char* argv[]);

// A field of /proc/self/status in kB: VmRSS (resident size now) or VmHWM (its peak); -1 if absent.
long StatusKilobytes(const std::string& field);

} // namespace tarvo::qt::bench
