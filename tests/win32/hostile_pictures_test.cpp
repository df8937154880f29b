// Picture files in the place of picture 3, clicked one after another in one Windows window: the
// table every window answers alike.

#include <windows.h>

#include <psapi.h>

#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "test_pictures.h"
#include "tests/support/picture_files.h"
#include "win32_fixture.h"
#include "window/win32/text.h"

namespace tarvo::test {
namespace {

const std::string kDefaultLine = "A loan of 90000 dollars  at 6% for 30 years =  539.6";

std::size_t PeakMemory()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

// Puts what the case places at path, where nothing is. FIFOs and links are made from the Unix side,
// under Wine only: no Windows call makes them.
void Place(const PictureFileCase& c, const std::string& path)
{
    switch (c.placed) {
    case Placed::File:
        WriteBytes(path, c.bytes);
        break;
    case Placed::Nothing:
        break;
    case Placed::Directory:
        CreateDirectoryW(win32::Wide(path).c_str(), nullptr);
        break;
    case Placed::Fifo:
        RunUnixCommand("mkfifo " + Quoted(UnixPath(path)));
        break;
    case Placed::DanglingLink:
        RunUnixCommand("ln -s " + Quoted(UnixPath(path + ".gone")) + " " + Quoted(UnixPath(path)));
        break;
    case Placed::LinkLoop:
        RunUnixCommand("ln -s " + Quoted(UnixPath(path + ".loop")) + " " + Quoted(UnixPath(path)) +
                       " && ln -sf " + Quoted(UnixPath(path)) + " " +
                       Quoted(UnixPath(path + ".loop")));
        break;
    }
}

// Picture files in the place of picture 3, clicked one after another in one window, through
// WIC: the table both windows answer alike (tests/support/picture_files.h). Each click either
// shows a picture stretched to the box or fails at the picture step with exactly the table's
// report; a failure keeps the previous picture, the list holds exactly the lines of the clicks
// that showed their picture, and the window goes on.
TEST_F(Win32WindowTest, PictureFilesShowOrFailAsInEveryWindowAndNothingIsLost)
{
    MakeWindow();
    const std::string path = m_folder.File("3.jpg");
    std::vector<std::string> lines;
    std::size_t reports = 0;
    const std::size_t memory_before = PeakMemory();
    for (const PictureFileCase& c : PictureFileCases(SourceFile)) {
        SCOPED_TRACE(c.name);
        const bool unix_only = c.placed == Placed::Fifo || c.placed == Placed::DanglingLink ||
                               c.placed == Placed::LinkLoop;
        if (unix_only && !UnderWine())
            continue;
        RemoveAnything(path);
        RemoveAnything(path + ".loop");
        Place(c, path);
        const HBITMAP before = ShownPicture();

        Click();

        if (c.refusal) {
            ASSERT_EQ(m_feedback->reports.size(), ++reports) << "a failure must be reported once";
            EXPECT_EQ(m_feedback->reports.back().kind, c.kind);
            EXPECT_EQ(m_feedback->reports.back().text,
                      PictureReport(path, m_folder.Path(), *c.refusal));
            EXPECT_EQ(ShownPicture(), before) << "the previous picture must stay";
        } else {
            ASSERT_EQ(m_feedback->reports.size(), reports)
                << "refused: " << m_feedback->reports.back().text;
            lines.push_back(kDefaultLine);
            const HBITMAP shown = ShownPicture();
            EXPECT_NE(shown, before);
            EXPECT_EQ(SizeOf(shown).cx, 155);
            EXPECT_EQ(SizeOf(shown).cy, 215);
            for (const Probe& probe : c.probes) {
                const COLORREF colour = PixelOf(shown, probe.x, probe.y);
                EXPECT_TRUE(
                    IsNear(colour, RGB(probe.colour.red, probe.colour.green, probe.colour.blue)))
                    << "at (" << probe.x << ", " << probe.y << "): " << ColourName(colour);
            }
        }
        EXPECT_EQ(Lines(), lines);
        EXPECT_EQ(m_feedback->alerts, static_cast<int>(lines.size()));
    }
    RemoveAnything(path);
    RemoveAnything(path + ".loop");
    // Nothing was decoded at a size its header claimed (65500 x 65500 takes 12 GB at 24 bits).
    EXPECT_LT(PeakMemory() - memory_before, std::size_t{200} << 20);
}

} // namespace
} // namespace tarvo::test
