#include "window/win32/picture_loader.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <utility>
#include <vector>

#include "pictures/picture_header.h"
#include "pictures/picture_rules.h"
#include "window/win32/text.h"

namespace tarvo::win32 {
namespace {

using Microsoft::WRL::ComPtr;

// Windows' codecs decode at a reduced scale through this interface (the JPEG codec at 1/2, 1/4
// and 1/8); mingw-w64's headers do not declare it, and Wine's codecs do not offer it.
// A COM interface: released through IUnknown, never deleted, so it has no virtual destructor.
struct WicSourceTransform : IUnknown { // NOLINT(cppcoreguidelines-virtual-class-destructor)
    virtual HRESULT STDMETHODCALLTYPE CopyPixels(const WICRect* rectangle, UINT width, UINT height,
                                                 WICPixelFormatGUID* format,
                                                 WICBitmapTransformOptions transform, UINT stride,
                                                 UINT buffer_size, BYTE* buffer) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestSize(UINT* width, UINT* height) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClosestPixelFormat(WICPixelFormatGUID* format) = 0;
    virtual HRESULT STDMETHODCALLTYPE DoesSupportTransform(WICBitmapTransformOptions transform,
                                                           BOOL* supported) = 0;
};
constexpr GUID kIidWicSourceTransform = {
    0x3B16811B, 0x6A43, 0x4EC9, {0xB7, 0x13, 0x3D, 0x5A, 0x0C, 0x13, 0xB9, 0x40}};

// Windows' own words for an error, without the closing full stop and line break.
std::string SystemMessage(DWORD error)
{
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::wstring text = length > 0 ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.' ||
                             text.back() == L' '))
        text.pop_back();
    if (text.empty()) {
        char code[32];
        std::snprintf(code, sizeof code, "error 0x%08lX", static_cast<unsigned long>(error));
        return code;
    }
    return Utf8(text);
}

// Why WIC could not decode a picture, as every window says it.
DecodeProblem ProblemOf(HRESULT result)
{
    switch (result) {
    case WINCODEC_ERR_COMPONENTNOTFOUND:
    case WINCODEC_ERR_UNKNOWNIMAGEFORMAT:
        return DecodeProblem::NoDecoder;
    case WINCODEC_ERR_BADHEADER:
    case WINCODEC_ERR_BADIMAGE:
    case WINCODEC_ERR_BADSTREAMDATA:
    case WINCODEC_ERR_FRAMEMISSING:
    case WINCODEC_ERR_STREAMREAD:
    case WINCODEC_ERR_STREAMNOTAVAILABLE:
    case E_FAIL: // what Wine's decoders give for damaged data
        return DecodeProblem::Damaged;
    case WINCODEC_ERR_UNSUPPORTEDPIXELFORMAT:
    case WINCODEC_ERR_UNSUPPORTEDOPERATION:
        return DecodeProblem::UnsupportedPixels;
    case E_OUTOFMEMORY:
        return DecodeProblem::OutOfMemory;
    default:
        return DecodeProblem::Other;
    }
}

// A file handle that closes itself.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : m_handle(handle) { }
    FileHandle(FileHandle&& other) noexcept
        : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE))
    {
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            CloseHandle(m_handle);
    }
    HANDLE Get() const { return m_handle; }

private:
    HANDLE m_handle;
};

// The picture's bytes through its open file handle, for the header reader.
class HandleSource final : public PictureSource {
public:
    explicit HandleSource(HANDLE file) : m_file(file) { }
    std::size_t Read(std::uint64_t offset, std::span<std::uint8_t> buffer) override
    {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        DWORD read = 0;
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(buffer.size(), 1u << 30));
        if (!ReadFile(m_file, buffer.data(), wanted, &read, &at))
            return 0; // the end of the file, or a read that failed: the header ends there
        return read;
    }

private:
    HANDLE m_file;
};

// Windows' file times, 100-nanosecond units since 1601, as nanoseconds since 1970 (UTC).
std::int64_t Nanoseconds(std::int64_t windows_time)
{
    constexpr std::int64_t k1601To1970 = 116'444'736'000'000'000;
    return (windows_time - k1601To1970) * 100;
}

