#pragma once
// Chooses one of six pictures at random for every calculation and names its file. Checks nothing
// on disk: loading the file, and failing on it, is the window's.

#include <string>
#include <string_view>

#include "runtime/random.h"

namespace tarvo {

// The folder of the six pictures, in Windows form with its closing backslash.
inline constexpr std::string_view PictureFolder =
    "C:\\Documents and Settings\\ivellane\\Desktop\\Orrindale\\";
inline constexpr int PictureCount = 6;

// floor(u * 6 + 1) for a draw u in [0, 1): 1 to 6, each equally likely.
int PictureNumber(float draw);

class PictureRotation {
public:
    // The program's rotation: PictureFolder, drawn with ClockSeededDraw. Tests pass a folder of
    // their own (ending in its separator) and a draw they control.
    explicit PictureRotation(std::string folder = std::string(PictureFolder),
                             UniformDraw draw = ClockSeededDraw);

    // The folder followed by the drawn number and ".jpg": "...\\Orrindale\\3.jpg".
    std::string NextPicturePath() const;

private:
    std::string m_folder;
    UniformDraw m_draw;
};

// The path under which this host opens a picture path. On Windows a path stands as it is; on
// other hosts a drive path "X:\dir\file" is opened as "/mnt/x/dir/file" (where Windows drives
// are mounted when both systems share a machine). Any other path is returned unchanged.
std::string HostPicturePath(std::string_view path);

} // namespace tarvo
