// What a click on Calculate Payment costs in the real window, offscreen: with photographs of 0.3
// to 24 megapixels seen for the first time and seen again unchanged; a first sight of a 24
// megapixel photograph beside the JPEG decoder's own time for that file (djpeg -scale 1/8); and
// the click with 100,000 lines in the list beside the first click. Comparisons are made in pairs
// within one run, alternating which side goes first, so that the load of a shared machine falls
// on both sides alike.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QString>

#include "bench/qt/bench_pictures.h"
#include "bench/qt/bench_window.h"
#include "window/qt/picture_loader.h"

extern char** environ;

namespace tarvo::qt::bench {
namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

std::string Folder(int size_index)
{
    return PictureFolder(kPictureSizes.at(static_cast<std::size_t>(size_index))).toStdString();
}

// How long one click takes, in milliseconds.
double ClickMilliseconds(BenchWindow& window)
{
    const Clock::time_point start = Clock::now();
    window.Click();
    return Milliseconds(Clock::now() - start);
}

// Times a against b in pairs, one pair an iteration, alternating which goes first so that the
// machine's load falls on both alike; each is given the pair's number. The time reported is a's;
// the counters give a's and b's medians under their names and the median and range of the pairs'
// ratios a / b.
void RunPairs(benchmark::State& state, const char* a_name, const std::function<double(int)>& a,
              const char* b_name, const std::function<double(int)>& b)
{
    std::vector<double> a_times;
    std::vector<double> b_times;
    std::vector<double> ratios;
    int pair = 0;
    for (auto _ : state) {
        double a_time = 0;
        double b_time = 0;
        if (pair % 2 == 0) {
            a_time = a(pair);
            b_time = b(pair);
        } else {
            b_time = b(pair);
            a_time = a(pair);
        }
        ++pair;
        state.SetIterationTime(a_time / 1000);
        a_times.push_back(a_time);
        b_times.push_back(b_time);
        ratios.push_back(a_time / b_time);
    }
    state.counters[a_name] = Median(a_times);
    state.counters[b_name] = Median(b_times);
    state.counters["ratio"] = Median(ratios);
    state.counters["ratio_min"] = *std::min_element(ratios.begin(), ratios.end());
    state.counters["ratio_max"] = *std::max_element(ratios.begin(), ratios.end());
}

// Times each click; reports the clicks' median besides Google Benchmark's mean.
class ClickTimes {
public:
    double Time(BenchWindow& window)
    {
        const double elapsed = ClickMilliseconds(window);
        m_times.push_back(elapsed);
        return elapsed;
    }
    void Report(benchmark::State& state) const
    {
        if (!m_times.empty())
            state.counters["median_ms"] = Median(m_times);
    }

private:
    std::vector<double> m_times;
};

// Every click shows a picture other than the last one, so every click decodes its file.
void BM_ClickFirstSight(benchmark::State& state)
{
    const auto size = static_cast<int>(state.range(0));
    BenchWindow window(Folder(size));
    ClickTimes times;
    int number = 0;
    for (auto _ : state) {
        window.Draw(number % 6 + 1);
        ++number;
        state.SetIterationTime(times.Time(window) / 1000);
    }
    times.Report(state);
    state.SetLabel(kPictureSizes.at(static_cast<std::size_t>(size)).name);
}
BENCHMARK(BM_ClickFirstSight)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseManualTime();

// Every click draws the picture already shown, its file unchanged.
void BM_ClickRepeat(benchmark::State& state)
{
    const auto size = static_cast<int>(state.range(0));
    BenchWindow window(Folder(size));
    window.Draw(3);
    window.Click(); // the first sight
    ClickTimes times;
    for (auto _ : state)
        state.SetIterationTime(times.Time(window) / 1000);
    times.Report(state);
    state.SetLabel(kPictureSizes.at(static_cast<std::size_t>(size)).name);
}
BENCHMARK(BM_ClickRepeat)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseManualTime();

// The JPEG decoder's time for a file at its 1/8 scale, as its own program measures it: djpeg
// from libjpeg-turbo, the library Qt's JPEG reader uses, writing to /dev/null.
double DjpegMilliseconds(const std::string& path)
{
    const char* arguments[] = {"djpeg",     "-scale",     "1/8",  "-outfile",
                               "/dev/null", path.c_str(), nullptr};
    const Clock::time_point start = Clock::now();
    pid_t child = 0;
    if (::posix_spawnp(&child, "djpeg", nullptr, nullptr, const_cast<char**>(arguments), environ) !=
        0) {
        std::fprintf(stderr, "cannot start djpeg (libjpeg-turbo-progs)\n");
        std::exit(1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    const double elapsed = Milliseconds(Clock::now() - start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "djpeg failed on %s\n", path.c_str());
        std::exit(1);
    }
    return elapsed;
}

// A click that sees a 24-megapixel photograph for the first time, against djpeg -scale 1/8 on
// the same file, in pairs. The time reported is the click's; the counters give both medians and
// the median of the pairs' ratios.
void BM_Click24MpFirstSightOverDjpeg(benchmark::State& state)
{
    const std::string folder = Folder(3);
    BenchWindow window(folder);
    // Both sides of a pair take the same one of the six pictures, a different one each pair.
    RunPairs(
        state, "click_ms",
        [&](int pair) {
            window.Draw(pair % 6 + 1);
            return ClickMilliseconds(window);
        },
        "djpeg_ms",
        [&](int pair) {
            return DjpegMilliseconds(folder + std::to_string(pair % 6 + 1) + ".jpg");
        });
}
BENCHMARK(BM_Click24MpFirstSightOverDjpeg)
    ->Iterations(60)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Adds copies of a result line until the list holds lines lines.
void FillList(ResultsList& list, int lines)
{
    const std::string line = "A loan of 90000 dollars  at 6% for 30 years =  539.6";
    while (list.LineCount() < lines)
        list.AppendLine(line);
    BenchWindow::Settle();
}

// The click that adds line N + 1 of one window against a click near the first of another (its
// second to hundred-and-first line), in pairs, both showing the 0.3-megapixel picture already
// shown, so that the list's share stands out. The time reported is that of the click at N lines.
// N = 1 is the control: it gives the ratio of two windows that differ in nothing but their order.
void BM_ClickAtLinesOverFirst(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    BenchWindow first(Folder(0));
    BenchWindow at_scale(Folder(0));
    for (BenchWindow* window : {&first, &at_scale}) {
        window->Draw(3);
        window->Click();
    }
    FillList(at_scale.List(), lines);
    RunPairs(
        state, "at_lines_ms", [&](int) { return ClickMilliseconds(at_scale); }, "first_ms",
        [&](int) { return ClickMilliseconds(first); });
}
BENCHMARK(BM_ClickAtLinesOverFirst)
    ->Arg(1)
    ->Arg(100'000)
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace
} // namespace tarvo::qt::bench

int main(int argc, char* argv[])
{
    tarvo::qt::bench::UseOffscreenPlatformByDefault();
    QApplication application(argc, argv);
    if (!tarvo::qt::bench::EnsurePictures())
        return 1;
    // The window keeps the picture it last showed only once its file has settled.
    tarvo::qt::bench::WaitUntilPicturesSettle(
        static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(
                             tarvo::PictureKeeping::kDefaultSettleTime)
                             .count()));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
