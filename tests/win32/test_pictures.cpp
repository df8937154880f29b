/*
 * Builds and inspects picture files for the Windows tests. EncodedQuadrants paints a 24-bit BGR
 * buffer in four coloured quadrants and runs it through a WIC encoder into a memory stream;
 * EncodedHalves and PaddedJpeg are fixed shapes of it. PixelOf reads one pixel back from a decoded
 * DIB section. Under Wine, RunUnixCommand starts /bin/sh through the Z: drive and learns the exit
 * status from a file that appears only once it is complete. UnixPath and Quoted build its
 * arguments, and RemoveAnything relies on all three.
 */
#include "test_pictures.h"

#include <objbase.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "window/win32/text.h"

namespace tarvo::test {
namespace {

using Microsoft::WRL::ComPtr;

// Turns a failed HRESULT into std::runtime_error naming the step, with the code as eight hex
// digits, so a failing test says which WIC or COM call broke.
void Check(HRESULT result, const char* step)
{
    if (FAILED(result)) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(result));
        throw std::runtime_error(std::string(step) + " failed: " + code);
    }
}

HMODULE Kernel32()
{
    return GetModuleHandleW(L"kernel32.dll");
}

// GetTempFileNameW with 0 creates an empty file to make the name unique; deleting it leaves a name
// that no file holds, so a file appearing under it later is a signal.
std::wstring TemporaryName(const wchar_t* prefix)
{
    wchar_t folder[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, folder);
    wchar_t name[MAX_PATH] = {};
    if (!GetTempFileNameW(folder, prefix, 0, name))
        throw std::runtime_error("no temporary file name");
    DeleteFileW(name);
    return name;
}

} // namespace

Bytes EncodedQuadrants(const GUID& container, UINT width, UINT height,
                       const std::array<COLORREF, 4>& quadrants)
{
    ComPtr<IWICImagingFactory> factory;
    Check(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                           IID_PPV_ARGS(factory.GetAddressOf())),
          "the WIC factory");
    // Each row is padded to a multiple of 4 bytes: width 5 gives 15 bytes rounded up to 16, while
    // width 60 gives exactly 180.
    const UINT stride = (width * 3 + 3) & ~3u;
    std::vector<BYTE> pixels(std::size_t{stride} * height);
    for (UINT y = 0; y < height; ++y) {
        for (UINT x = 0; x < width; ++x) {
            // Index 0 or 1 is the top half and 2 or 3 the bottom, plus 1 on the right; with an odd
            // height of 5, height / 2 is 2, so rows 0 and 1 are top and rows 2 to 4 bottom.
            const COLORREF colour = quadrants[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
            BYTE* pixel = &pixels[std::size_t{y} * stride + std::size_t{x} * 3];
            // Bytes go blue, green, red, the order GUID_WICPixelFormat24bppBGR expects.
            pixel[0] = GetBValue(colour);
            pixel[1] = GetGValue(colour);
            pixel[2] = GetRValue(colour);
        }
    }
    ComPtr<IStream> stream;
    // TRUE makes the stream free its memory when released, which happens only after the bytes are
    // copied out below.
    Check(CreateStreamOnHGlobal(nullptr, TRUE, &stream), "a memory stream");
    ComPtr<IWICBitmapEncoder> encoder;
    Check(factory->CreateEncoder(container, nullptr, &encoder), "the encoder");
    Check(encoder->Initialize(stream.Get(), WICBitmapEncoderNoCache), "the encoder's start");
    ComPtr<IWICBitmapFrameEncode> frame;
    ComPtr<IPropertyBag2> options;
    Check(encoder->CreateNewFrame(&frame, &options), "a frame");
    Check(frame->Initialize(options.Get()), "the frame's start");
    Check(frame->SetSize(width, height), "the frame's size");
    // SetPixelFormat may replace the format with the nearest one the encoder supports, so the
    // result is checked before the BGR buffer is written as if it matched.
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    Check(frame->SetPixelFormat(&format), "the frame's pixel format");
    if (format != GUID_WICPixelFormat24bppBGR)
        throw std::runtime_error("the encoder does not take 24-bit BGR pixels");
    Check(frame->WritePixels(height, stride, static_cast<UINT>(pixels.size()), pixels.data()),
          "the pixels");
    Check(frame->Commit(), "the frame's end");
    Check(encoder->Commit(), "the encoder's end");

    // Stat gives the number of bytes actually written; the memory block behind the stream may be
    // larger than that.
    STATSTG status{};
    Check(stream->Stat(&status, STATFLAG_NONAME), "the stream's size");
    HGLOBAL memory = nullptr;
    Check(GetHGlobalFromStream(stream.Get(), &memory), "the stream's memory");
    const auto* bytes = static_cast<const char*>(GlobalLock(memory));
    Bytes encoded(bytes, static_cast<std::size_t>(status.cbSize.QuadPart));
    GlobalUnlock(memory);
    return encoded;
}