// What GetFileAttributesW tells of path: its kind, or nothing where it failed for another
// reason than the path's absence.
FileKind KindOf(const std::wstring& path)
{
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        switch (GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
            return FileKind::Missing;
        // Wine's answers for a FIFO, a socket or a device of the Unix file system, which it would
        // open as a pipe or device, or not at all; and for a link that leads back to itself.
        case ERROR_INVALID_PARAMETER:
        case ERROR_CANT_RESOLVE_FILENAME:
            return FileKind::Special;
        default:
            RefuseUnopenable(Utf8(path), SystemMessage(GetLastError()));
        }
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return FileKind::Directory;
    if (attributes & FILE_ATTRIBUTE_DEVICE)
        return FileKind::Special;
    return FileKind::Regular;
}

// Opens the file at path for reading, after checking that it is a regular file, and tells which
// version of the file it opened. Anything else is refused before it is opened where its attributes
// show it, and in any case before a byte of it is read, so a pipe or a device can never block.
FileHandle OpenRegularFile(const std::string& path, FileVersion& version)
{
    const std::wstring host_path = Wide(path);
    RefuseUnlessRegular(KindOf(host_path), path);

    // Opening waits for nothing: Windows opens a file, a pipe or a device at once, and Wine opens
    // whatever it finds without waiting for a FIFO's writer. What was checked above may have been
    // replaced since, so the opened file is checked again.
    FileHandle file(CreateFileW(host_path.c_str(), GENERIC_READ,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (file.Get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        // Removed since it was examined.
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            RefuseUnlessRegular(FileKind::Missing, path);
        RefuseUnopenable(path, SystemMessage(error));
    }
    if (GetFileType(file.Get()) != FILE_TYPE_DISK)
        RefuseUnlessRegular(FileKind::Special, path);
    BY_HANDLE_FILE_INFORMATION information{};
    FILE_BASIC_INFO times{};
    if (!GetFileInformationByHandle(file.Get(), &information) ||
        !GetFileInformationByHandleEx(file.Get(), FileBasicInfo, &times, sizeof times))
        RefuseUnopenable(path, SystemMessage(GetLastError()));
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        RefuseUnlessRegular(FileKind::Directory, path);
    version.volume = information.dwVolumeSerialNumber;
    version.index = (std::uint64_t{information.nFileIndexHigh} << 32) | information.nFileIndexLow;
    version.size = static_cast<std::int64_t>((std::uint64_t{information.nFileSizeHigh} << 32) |
                                             information.nFileSizeLow);
    version.written_ns = Nanoseconds(times.LastWriteTime.QuadPart);
    version.changed_ns = Nanoseconds(times.ChangeTime.QuadPart);
    return file;
}

// Whether both Windows' and Wine's format converters make 24-bit BGR of the pixel format.
bool ConvertsStraightToBgr(const WICPixelFormatGUID& format)
{
    for (const GUID& straight :
         {GUID_WICPixelFormat24bppBGR, GUID_WICPixelFormat24bppRGB, GUID_WICPixelFormat32bppBGR,
          GUID_WICPixelFormat32bppBGRA, GUID_WICPixelFormat32bppPBGRA, GUID_WICPixelFormat32bppRGBA,
          GUID_WICPixelFormat32bppCMYK}) {
        if (format == straight)
            return true;
    }
    return false;
}

// The bytes of a row of 24-bit pixels, padded to whole 32-bit words as DIBs and WIC keep them.
UINT RowBytes(UINT width)
{
    return (width * 3 + 3) & ~3u;
}

// Copies source scaled to width x height into pixels (24-bit, stride bytes a row).
HRESULT CopyScaled(IWICImagingFactory& wic, IWICBitmapSource& source, UINT width, UINT height,
                   UINT stride, BYTE* pixels)
{
    ComPtr<IWICBitmapScaler> scaler;
    HRESULT result = wic.CreateBitmapScaler(&scaler);
    if (SUCCEEDED(result))
        result = scaler->Initialize(&source, width, height, WICBitmapInterpolationModeFant);
    if (SUCCEEDED(result))
        result = scaler->CopyPixels(nullptr, stride, stride * height, pixels);
    return result;
}

} // namespace

// WIC's factory, made on the first decode: the window's start need not load the codecs.
struct PictureLoader::Codec {
    ComPtr<IWICImagingFactory> factory;

    IWICImagingFactory& Factory(const std::string& path)
    {
        if (!factory) {
            const HRESULT result =
                CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_PPV_ARGS(factory.GetAddressOf()));
            // No imaging component: no decoder of this system reads any format.
            if (FAILED(result))
                RefuseUndecodable(path, DecodeProblem::NoDecoder);
        }
        return *factory.Get();
    }

    // The first frame of the decoder, decoded towards box, turned upright as orientation says
    // and scaled to exactly box, as a 24-bit top-down bitmap.
    Bitmap DecodeToBox(IWICBitmapDecoder& decoder, int orientation, SIZE box,
                       const std::string& path)
    {
        const auto check = [&](HRESULT result) {
            if (FAILED(result))
                RefuseUndecodable(path, ProblemOf(result));
        };
        IWICImagingFactory& wic = Factory(path);
        ComPtr<IWICBitmapFrameDecode> frame;
        check(decoder.GetFrame(0, &frame));
        ComPtr<IWICBitmapSource> source = frame;

        // Decoded at the codec's nearest reduced scale: a picture stored on its side is decoded
        // towards the box turned a quarter.
        const PixelSize upright{static_cast<std::uint32_t>(box.cx),
                                static_cast<std::uint32_t>(box.cy)};
        const PixelSize stored_size = StoredSize(orientation, upright);
        const UINT stored_width = stored_size.width;
        const UINT stored_height = stored_size.height;
        ComPtr<WicSourceTransform> transform;
        UINT full_width = 0;
        UINT full_height = 0;
        check(frame->GetSize(&full_width, &full_height));
        if (SUCCEEDED(frame->QueryInterface(kIidWicSourceTransform,
                                            reinterpret_cast<void**>(transform.GetAddressOf())))) {
            UINT width = stored_width;
            UINT height = stored_height;
            WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
            if (SUCCEEDED(transform->GetClosestSize(&width, &height)) && width < full_width &&
                height < full_height && width >= stored_width && height >= stored_height &&
                SUCCEEDED(transform->GetClosestPixelFormat(&format)) &&
                format == GUID_WICPixelFormat24bppBGR) {
                const UINT stride = RowBytes(width);
                std::vector<BYTE> pixels(std::size_t{stride} * height);
                check(transform->CopyPixels(nullptr, width, height, &format,
                                            WICBitmapTransformRotate0, stride,
                                            static_cast<UINT>(pixels.size()), pixels.data()));
                ComPtr<IWICBitmap> reduced;
                check(wic.CreateBitmapFromMemory(width, height, GUID_WICPixelFormat24bppBGR, stride,
                                                 static_cast<UINT>(pixels.size()), pixels.data(),
                                                 &reduced));
                source = reduced;
            }
        }

        // 24-bit BGR, as the bitmap holds it. Windows' converter makes it from any pixel format;
        // Wine's only from other 24- and 32-bit ones and CMYK (and says it can from any), but
        // makes 32-bit BGRA from all, indexed and grey pixels (GIF, palette PNG, grey JPEG)
        // among them.
        WICPixelFormatGUID format{};
        check(source->GetPixelFormat(&format));
        if (!ConvertsStraightToBgr(format)) {
            ComPtr<IWICFormatConverter> to_bgra;
            check(wic.CreateFormatConverter(&to_bgra));
            check(to_bgra->Initialize(source.Get(), GUID_WICPixelFormat32bppBGRA,
                                      WICBitmapDitherTypeNone, nullptr, 0,
                                      WICBitmapPaletteTypeCustom));
            source = to_bgra;
        }
        ComPtr<IWICFormatConverter> converter;
        check(wic.CreateFormatConverter(&converter));
        check(converter->Initialize(source.Get(), GUID_WICPixelFormat24bppBGR,
                                    WICBitmapDitherTypeNone, nullptr, 0,
                                    WICBitmapPaletteTypeCustom));
        source = converter;

        BITMAPINFO information{};
        information.bmiHeader.biSize = sizeof information.bmiHeader;
        information.bmiHeader.biWidth = box.cx;
        information.bmiHeader.biHeight = -box.cy; // top row first
        information.bmiHeader.biPlanes = 1;
        information.bmiHeader.biBitCount = 24;
        information.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP handle = CreateDIBSection(nullptr, &information, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (handle == nullptr)
            RefuseUndecodable(path, DecodeProblem::OutOfMemory);
        Bitmap bitmap(handle, DeleteObject);
        // Scaled as stored, to the box turned a quarter where the picture stands on its side,
        // then turned upright: the turn costs a box of pixels, never the whole picture.
        const UINT stride = RowBytes(static_cast<UINT>(box.cx));
        if (orientation < 2 || orientation > 8) {
            check(CopyScaled(wic, *source.Get(), stored_width, stored_height, stride,
                             static_cast<BYTE*>(bits)));
        } else {
            const UINT stored_stride = RowBytes(stored_width);
            std::vector<BYTE> stored(std::size_t{stored_stride} * stored_height);
            check(CopyScaled(wic, *source.Get(), stored_width, stored_height, stored_stride,
                             stored.data()));
            TurnUpright(orientation, upright, 3, stored, stored_stride,
                        std::span(static_cast<BYTE*>(bits), std::size_t{stride} * upright.height),
                        stride);
        }
        return bitmap;
    }
};

PictureLoader::PictureLoader(std::chrono::nanoseconds settle_time)
    : m_codec(std::make_unique<Codec>()), m_kept(settle_time)
{
}

PictureLoader::~PictureLoader() = default;

Bitmap PictureLoader::Load(const std::string& path, SIZE box)
{
    const std::int64_t read_at_ns = NowNanoseconds();
    FileVersion version;
    const FileHandle file = OpenRegularFile(path, version);
    HandleSource source(file.Get());
    const PictureHeader header = CheckedHeader(source, path);
    const PixelSize box_size{static_cast<std::uint32_t>(box.cx),
                             static_cast<std::uint32_t>(box.cy)};
    return m_kept.ShownOrDecoded(source, path, version, header, box_size, read_at_ns, [&] {
        ++m_decodes;
        // The reads before left the handle's position where they ended; the decoder is given the
        // file from its start.
        SetFilePointerEx(file.Get(), LARGE_INTEGER{}, nullptr, FILE_BEGIN);
        ComPtr<IWICBitmapDecoder> decoder;
        const HRESULT result = m_codec->Factory(path).CreateDecoderFromFileHandle(
            reinterpret_cast<ULONG_PTR>(file.Get()), nullptr, WICDecodeMetadataCacheOnDemand,
            &decoder);
        if (FAILED(result))
            RefuseUndecodable(path, ProblemOf(result));
        return m_codec->DecodeToBox(*decoder.Get(), header.orientation, box, path);
    });
}

Bitmap PictureLoader::Decode(std::span<const std::uint8_t> bytes, SIZE box)
{
    const std::string name = "stored with the window";
    MemoryPictureSource source(bytes);
    const PictureHeader header = CheckedHeader(source, name);
    IWICImagingFactory& wic = m_codec->Factory(name);
    ++m_decodes;
    ComPtr<IWICStream> stream;
    ComPtr<IWICBitmapDecoder> decoder;
    HRESULT result = wic.CreateStream(&stream);
    if (SUCCEEDED(result))
        result = stream->InitializeFromMemory(const_cast<BYTE*>(bytes.data()),
                                              static_cast<DWORD>(bytes.size()));
    if (SUCCEEDED(result))
        result = wic.CreateDecoderFromStream(stream.Get(), nullptr, WICDecodeMetadataCacheOnDemand,
                                             &decoder);
    if (FAILED(result))
        RefuseUndecodable(name, ProblemOf(result));
    return m_codec->DecodeToBox(*decoder.Get(), header.orientation, box, name);
}

} // namespace tarvo::win32
