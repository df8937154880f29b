/*
 * Makes and locates the benchmarks' photographs and reads memory figures for them. Each picture is
 * a seeded scene, a coarse random grid smoothly enlarged under a sky-to-ground gradient, with
 * grain added pixel by pixel, so one seed always gives one picture. Only missing files are
 * written, each first to a .part file and then renamed into place, which may happen in a forked
 * child so the caller's memory stays untouched. Before timing, callers wait until the newest file
 * is old enough to be kept, and memory figures come from /proc/self/status.
 */
#include "bench/qt/bench_pictures.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QtGlobal>

#include <sys/wait.h>
#include <unistd.h>

namespace tarvo::qt::bench {
namespace {

// Light and shade over a few hundred pixels, the scene's broad shapes.
QImage Scene(QSize size, std::uint32_t seed)
{
    // A fixed seed makes the scene repeatable from run to run.
    std::mt19937 random(seed);
    // One random colour every 16 pixels, smoothly enlarged: patches and edges at every angle.
    QImage coarse(size.width() / 16 + 2, size.height() / 16 + 2, QImage::Format_RGB32);
    for (int y = 0; y < coarse.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(coarse.scanLine(y));
        for (int x = 0; x < coarse.width(); ++x) {
            const int value = static_cast<int>(random() % 256);
            // The one value drives all three channels, so colours are related: for value 100,
            // green falls in 44 to 103 and blue in 50 to 149.
            line[x] = qRgb(value, (value * 3 + static_cast<int>(random() % 60)) % 256,
                           (value / 2 + static_cast<int>(random() % 100)) % 256);
        }
    }
    // Converted back to RGB32 so the scanLine casts to QRgb in Photograph read one 32-bit pixel
    // each.
    QImage scene = coarse.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    // Sky above, ground below, seen through the patches.
    QPainter painter(&scene);
    // Alpha 160 of 255 lets the patches show through the gradient.
    QLinearGradient light(0, 0, 0, size.height());
    light.setColorAt(0, QColor(120, 160, 220, 160));
    light.setColorAt(1, QColor(80, 120, 60, 160));
    painter.fillRect(scene.rect(), light);
    return scene;
}

// The scene with a sensor's grain: every pixel lighter or darker by up to 8 levels.
QImage Photograph(QSize size, std::uint32_t seed)
{
    QImage image = Scene(size, seed);
    std::uint32_t state = seed * 2654435761u + 1;
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            state = state * 1664525u + 1013904223u; // a linear congruential generator: fast
            // The top byte of the state, 0 to 255, taken modulo 17 and less 8 gives -8 to 8; a top
            // byte of 200 gives 13, so +5.
            const int grain = static_cast<int>((state >> 24) % 17) - 8;
            const QRgb pixel = line[x];
            line[x] = qRgb(std::clamp(qRed(pixel) + grain, 0, 255),
                           std::clamp(qGreen(pixel) + grain, 0, 255),
                           std::clamp(qBlue(pixel) + grain, 0, 255));
        }
    }
    return image;
}

} // namespace

QString PicturesRoot()
{
    QString chosen = qEnvironmentVariable("TARVO_BENCH_PICTURES");
    if (!chosen.isEmpty())
        return chosen;
    return QDir::temp().filePath(QStringLiteral("tarvo-bench-pictures"));
}

QString PictureFolder(const PictureSize& size)
{
    // With the closing '/', callers append a file name directly, as in .../2mp/3.jpg.
    return PicturesRoot() + QLatin1Char('/') + QLatin1String(size.name) + QLatin1Char('/');
}

bool EnsurePictures()
{
    for (const PictureSize& size : kPictureSizes) {
        const QString folder = PictureFolder(size);
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "cannot make %s\n", qPrintable(folder));
            return false;
        }
        for (int number = 1; number <= 6; ++number) {
            const QString path = folder + QString::number(number) + QStringLiteral(".jpg");
            // Files already present are kept, so a second run writes nothing.
            if (QFileInfo::exists(path))
                continue;
            const QString partial = path + QStringLiteral(".part");
            // Picture 3 at 1600 pixels wide gets seed 3 * 1000 + 1600 = 4600.
            const auto seed = static_cast<std::uint32_t>(number * 1000 + size.pixels.width());
            std::fprintf(stderr, "writing %s\n", qPrintable(path));
            // Baseline JPEG at quality 90, as a camera writes its originals.
            if (!Photograph(size.pixels, seed).save(partial, "JPEG", 90) ||
                !QDir().rename(partial, path)) {
                std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
                return false;
            }
        }
    }
    return true;
}

void WaitUntilPicturesSettle(int settle_ms)
{
    // Both the content and the metadata change times count, so a copy or a touch also resets the
    // wait.
    QDateTime newest;
    for (const PictureSize& size : kPictureSizes) {
        for (const QFileInfo& file : QDir(PictureFolder(size)).entryInfoList(QDir::Files)) {
            for (const QDateTime& time : {file.lastModified(), file.metadataChangeTime()})
                if (!newest.isValid() || time > newest)
                    newest = time;
        }
    }
    if (!newest.isValid())
        return;
    // Negative means the newest file is still too young: at 300 ms old with settle_ms 1000,
    // wait_ms is 300 - 1000 - 100 = -800, so the sleep lasts 800 ms and the file ends 1100 ms old.
    const qint64 wait_ms = newest.msecsTo(QDateTime::currentDateTime()) - settle_ms - 100;
    if (wait_ms < 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(-wait_ms));
}

bool MakePicturesInAChild(int argc, char* argv[])
{
    const pid_t child = ::fork();
    if (child == 0) {
        // std::_Exit ends the child without running atexit handlers or static destructors of the
        // state it copied from the parent.
        QGuiApplication application(argc, argv);
        std::_Exit(EnsurePictures() ? 0 : 1);
    }
    int status = 0;
    // False if fork failed (child is -1), the wait failed, or the child did not exit normally with
    // 0.
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
}

long StatusKilobytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string name;
    long value = 0;
    std::string unit;
    // Each line reads as a name such as "VmRSS:", a number and "kB"; on a mismatch the rest of the
    // line is skipped.
    while (status >> name) {
        if (name == field + ":") {
            status >> value >> unit;
            return value;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

} // namespace tarvo::qt::bench
