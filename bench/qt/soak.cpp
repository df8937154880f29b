// A soak of the real window, offscreen: many clicks on Calculate Payment, a good click and a
// failing one in turn, on a folder of six pictures of which one is missing and one corrupt. After
// the run List1 must hold the good clicks' lines, in order, and nothing else; every failing click
// must have made exactly one report of its kind and no alert, every good click one alert and no
// report. Then failing clicks alone, which add no line, show whether a failure leaves anything
// behind. Memory (resident size, its peak, and the heap in use) is read before the first click,
// after 1,000 clicks, at the end of the run and after the failing clicks alone.
//
//   soak [clicks] [failing clicks after]        defaults: 100000 20000
//
// Exits 1, saying why, at the first click that does not do what it must, or if the list is wrong.
// Prints the figures in kB and bytes, and a tab-separated RESULT line for scripts.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QtGlobal>

#include "bench/qt/bench_pictures.h"
#include "bench/qt/bench_window.h"
#include "pictures/picture_rotation.h"
#include "runtime/runtime_error.h"
#include "window/qt/main_window.h"
#include "window/qt/picture_loader.h"

namespace tarvo::qt::bench {
namespace {

// Counts alerts and reports and keeps the last report's kind, nothing more, so that what it
// records cannot grow with the clicks.
class CountingFeedback final : public UserFeedback {
public:
    void Alert() override { ++alerts; }
    void Report(const FailureReport& report) override
    {
        ++reports;
        last_kind = report.kind;
    }

