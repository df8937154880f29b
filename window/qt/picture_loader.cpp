#include "window/qt/picture_loader.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <QFile>
#include <QImageReader>
#include <QString>

#include "pictures/picture_header.h"
#include "runtime/runtime_error.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo::qt {
namespace {

FileKind KindOf(std::filesystem::file_type type)
{
    switch (type) {
    case std::filesystem::file_type::not_found:
        return FileKind::Missing;
    case std::filesystem::file_type::regular:
        return FileKind::Regular;
    case std::filesystem::file_type::directory:
        return FileKind::Directory;
    case std::filesystem::file_type::none:
    case std::filesystem::file_type::symlink:
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
    case std::filesystem::file_type::fifo:
    case std::filesystem::file_type::socket:
    case std::filesystem::file_type::unknown:
        break;
    }
    return FileKind::Special;
}

// Opens the picture at path for reading into file and tells which version of the file it opened:
// only a regular file, which is never waited for. What was examined may have been replaced since,
// so the open does not wait for a writer (O_NONBLOCK, which a FIFO would otherwise do) and the
// opened file is checked again.
FileVersion OpenPicture(QFile& file, const std::string& path)
{
    std::error_code error;
    // The path is UTF-8 whatever the host's code page.
    const std::filesystem::path host_path(std::u8string(path.begin(), path.end()));
    const std::filesystem::file_status status = std::filesystem::status(host_path, error);
    // A link that leads back to itself leads to no regular file.
    if (error == std::errc::too_many_symbolic_link_levels)
        RefuseUnlessRegular(FileKind::Special, path);
    if (error && status.type() != std::filesystem::file_type::not_found)
        RefuseUnopenable(path, error.message());
    RefuseUnlessRegular(KindOf(status.type()), path);

    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        RefuseUnopenable(path, std::strerror(errno));
    struct stat opened { };
    if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(descriptor);
        RefuseUnlessRegular(FileKind::Special, path);
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        RefuseUnopenable(path, file.errorString().toStdString());
    }
    constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
    return {static_cast<std::uint64_t>(opened.st_dev), static_cast<std::uint64_t>(opened.st_ino),
            static_cast<std::int64_t>(opened.st_size),
            std::int64_t{opened.st_mtim.tv_sec} * kNanosecondsPerSecond + opened.st_mtim.tv_nsec,
            std::int64_t{opened.st_ctim.tv_sec} * kNanosecondsPerSecond + opened.st_ctim.tv_nsec};
}

// The picture's bytes through its open file, for the core's header reader and data check.
class FileSource final : public PictureSource {
public:
    explicit FileSource(QFile& file) : m_file(file) { }
    std::size_t Read(std::uint64_t offset, std::span<std::uint8_t> buffer) override
    {
        if (!m_file.seek(static_cast<qint64>(offset)))
            return 0;
        const qint64 read =
            m_file.read(reinterpret_cast<char*>(buffer.data()), static_cast<qint64>(buffer.size()));
        return read > 0 ? static_cast<std::size_t>(read) : 0;
    }

private:
    QFile& m_file;
};

// The name of Qt's reader for a format the core's header reader knows.
QByteArray ReaderFormat(PictureFormat format)
{
    switch (format) {
    case PictureFormat::Jpeg:
        return "jpeg";
    case PictureFormat::Png:
        return "png";
    case PictureFormat::Gif:
        return "gif";
    case PictureFormat::Bmp:
        return "bmp";
    case PictureFormat::Tiff:
        return "tiff";
    case PictureFormat::Ico:
        return "ico";
    }
    return {};
}

DecodeProblem ProblemOf(QImageReader::ImageReaderError error)
{
    switch (error) {
    case QImageReader::UnsupportedFormatError:
        return DecodeProblem::NoDecoder;
    case QImageReader::InvalidDataError:
    case QImageReader::UnknownError:
        return DecodeProblem::Damaged;
    case QImageReader::FileNotFoundError:
    case QImageReader::DeviceError:
        break;
    }
    return DecodeProblem::Other;
}

// Decodes the picture of the open file, whose header was read, at the size that fills the box
// once turned upright, and turns it upright.
QImage DecodePicture(QFile& file, const PictureHeader& header, const std::string& path,
                     QSize box_pixels)
{
    file.seek(0);
    QImageReader reader(&file, ReaderFormat(header.format));
    // The orientation is the header's, applied below as every window applies it.
    reader.setAutoTransform(false);
    const PixelSize box{static_cast<std::uint32_t>(box_pixels.width()),
                        static_cast<std::uint32_t>(box_pixels.height())};
    const PixelSize stored = StoredSize(header.orientation, box);
    const QSize stored_pixels(static_cast<int>(stored.width), static_cast<int>(stored.height));
    reader.setScaledSize(stored_pixels);
    QImage image = reader.read();
    if (image.isNull())
        RefuseUndecodable(path, ProblemOf(reader.error()));
    // A reader that cannot scale while decoding leaves an image of another size.
    if (image.size() != stored_pixels)
        image = image.scaled(stored_pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    image.convertTo(QImage::Format_RGB32);
    if (header.orientation < 2 || header.orientation > 8)
        return image;
    QImage upright(box_pixels, QImage::Format_RGB32);
    TurnUpright(header.orientation, box, 4,
                std::span(image.constBits(), static_cast<std::size_t>(image.sizeInBytes())),
                static_cast<std::size_t>(image.bytesPerLine()),
                std::span(upright.bits(), static_cast<std::size_t>(upright.sizeInBytes())),
                static_cast<std::size_t>(upright.bytesPerLine()));
    return upright;
}

} // namespace

QImage LoadPicture(const std::string& path, QSize box_pixels)
{
    QFile file;
    const FileVersion version = OpenPicture(file, path);
    FileSource source(file);
    const PictureHeader header = CheckedHeader(source, path);
    RefuseIfCutShort(source, static_cast<std::uint64_t>(version.size), header, path);
    return DecodePicture(file, header, path, box_pixels);
}

PictureLoader::PictureLoader(std::chrono::nanoseconds settle_time) : m_kept(settle_time)
{
}

QImage PictureLoader::Load(const std::string& path, QSize box_pixels)
{
    const std::int64_t read_at_ns = NowNanoseconds();
    QFile file;
    const FileVersion version = OpenPicture(file, path);
    FileSource source(file);
    const PictureHeader header = CheckedHeader(source, path);
    const PixelSize box{static_cast<std::uint32_t>(box_pixels.width()),
                        static_cast<std::uint32_t>(box_pixels.height())};
    return m_kept.ShownOrDecoded(source, path, version, header, box, read_at_ns,
                                 [&] { return DecodePicture(file, header, path, box_pixels); });
}

} // namespace tarvo::qt
