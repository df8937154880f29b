// The window on a screen of twice the density: the same layout in logical pixels, text drawn at
// the screen's own resolution rather than enlarged, and the picture decoded at the box's size in
// the screen's pixels. The whole window suite also runs at this scale
// (tests/desktop/CMakeLists.txt).

#include <gtest/gtest.h>

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QSize>
#include <QWidget>

#include "tests/qt/window_fixture.h"

namespace tarvo::qt::test {
namespace {

constexpr int kScale = 2;

// The share of the 2 x 2 blocks touched by an edge that have the edge inside them. A picture drawn
// at the lower resolution and enlarged has every edge between blocks, a share of 0; text drawn at
// the screen's resolution has its edges anywhere, a share near a half.
double EdgesInsideBlocks(const QImage& image)
{
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    const auto at = [&pixels](int x, int y) { return pixels.pixel(x, y); };
    int touched = 0;
    int inside = 0;
    for (int y = 0; y + 1 < pixels.height(); y += 2) {
        for (int x = 0; x + 1 < pixels.width(); x += 2) {
            const bool within = at(x, y) != at(x + 1, y) || at(x, y) != at(x, y + 1) ||
                                at(x, y) != at(x + 1, y + 1);
            const bool right = x + 2 < pixels.width() && (at(x + 1, y) != at(x + 2, y) ||
                                                          at(x + 1, y + 1) != at(x + 2, y + 1));
            const bool below = y + 2 < pixels.height() && (at(x, y + 1) != at(x, y + 2) ||
                                                           at(x + 1, y + 1) != at(x + 1, y + 2));
            touched += within || right || below ? 1 : 0;
            inside += within ? 1 : 0;
        }
    }
    return touched == 0 ? 0.0 : static_cast<double>(inside) / touched;
}

TEST_F(WindowTest, ScreenHasTwiceTheDensity)
{
    EXPECT_EQ(m_window->devicePixelRatio(), kScale);
    const QPixmap drawn = m_window->grab();
    EXPECT_EQ(drawn.size(), QSize(571, 477) * kScale);
    EXPECT_EQ(drawn.devicePixelRatio(), kScale);
}

TEST_F(WindowTest, LayoutKeepsItsLogicalPixels)
{
    EXPECT_EQ(m_window->size(), QSize(571, 477));
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.name);
        EXPECT_EQ(Find(placement.name).geometry(), placement.geometry);
    }
}

TEST_F(WindowTest, TextIsDrawnAtTheScreensResolution)
{
    ClickCalculate(); // a line in the list
    ASSERT_EQ(Lines().size(), 1);
    for (const char* name : {"Command1", "List1", "Text2", "Text1", "Label4", "txtSales",
                             "qt_calendar_monthbutton", "qt_calendar_calendarview"}) {
        SCOPED_TRACE(name);
        const QImage drawn = Find(name).grab().toImage();
        EXPECT_EQ(drawn.size(), Find(name).size() * kScale);
        EXPECT_GT(EdgesInsideBlocks(drawn), 0.25);
    }
}

// The check itself: text drawn at the lower resolution and enlarged is caught.
TEST_F(WindowTest, EnlargedTextIsCaught)
{
    QWidget& button = Find("Command1");
    QImage low(button.size(), QImage::Format_RGB32);
    low.setDevicePixelRatio(1);
    button.render(&low);
    const QImage enlarged =
        low.scaled(low.size() * kScale, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(EdgesInsideBlocks(enlarged), 0.0);
    EXPECT_GT(EdgesInsideBlocks(low), 0.25) << "text at its own resolution has edges anywhere";
}

TEST_F(WindowTest, PictureIsDecodedAtTheBoxSizeInScreenPixels)
{
    ClickCalculate();
    const QPixmap shown = Find<QLabel>("Image1").pixmap();
    EXPECT_EQ(shown.size(), QSize(155, 215) * kScale);
    EXPECT_EQ(shown.devicePixelRatio(), kScale);
    EXPECT_TRUE(IsNear(shown.toImage().pixelColor(150, 200), PictureColour(3)));
}

} // namespace
} // namespace tarvo::qt::test
