// Loads arbitrary bytes as the window loads a picture: written to a file named 3.jpg, read by
// LoadPicture for Image1's box of 155 x 215 pixels.
//
// Properties: never a crash; either a picture of exactly the box's size, or RuntimeError
// PictureUnreadable with a message that names the file. The memory bound (no single allocation
// beyond what 200 megapixels at four bytes each take) is libFuzzer's -malloc_limit_mb, set by
// fuzz/run.sh. Qt's and libjpeg's own code is not instrumented: the fuzzer finds its way by the
// loader's coverage and by mutating the seeds, and AddressSanitizer still sees every allocation.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QSize>

#include "fuzz/fuzz_checks.h"
#include "runtime/runtime_error.h"
#include "window/qt/picture_loader.h"

namespace {

const QSize kBox(155, 215);
std::string g_path;

void WriteFile(const std::uint8_t* data, std::size_t size)
{
    const int descriptor = ::open(g_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    tarvo::fuzz::Check(descriptor >= 0, "cannot write the picture file", g_path);
    while (size > 0) {
        const ssize_t written = ::write(descriptor, data, size);
        tarvo::fuzz::Check(written > 0, "cannot write the picture file", g_path);
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    ::close(descriptor);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.gui.imageio*=false");
    static QGuiApplication application(*argc, *argv);
    char folder[] = "/tmp/tarvo-picture-fuzz-XXXXXX";
    tarvo::fuzz::Check(::mkdtemp(folder) != nullptr, "cannot make a temporary folder");
    g_path = std::string(folder) + "/3.jpg";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarvo;
    WriteFile(data, size);
    try {
        const QImage picture = qt::LoadPicture(g_path, kBox);
        fuzz::Check(!picture.isNull() && picture.size() == kBox,
                    "a loaded picture does not have the box's size");
    } catch (const RuntimeError& error) {
        fuzz::Check(error.Kind() == ErrorKind::PictureUnreadable,
                    "a regular file failed with a kind other than PictureUnreadable", error.what());
        fuzz::Check(std::string(error.what()).find(g_path) != std::string::npos,
                    "the message does not name the file", error.what());
    }
    return 0;
}
