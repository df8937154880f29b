#pragma once
// Picture files for the Windows tests: pictures of coloured halves or quadrants encoded by WIC's
// own encoders, the seeds of the fuzzing corpus; the pixels of a decoded bitmap; and, under Wine,
// the Unix file system's FIFOs, devices and links, which no Windows call makes. Files made byte by
// byte are tests/support/picture_bytes.h's, which the Linux window's tests share.

#include <windows.h>

#include <guiddef.h>

#include <array>
#include <string>

#include "tests/support/picture_bytes.h"

namespace tarvo::test {

inline const COLORREF kRed = RGB(200, 30, 30);
inline const COLORREF kBlue = RGB(30, 30, 200);
inline const COLORREF kGreen = RGB(30, 180, 30);
inline const COLORREF kYellow = RGB(230, 210, 40);

// A picture of width x height pixels in four quadrants: top left, top right, bottom left, bottom
// right; encoded by WIC's encoder for the container (GUID_ContainerFormatJpeg, ...Png, ...).
// Throws std::runtime_error where WIC cannot encode it.
Bytes EncodedQuadrants(const GUID& container, UINT width, UINT height,
                       const std::array<COLORREF, 4>& quadrants);
// Left half red, right half blue.
Bytes EncodedHalves(const GUID& container, UINT width, UINT height);
// One colour all over, as a JPEG padded with zeros after its end to exactly size bytes (a
// decoder stops at the end-of-image marker), so that pictures of two colours can have one size.
Bytes PaddedJpeg(COLORREF colour, std::size_t size);

// The bytes of a file of the source tree, "fuzz/corpus/picture_loader/red.gif".
Bytes SourceFile(const std::string& relative);
// Writes bytes to path (UTF-8), replacing what a file there holds but keeping the file itself.
void WriteBytes(const std::string& path, const Bytes& bytes);

// The size of a bitmap and the colour of one of its pixels (top row 0).
SIZE SizeOf(HBITMAP bitmap);
COLORREF PixelOf(HBITMAP bitmap, int x, int y);
// Whether two colours differ by at most tolerance in each channel (JPEG moves colours a little).
bool IsNear(COLORREF a, COLORREF b, int tolerance = 48);
std::string ColourName(COLORREF colour);

// Whether the tests run under Wine, whose Z: drive is the Unix file system.
bool UnderWine();
// The Unix path of a Windows path, under Wine.
std::string UnixPath(const std::string& windows_path);
// Runs a command of the Unix shell under Wine and waits for its end; throws std::runtime_error if
// it fails or does not end. Wine starts Unix programs but gives no handle to wait on, so the
// command leaves its exit status in a file that is waited for.
void RunUnixCommand(const std::string& command);
// The path (Windows or Unix) in single quotes for the shell.
std::string Quoted(const std::string& path);
// Removes whatever is at path (UTF-8): a file or an empty directory, and under Wine anything, a
// FIFO or a link (never the file it points to) among them.
void RemoveAnything(const std::string& path);

} // namespace tarvo::test
