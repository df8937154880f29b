#include "window/qt/picture_loader.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <QDateTime>
#include <QFile>
#include <QImageIOHandler>
#include <QImageReader>
#include <QString>
#include <QTransform>
#include <QtGlobal>

#include "pictures/picture_header.h"
#include "runtime/runtime_error.h"

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tarvo::qt {
namespace {

[[noreturn]] void Refuse(ErrorKind kind, const std::string& path, const std::string& reason)
{
    throw RuntimeError(kind, "The picture \"" + path + "\" " + reason);
}

std::string KindOfFile(std::filesystem::file_type type)
{
    switch (type) {
    case std::filesystem::file_type::directory:
        return "a directory";
    case std::filesystem::file_type::fifo:
        return "a FIFO";
    case std::filesystem::file_type::socket:
        return "a socket";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character:
        return "a device";
    case std::filesystem::file_type::none:
    case std::filesystem::file_type::not_found:
    case std::filesystem::file_type::regular:
    case std::filesystem::file_type::symlink:
    case std::filesystem::file_type::unknown:
        break;
    }
    return "not a regular file";
}

// Opens path for reading into file and tells which version of the file it opened. The type was
// checked before, but the file may have been replaced since: on Unix the open does not wait for a
// writer (O_NONBLOCK, which a FIFO would otherwise do) and the opened file is checked again.
FileVersion OpenRegularFile(QFile& file, const std::string& path)
{
#if defined(Q_OS_UNIX)
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        Refuse(ErrorKind::PictureUnreadable, path,
               "cannot be opened: " + std::string(std::strerror(errno)));
    struct stat status { };
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(descriptor);
        Refuse(ErrorKind::PictureUnreadable, path, "is not a regular file");
    }
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        Refuse(ErrorKind::PictureUnreadable, path,
               "cannot be opened: " + file.errorString().toStdString());
    }
    constexpr std::int64_t kNanosecondsPerSecond = 1'000'000'000;
    return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino),
            static_cast<std::int64_t>(status.st_size),
            std::int64_t{status.st_mtim.tv_sec} * kNanosecondsPerSecond + status.st_mtim.tv_nsec,
            std::int64_t{status.st_ctim.tv_sec} * kNanosecondsPerSecond + status.st_ctim.tv_nsec};
#else
    file.setFileName(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        Refuse(ErrorKind::PictureUnreadable, path,
               "cannot be opened: " + file.errorString().toStdString());
    constexpr std::int64_t kNanosecondsPerMillisecond = 1'000'000;
    return {0, 0, file.size(),
            file.fileTime(QFileDevice::FileModificationTime).toMSecsSinceEpoch() *
                kNanosecondsPerMillisecond,
            file.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch() *
                kNanosecondsPerMillisecond};
#endif
}

// The checks of every load, decoding or not: something is at path, it is a regular file, and it
// opens for reading.
FileVersion OpenPicture(QFile& file, const std::string& path)
{
    std::error_code error;
    // The path is UTF-8 whatever the host's code page.
    const std::filesystem::path host_path(std::u8string(path.begin(), path.end()));
    const std::filesystem::file_status status = std::filesystem::status(host_path, error);
    if (status.type() == std::filesystem::file_type::not_found)
        Refuse(ErrorKind::PictureMissing, path, "does not exist");
    if (error)
        Refuse(ErrorKind::PictureUnreadable, path, "cannot be examined: " + error.message());
    if (status.type() != std::filesystem::file_type::regular)
        Refuse(ErrorKind::PictureUnreadable, path,
               "is " + KindOfFile(status.type()) + ", not a picture file");
    return OpenRegularFile(file, path);
}

// The picture's bytes through its open file, for the core's header reader.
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

// The orientation of a PNG's eXIf chunk, which Qt's PNG reader leaves unread (it turns JPEG
// and TIFF pictures itself); 1 for every other file.
int PngOrientation(QFile& file)
{
    // Only a PNG is read here: every other picture is left to Qt's reader alone.
    if (!file.peek(8).startsWith("\x89PNG\r\n\x1a\n"))
        return 1;
    FileSource source(file);
    const HeaderReading reading = ReadPictureHeader(source);
    file.seek(0);
    const auto* header = std::get_if<PictureHeader>(&reading);
    return header != nullptr && header->format == PictureFormat::Png ? header->orientation : 1;
}

// The image turned upright as EXIF's orientation (1 to 8) says: the quarter turns first, then
// the mirroring.
QImage Upright(const QImage& image, int orientation)
{
    switch (orientation) {
    case 2:
        return image.mirrored(true, false);
    case 3:
        return image.mirrored(true, true);
    case 4:
        return image.mirrored(false, true);
    case 5:
        return image.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6:
        return image.transformed(QTransform().rotate(90));
    case 7:
        return image.transformed(QTransform().rotate(270)).mirrored(true, false);
    case 8:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

QImage DecodePicture(QFile& file, const std::string& path, QSize box_pixels)
{
    const int png_orientation = PngOrientation(file);
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    // Turned here only where Qt's reader turns nothing itself.
    const int orientation =
        reader.transformation() == QImageIOHandler::TransformationNone ? png_orientation : 1;

    const QSize stored = reader.size();
    if (stored.isValid() && std::int64_t{stored.width()} * stored.height() > kMaximumPicturePixels)
        Refuse(ErrorKind::PictureUnreadable, path,
               "is " + std::to_string(stored.width()) + " x " + std::to_string(stored.height()) +
                   " pixels, more than the " + std::to_string(kMaximumPicturePixels / 1'000'000) +
                   " megapixels a picture may have");

    // The decoder scales the picture as stored, before turning it upright: a picture stored on
    // its side is decoded to the box's size turned a quarter.
    QSize decoded = box_pixels;
    if (reader.transformation().testFlag(QImageIOHandler::TransformationRotate90) ||
        orientation >= 5)
        decoded.transpose();
    reader.setScaledSize(decoded);
    QImage image = reader.read();
    if (!image.isNull())
        image = Upright(image, orientation);
    if (image.isNull())
        Refuse(ErrorKind::PictureUnreadable, path,
               "cannot be read as a picture: " + reader.errorString().toStdString());
    // A reader that cannot scale, or scales after turning, leaves a small image of another size.
    if (image.size() != box_pixels)
        image = image.scaled(box_pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace

QImage LoadPicture(const std::string& path, QSize box_pixels)
{
    QFile file;
    OpenPicture(file, path);
    return DecodePicture(file, path, box_pixels);
}

PictureLoader::PictureLoader(std::chrono::nanoseconds settle_time) : m_settle_time(settle_time)
{
}

QImage PictureLoader::Load(const std::string& path, QSize box_pixels)
{
    const std::int64_t read_at_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                                        std::chrono::system_clock::now().time_since_epoch())
                                        .count();
    QFile file;
    const FileVersion version = OpenPicture(file, path);
    if (!m_picture.isNull() && version == m_version && box_pixels == m_box_pixels && path == m_path)
        return m_picture;
    m_picture = QImage();
    QImage picture = DecodePicture(file, path, box_pixels);
    const std::int64_t last_change_ns = std::max(version.modified_ns, version.changed_ns);
    if (last_change_ns < read_at_ns - m_settle_time.count()) {
        m_picture = picture;
        m_path = path;
        m_box_pixels = box_pixels;
        m_version = version;
    }
    return picture;
}

} // namespace tarvo::qt
