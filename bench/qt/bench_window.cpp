/*
 * Drives the real MainWindow for the benchmarks: it shows the window over a picture folder, with a
 * draw that returns the middle of the chosen picture's sixth, waits for it to be exposed, then
 * clicks Command1 and drains the event loop after each click.
 */
#include "bench/qt/bench_window.h"

#include <cstdio>
#include <cstdlib>

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QtGlobal>

#include "pictures/picture_rotation.h"

namespace tarvo::qt::bench {

BenchWindow::BenchWindow(const std::string& folder)
{
    // The middle of the drawn number's sixth of [0, 1).
    UniformDraw draw = [this] { return (static_cast<float>(m_number) - 0.5f) / 6.0f; };
    // The draw reads m_number when a click runs, so Draw before Click picks the picture; 3 gives
    // 2.5 / 6, about 0.417, inside [2/6, 3/6).
    m_window = std::make_unique<MainWindow>(PictureRotation(folder, draw),
                                            std::make_shared<tarvo::bench::SilentFeedback>());
    m_window->show();
    if (!QTest::qWaitForWindowExposed(m_window.get())) {
        std::fprintf(stderr, "the window was never shown\n");
        std::exit(1);
    }
    Settle();
}

void BenchWindow::Click()
{
    QTest::mouseClick(m_window->findChild<QPushButton*>(QStringLiteral("Command1")),
                      Qt::LeftButton);
    Settle();
}

ResultsList& BenchWindow::List() const
{
    return *m_window->findChild<ResultsList*>(QStringLiteral("List1"));
}

void BenchWindow::Settle()
{
    // Events posted while processing are sent by the second call, so a click's relayout and
    // repaint finish before timing stops.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

void UseOffscreenPlatformByDefault()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

} // namespace tarvo::qt::bench
