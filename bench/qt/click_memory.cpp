// Memory of the real window, offscreen, as clicks accumulate: the peak resident size after 1,000
// clicks over six 24-megapixel photographs against the same window's peak before its first
// click, and what 100,000 result lines add to the resident size.
//
//   click_memory [clicks] [lines]        defaults: 1000 100000
//
// Prints one line per figure, in kB, and tab-separated RESULT lines for scripts. The pictures
// are made first, in a child process, so that making them leaves nothing in this one.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QGuiApplication>

#include "bench/qt/bench_pictures.h"
#include "bench/qt/bench_window.h"

namespace tarvo::qt::bench {
namespace {

} // namespace
} // namespace tarvo::qt::bench

int main(int argc, char* argv[])
{
    using namespace tarvo::qt::bench;
    const int clicks = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int lines = argc > 2 ? std::atoi(argv[2]) : 100'000;
    UseOffscreenPlatformByDefault();
    if (!MakePicturesInAChild(argc, argv))
        return 1;

    QApplication application(argc, argv);
    BenchWindow window(PictureFolder(kPictureSizes.back()).toStdString());
    const long bare_peak = StatusKilobytes("VmHWM");

    // Pictures drawn at random, as the rotation draws them: repeats included.
    std::mt19937 random(20030603);
    std::uniform_int_distribution<int> number(1, 6);
    for (int click = 0; click < clicks; ++click) {
        window.Draw(number(random));
        window.Click();
    }
    const long clicked_peak = StatusKilobytes("VmHWM");
    std::printf("peak before the first click   %8ld kB\n", bare_peak);
    std::printf("peak after %6d clicks        %8ld kB  (+%ld kB)\n", clicks, clicked_peak,
                clicked_peak - bare_peak);

    // The lines as AppendLine adds them, one at a time, the list laid out as it goes. Resident
    // size may grow by less than the lines take where they reuse memory freed by the clicks, so
    // the heap in use is counted too.
    tarvo::qt::ResultsList& list = window.List();
    const long resident_before = StatusKilobytes("VmRSS");
    const std::size_t heap_before = mallinfo2().uordblks;
    char line[96];
    for (int added = 0; added < lines; ++added) {
        const int length =
            std::snprintf(line, sizeof line, "A loan of %d dollars  at 6%% for 30 years =  %.2f",
                          90000 + added, 539.6 + added * 0.01);
        list.AppendLine(std::string_view(line, static_cast<std::size_t>(length)));
        if (added % 1000 == 0)
            BenchWindow::Settle();
    }
    BenchWindow::Settle();
    const long resident_after = StatusKilobytes("VmRSS");
    const std::size_t heap_after = mallinfo2().uordblks;
    std::printf("resident before %6d lines    %8ld kB\n", lines, resident_before);
    std::printf("resident after  %6d lines    %8ld kB  (+%ld kB, %.0f bytes a line)\n", lines,
                resident_after, resident_after - resident_before,
                lines > 0 ? static_cast<double>(resident_after - resident_before) * 1024.0 / lines
                          : 0.0);
    std::printf("heap in use     +%ld kB for %d lines (%.0f bytes a line)\n",
                static_cast<long>((heap_after - heap_before) / 1024), lines,
                lines > 0 ? static_cast<double>(heap_after - heap_before) / lines : 0.0);

    std::printf("RESULT\tclicks\t%d\tbare_peak_kb\t%ld\tclicked_peak_kb\t%ld\tgrowth_kb\t%ld\n",
                clicks, bare_peak, clicked_peak, clicked_peak - bare_peak);
    std::printf(
        "RESULT\tlines\t%d\tresident_before_kb\t%ld\tresident_after_kb\t%ld\tgrowth_kb\t%ld\n",
        lines, resident_before, resident_after, resident_after - resident_before);
    return 0;
}