    long alerts = 0;
    long reports = 0;
    ErrorKind last_kind = ErrorKind::NotANumber;
};

// One click: the four fields, the picture the draw picks, and the line it must add (the C
// locale's), or, where line is null, the kind of failure it must report.
struct SoakClick {
    const char* name;
    QString sales, down, rate, years;
    int picture;
    const char* line;
    ErrorKind kind;
};

// Good and failing in turn. Pictures 1 to 4 are whole, 5 is missing and 6 is corrupt; a good click
// that draws the picture already shown keeps it, the others decode theirs. The lines are the
// worked payments: 90000 at 0.5% a month over 360 months is 539.595..., 600 at 1% over 12 is
// 53.309..., 300 at 0.5% over 6 is 50.878..., 600 at 0% over 60 is 10.
std::vector<SoakClick> Cycle()
{
    constexpr auto kNone = ErrorKind::NotANumber;   // a good click reports nothing
    const QString digits(10'000, QLatin1Char('9')); // 10 kB: 1e10000, beyond the double range
    return {
        {"window defaults", "100000", "10000", "6", "30", 1,
         "A loan of 90000 dollars  at 6% for 30 years =  539.6", kNone},
        {"empty rate", "100000", "10000", "", "30", 2, nullptr, ErrorKind::NotANumber},
        {"one year at 12%", "900", "300", "12", "1", 2,
         "A loan of 600 dollars  at 12% for 1 years =  53.31", kNone},
        {"years 0", "100000", "10000", "6", "0", 3, nullptr, ErrorKind::DivisionByZero},
        {"zero rate, picture kept", "700", "100", "0", "5", 3,
         "A loan of 600 dollars  at 0% for 5 years =  10", kNone},
        {"sale price abc", "abc", "10000", "6", "30", 4, nullptr, ErrorKind::NotANumber},
        {"down above price", "300", "900", "12", "1", 4,
         "A loan of -600 dollars  at 12% for 1 years = -53.31", kNone},
        {"picture missing", "100000", "10000", "6", "30", 5, nullptr, ErrorKind::PictureMissing},
        {"half a year", "500", "200", "6", "0.5", 1,
         "A loan of 300 dollars  at 6% for 0.5 years =  50.88", kNone},
        {"picture corrupt", "100000", "10000", "6", "30", 6, nullptr, ErrorKind::PictureUnreadable},
        {"window defaults, picture kept", "100000", "10000", "6", "30", 1,
         "A loan of 90000 dollars  at 6% for 30 years =  539.6", kNone},
        {"10 kB of digits", digits, "10000", "6", "30", 1, nullptr, ErrorKind::Overflow},
    };
}

const char* KindName(ErrorKind kind)
{
    switch (kind) {
    case ErrorKind::NotANumber:
        return "NotANumber";
    case ErrorKind::Overflow:
        return "Overflow";
    case ErrorKind::DivisionByZero:
        return "DivisionByZero";
    case ErrorKind::InvalidOperation:
        return "InvalidOperation";
    case ErrorKind::PictureMissing:
        return "PictureMissing";
    case ErrorKind::PictureUnreadable:
        return "PictureUnreadable";
    case ErrorKind::LocaleUnavailable:
        return "LocaleUnavailable";
    }
    return "?";
}

// Bytes the allocator has handed out and not had back (glibc): unlike the resident size, it grows
// by every byte kept, even where a kept block reuses memory that was freed earlier.
long HeapInUseKilobytes()
{
    const struct mallinfo2 heap = ::mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
}

struct Memory {
    long resident = StatusKilobytes("VmRSS");
    long peak = StatusKilobytes("VmHWM");
    long heap = HeapInUseKilobytes();
};

// Fills folder with 1.jpg to 4.jpg (the 0.3-megapixel photographs), no 5.jpg and a 6.jpg that
// is no picture, then waits until the window may keep what it shows.
bool MakeSoakFolder(const QString& folder)
{
    const QString source = PictureFolder(kPictureSizes.front());
    for (int number = 1; number <= 4; ++number) {
        const QString name = QString::number(number) + QStringLiteral(".jpg");
        if (!QFile::copy(source + name, folder + name))
            return false;
    }
    QFile corrupt(folder + QStringLiteral("6.jpg"));
    const QByteArray bytes("\xFF\xD8\xFF\xE0 this is no picture", 24);
    if (!corrupt.open(QIODevice::WriteOnly) || corrupt.write(bytes) != bytes.size())
        return false;
    corrupt.close();
    std::this_thread::sleep_for(PictureKeeping::kDefaultSettleTime +
                                std::chrono::milliseconds(100));
    return true;
}

class SoakWindow {
public:
    explicit SoakWindow(const QString& folder)
        : m_feedback(std::make_shared<CountingFeedback>()),
          m_window(PictureRotation(folder.toStdString(),
                                   [this] {
                                       // The middle of the picture's share of [0, 1).
                                       return (static_cast<float>(m_picture) - 0.5f) /
                                              static_cast<float>(PictureCount);
                                   }),
                   m_feedback)
    {
        m_window.show();
        if (!QTest::qWaitForWindowExposed(&m_window)) {
            std::fprintf(stderr, "the window was never shown\n");
            std::exit(1);
        }
        BenchWindow::Settle();
    }

    void Fill(const SoakClick& click)
    {
        Field("txtSales").setText(click.sales);
        Field("txtDown").setText(click.down);
        Field("txtRate").setText(click.rate);
        Field("txtYears").setText(click.years);
    }

    // Fills the fields, clicks, and lets the window paint. Returns false, saying why, if the
    // click did not alert, report and add a line as it must.
    bool Click(const SoakClick& click, long number)
    {
        Fill(click);
        m_picture = click.picture;
        const long alerts = m_feedback->alerts;
        const long reports = m_feedback->reports;
        const int lines = List().LineCount();
        QTest::mouseClick(m_window.findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
        BenchWindow::Settle();
        const bool good = click.line != nullptr;
        const long new_alerts = m_feedback->alerts - alerts;
        const long new_reports = m_feedback->reports - reports;
        const int new_lines = List().LineCount() - lines;
        if (new_alerts == (good ? 1 : 0) && new_reports == (good ? 0 : 1) &&
            new_lines == (good ? 1 : 0) && (good || m_feedback->last_kind == click.kind))
            return true;
        std::fprintf(stderr,
                     "click %ld (%s): %ld alerts, %ld reports (the last %s, wanted %s), %d "
                     "lines added\n",
                     number, click.name, new_alerts, new_reports, KindName(m_feedback->last_kind),
                     good ? "none" : KindName(click.kind), new_lines);
        return false;
    }

    ResultsList& List() { return *m_window.findChild<ResultsList*>(QStringLiteral("List1")); }

private:
    QLineEdit& Field(const char* name)
    {
        return *m_window.findChild<QLineEdit*>(QString::fromLatin1(name));
    }

    int m_picture = 1;
    std::shared_ptr<CountingFeedback> m_feedback;
    MainWindow m_window;
};

// Whether the list holds exactly the good clicks' lines, in order. The good clicks go through
// the cycle's good lines in turn, so line k (from 0) is good_lines[k % good_lines.size()].
bool ListHoldsTheGoodLines(const ResultsList& list, const std::vector<QString>& good_lines,
                           long good_clicks)
{
    if (list.LineCount() != good_clicks) {
        std::fprintf(stderr, "List1 holds %d lines after %ld good clicks\n", list.LineCount(),
                     good_clicks);
        return false;
    }
    for (int row = 0; row < list.LineCount(); ++row) {
        const QString& expected = good_lines[static_cast<std::size_t>(row) % good_lines.size()];
        if (list.Line(row) != expected) {
            std::fprintf(stderr, "List1 line %d is \"%s\", not \"%s\"\n", row + 1,
                         qPrintable(list.Line(row)), qPrintable(expected));
            return false;
        }
    }
    return true;
}

double BytesEach(long kilobytes, long count)
{
    return count > 0 ? static_cast<double>(kilobytes) * 1024 / static_cast<double>(count) : 0.0;
}

void PrintMemory(const char* when, const Memory& memory, const Memory& start)
{
    std::printf("%-24s VmRSS %6ld kB (%+6ld)  VmHWM %6ld kB (%+6ld)  heap in use %6ld kB (%+6ld)\n",
                when, memory.resident, memory.resident - start.resident, memory.peak,
                memory.peak - start.peak, memory.heap, memory.heap - start.heap);
}

} // namespace
} // namespace tarvo::qt::bench

int main(int argc, char* argv[])
{
    using namespace tarvo::qt::bench;
    using Clock = std::chrono::steady_clock;
    const long clicks = argc > 1 ? std::atol(argv[1]) : 100'000;
    const long failing_after = argc > 2 ? std::atol(argv[2]) : 20'000;
    UseOffscreenPlatformByDefault();
    qputenv("LC_ALL", "C"); // the expected lines are the C locale's
    if (!MakePicturesInAChild(argc, argv))
        return 1;

    QApplication application(argc, argv);
    // Qt's JPEG reader warns on every decode of the corrupt picture; the report is what counts.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio.jpeg.warning=false"));
    QTemporaryDir folder;
    if (!folder.isValid() || !MakeSoakFolder(folder.path() + QLatin1Char('/'))) {
        std::fprintf(stderr, "cannot make the soak's picture folder\n");
        return 1;
    }
    const std::vector<SoakClick> cycle = Cycle();
    std::vector<QString> good_lines;
    std::vector<const SoakClick*> failing;
    for (const SoakClick& click : cycle) {
        if (click.line != nullptr)
            good_lines.push_back(QString::fromUtf8(click.line));
        else
            failing.push_back(&click);
    }

    SoakWindow window(folder.path() + QLatin1Char('/'));
    // Memory is read with the same texts in the fields each time: a field of 10 kB alone holds
    // some hundreds of kB of text layout.
    const auto measure = [&] {
        window.Fill(cycle.front());
        BenchWindow::Settle();
        return Memory();
    };
    const Memory start = measure();
    // The first clicks bring in what every later click reuses (fonts, the decoder, the allocator's
    // pools); growth after them is what the clicks keep.
    const long checkpoint = std::min(clicks, 1000L);
    Memory at_checkpoint = start;
    int lines_at_checkpoint = 0;
    long good_clicks = 0;
    const Clock::time_point began = Clock::now();
    for (long number = 0; number < clicks; ++number) {
        const SoakClick& click = cycle[static_cast<std::size_t>(number) % cycle.size()];
        if (!window.Click(click, number + 1))
            return 1;
        if (click.line != nullptr)
            ++good_clicks;
        if (number + 1 == checkpoint) {
            at_checkpoint = measure();
            lines_at_checkpoint = window.List().LineCount();
        }
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    const Memory end = measure();
    if (!ListHoldsTheGoodLines(window.List(), good_lines, good_clicks))
        return 1;

    // Failing clicks alone: the list cannot grow, so whatever memory is kept now is theirs.
    for (long number = 0; number < failing_after; ++number) {
        if (!window.Click(*failing[static_cast<std::size_t>(number) % failing.size()],
                          clicks + number + 1))
            return 1;
    }
    const Memory after_failing = measure();

    const int lines = window.List().LineCount();
    std::printf("%ld clicks (%ld good, %ld failing) in %.0f s, %.2f ms a click; List1 holds "
                "the %d good lines in order, one report per failing click\n",
                clicks, good_clicks, clicks - good_clicks, seconds,
                clicks > 0 ? seconds * 1000 / static_cast<double>(clicks) : 0.0, lines);
    PrintMemory("before the first click", start, start);
    PrintMemory(("after " + std::to_string(checkpoint) + " clicks").c_str(), at_checkpoint, start);
    PrintMemory("after the run", end, start);
    const int kept = lines - lines_at_checkpoint;
    std::printf("from click %ld to the end, a kept line: %.0f bytes of VmRSS, %.0f of heap\n",
                checkpoint, BytesEach(end.resident - at_checkpoint.resident, kept),
                BytesEach(end.heap - at_checkpoint.heap, kept));
    std::printf("then %ld failing clicks alone: VmRSS %+ld kB, heap in use %+ld kB (%.1f bytes "
                "a click)\n",
                failing_after, after_failing.resident - end.resident, after_failing.heap - end.heap,
                BytesEach(after_failing.heap - end.heap, failing_after));
    std::printf("RESULT\tclicks\t%ld\tlines\t%d\tseconds\t%.1f\tstart_rss_kb\t%ld"
                "\tcheckpoint_rss_kb\t%ld\tend_rss_kb\t%ld\tend_hwm_kb\t%ld\tstart_heap_kb\t%ld"
                "\tcheckpoint_heap_kb\t%ld\tend_heap_kb\t%ld\tfailing_after\t%ld"
                "\tfailing_rss_growth_kb\t%ld\tfailing_heap_growth_kb\t%ld\n",
                clicks, lines, seconds, start.resident, at_checkpoint.resident, end.resident,
                end.peak, start.heap, at_checkpoint.heap, end.heap, failing_after,
                after_failing.resident - end.resident, after_failing.heap - end.heap);
    return 0;
}
