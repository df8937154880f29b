#pragma once
// The program's window for the benchmarks: offscreen, on a folder of generated pictures, with a
// draw the benchmark chooses and no sound or dialog. A click is what a user's click is: the
// button pressed and released, the calculation, and the window painted again.

#include <memory>
#include <string>

#include "bench/silent_feedback.h"
#include "window/qt/main_window.h"
#include "window/qt/results_list.h"

namespace tarvo::qt::bench {

class BenchWindow {
public:
    // folder ends in its separator.
    explicit BenchWindow(const std::string& folder);

    // The picture the next click draws (1 to 6).
    void Draw(int number) { m_number = number; }
    // One click on Calculate Payment, then whatever it left for the event loop: the list's new
    // layout and the painting of the window.
    void Click();
    ResultsList& List() const;
    // Runs the event loop until nothing is pending.
    static void Settle();

private:
    int m_number = 1;
    std::unique_ptr<MainWindow> m_window;
};

// Sets QT_QPA_PLATFORM to offscreen unless the caller chose a platform.
void UseOffscreenPlatformByDefault();

} // namespace tarvo::qt::bench