Bytes EncodedHalves(const GUID& container, UINT width, UINT height)
{
    // Quadrants run top left, top right, bottom left, bottom right, so red, blue, red, blue gives
    // a red left half and a blue right half.
    return EncodedQuadrants(container, width, height, {kRed, kBlue, kRed, kBlue});
}

Bytes PaddedJpeg(COLORREF colour, std::size_t size)
{
    Bytes jpeg =
        EncodedQuadrants(GUID_ContainerFormatJpeg, 60, 40, {colour, colour, colour, colour});
    if (jpeg.size() > size)
        throw std::logic_error("test JPEG larger than its padded size");
    // Zeros after the image's end bring it to exactly size bytes; a size below the encoded JPEG's
    // is a mistake in the test and throws std::logic_error instead.
    jpeg.append(size - jpeg.size(), '\0');
    return jpeg;
}

Bytes SourceFile(const std::string& relative)
{
    std::string path = std::string(TARVO_SOURCE_DIR) + "/" + relative;
    // Opened through Wide, so a path with non-ASCII characters in its UTF-8 form still opens.
    std::ifstream file(std::filesystem::path(win32::Wide(path)), std::ios::binary);
    if (!file)
        throw std::runtime_error("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const Bytes& bytes)
{
    HANDLE file = CreateFileW(win32::Wide(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw std::runtime_error("cannot write " + path);
    DWORD written = 0;
    // Empty bytes skip WriteFile; ok is then true and written stays 0, which matches the size of
    // 0.
    const BOOL ok =
        bytes.empty() ||
        ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    if (!ok || written != bytes.size())
        throw std::runtime_error("cannot write all of " + path);
}

SIZE SizeOf(HBITMAP bitmap)
{
    BITMAP information{};
    // Returns 0 by 0 where the handle is not a bitmap GDI can describe.
    if (GetObjectW(bitmap, sizeof information, &information) == 0)
        return {0, 0};
    return {information.bmWidth, information.bmHeight};
}

COLORREF PixelOf(HBITMAP bitmap, int x, int y)
{
    DIBSECTION section{};
    // GetObjectW fills a whole DIBSECTION only for a DIB section, so a shorter result means some
    // other kind of bitmap.
    if (GetObjectW(bitmap, sizeof section, &section) != sizeof section ||
        section.dsBm.bmBitsPixel != 24)
        throw std::runtime_error("not a 24-bit DIB section");
    // The pixels as GDI hands them out, top row first, whatever the bitmap's own row order.
    BITMAPINFO information{};
    information.bmiHeader.biSize = sizeof information.bmiHeader;
    information.bmiHeader.biWidth = section.dsBm.bmWidth;
    // A negative height asks GetDIBits for the rows top-down, so y = 0 is the top row.
    information.bmiHeader.biHeight = -section.dsBm.bmHeight;
    information.bmiHeader.biPlanes = 1;
    // 32 bits per pixel gives one uint32 per pixel, 0x00RRGGBB with blue in the low byte. x and y
    // must lie inside the bitmap.
    information.bmiHeader.biBitCount = 32;
    information.bmiHeader.biCompression = BI_RGB;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(section.dsBm.bmWidth) *
                                      static_cast<std::size_t>(section.dsBm.bmHeight));
    HDC screen = GetDC(nullptr);
    const int copied = GetDIBits(screen, bitmap, 0, static_cast<UINT>(section.dsBm.bmHeight),
                                 pixels.data(), &information, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (copied != section.dsBm.bmHeight)
        throw std::runtime_error("cannot read the bitmap's pixels");
    const std::uint32_t pixel =
        pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(section.dsBm.bmWidth) +
               static_cast<std::size_t>(x)];
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

bool IsNear(COLORREF a, COLORREF b, int tolerance)
{
    // GetRValue and its kin give BYTEs that promote to int, so a difference can be negative before
    // abs: (200, 30, 30) against (180, 40, 25) differs by 20, 10 and 5, and is near under the
    // default 48.
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance &&
           std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

std::string ColourName(COLORREF colour)
{
    char name[32];
    // kRed prints as "(200, 30, 30)".
    std::snprintf(name, sizeof name, "(%d, %d, %d)", GetRValue(colour), GetGValue(colour),
                  GetBValue(colour));
    return name;
}

bool UnderWine()
{
    // The test is whether ntdll exports wine_get_version.
    return GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
}

std::string UnixPath(const std::string& windows_path)
{
    using ToUnix = char*(CDECL*)(const wchar_t*);
    // The export is looked up at run time; where kernel32 lacks it, the function throws instead of
    // calling it.
    const auto to_unix = reinterpret_cast<ToUnix>(
        reinterpret_cast<void*>(GetProcAddress(Kernel32(), "wine_get_unix_file_name")));
    if (to_unix == nullptr)
        throw std::runtime_error("not under Wine: no Unix path for " + windows_path);
    char* unix_path = to_unix(win32::Wide(windows_path).c_str());
    if (unix_path == nullptr)
        throw std::runtime_error("no Unix path for " + windows_path);
    std::string path = unix_path;
    // The returned string is copied before its buffer is freed on the process heap.
    HeapFree(GetProcessHeap(), 0, unix_path);
    return path;
}

std::string Quoted(const std::string& path)
{
    // Inside single quotes the shell takes every character literally but cannot escape a single
    // quote, so a path holding one is refused: "/tmp/a b" becomes '/tmp/a b'.
    if (path.find('\'') != std::string::npos)
        throw std::logic_error("a quote in " + path);
    return "'" + path + "'";
}

void RunUnixCommand(const std::string& command)
{
    const std::wstring status_file = TemporaryName(L"trs");
    const std::string status = UnixPath(win32::Utf8(status_file));
    // Written under another name and renamed, so that the file appears complete.
    const std::string script = "PATH=/usr/bin:/bin; " + command + "; echo $? >" +
                               Quoted(status + ".part") + " && mv " + Quoted(status + ".part") +
                               " " + Quoted(status);
    // The whole script goes inside double quotes on the command line, where a double quote of its
    // own would end the argument early.
    if (script.find('"') != std::string::npos)
        throw std::logic_error("a double quote in " + command);
    std::wstring command_line = L"Z:\\bin\\sh -c \"" + win32::Wide(script) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // Z:\bin\sh is /bin/sh seen through Wine's Z: drive. Both handles are closed at once, since
    // the status file, not the process, signals the end.
    if (!CreateProcessW(L"Z:\\bin\\sh", command_line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                        nullptr, &startup, &process))
        throw std::runtime_error("cannot start the Unix shell for: " + command);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // A bound for a stuck command, far beyond the milliseconds these take.
    for (int waited = 0; GetFileAttributesW(status_file.c_str()) == INVALID_FILE_ATTRIBUTES;
         ++waited) {
        // 30 000 waits of at least 1 ms each make the bound at least 30 seconds.
        if (waited == 30'000)
            throw std::runtime_error("the Unix command did not end: " + command);
        Sleep(1);
    }
    std::ifstream file{std::filesystem::path(status_file)};
    // A missing or unreadable number leaves -1, which counts as a failure.
    int exit_status = -1;
    file >> exit_status;
    file.close();
    DeleteFileW(status_file.c_str());
    if (exit_status != 0)
        throw std::runtime_error("the Unix command failed (" + std::to_string(exit_status) +
                                 "): " + command);
}

void RemoveAnything(const std::string& path)
{
    // Under Wine, DeleteFileW on a link of the Unix file system deletes the file it points to.
    if (UnderWine()) {
        // rm -rf removes a link itself, not its target, and removes directories with their
        // contents.
        RunUnixCommand("rm -rf -- " + Quoted(UnixPath(path)));
        return;
    }
    const std::wstring wide = win32::Wide(path);
    // Outside Wine the path is first deleted as a file; if that fails it is removed as a
    // directory, which succeeds only when empty.
    if (!DeleteFileW(wide.c_str()))
        RemoveDirectoryW(wide.c_str());
}

} // namespace tarvo::test
