// The window as it opens: every control where the form puts it, with its texts, fonts, colours
// and picture, and the calendar on 3 June 2003.

#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include <QAbstractItemModel>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QBrush>
#include <QCalendarWidget>
#include <QFont>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>

#include "tests/support/shared_looks.h"
#include "window_fixture.h"

namespace tarvo::qt::test {
namespace {

TEST_F(WindowTest, WindowHasItsCaptionAndClientArea)
{
    EXPECT_EQ(m_window->objectName(), "TARVO");
    EXPECT_EQ(m_window->windowTitle(), "TARVO");
    EXPECT_EQ(m_window->size(), QSize(571, 477));
}

TEST_F(WindowTest, ControlsStandWhereTheFormPutsThem)
{
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.name);
        EXPECT_EQ(Find(placement.name).geometry(), placement.geometry);
        EXPECT_TRUE(Find(placement.name).isVisible());
    }
}

TEST_F(WindowTest, ResizingMovesNothing)
{
    for (const QSize size : {QSize(900, 700), QSize(200, 150), QSize(571, 477)}) {
        SCOPED_TRACE(size.width());
        m_window->resize(size);
        QCoreApplication::processEvents();
        for (const Placement& placement : kPlacements) {
            SCOPED_TRACE(placement.name);
            EXPECT_EQ(Find(placement.name).geometry(), placement.geometry);
        }
    }
}

TEST_F(WindowTest, TextsStartAsTheFormHoldsThem)
{
    struct TextCase {
        const char* name;
        QString text;
    };
    // clang-format off
    const TextCase kTexts[] = {
        {"Label1", "Sale Price"},
        {"Label4", "Down Payment:"},
        {"Label2", "Interest Rate:"},
        {"Label3", "Years:"},
        {"txtSales", "100000"},
        {"txtDown", "10000"},
        {"txtRate", "6"},
        {"txtYears", "30"},
        {"Command1", "Calculate Payment"},
        // The stored CR LF is a line break: two paragraphs, the trailing space and the two
        // spaces before the postal code kept.
        {"Text2", "Quennholt Realtors \nVelmora, QV  40471"},
        {"Text1", "Idra T. Vellane GRI 555-013-2786"},
    };
    // clang-format on
    for (const TextCase& c : kTexts) {
        SCOPED_TRACE(c.name);
        QWidget& control = Find(c.name);
        if (auto* label = qobject_cast<QLabel*>(&control))
            EXPECT_EQ(label->text(), c.text);
        else if (auto* edit = qobject_cast<QLineEdit*>(&control))
            EXPECT_EQ(edit->text(), c.text);
        else if (auto* button = qobject_cast<QPushButton*>(&control))
            EXPECT_EQ(button->text(), c.text);
        else if (auto* box = qobject_cast<QTextEdit*>(&control))
            EXPECT_EQ(box->toPlainText(), c.text);
        else
            ADD_FAILURE() << "not a text control";
    }
    EXPECT_EQ(Find<ResultsList>("List1").LineCount(), 0);
}

// QLineEdit cuts texts at 32767 characters unless told otherwise; these boxes take any length.
TEST_F(WindowTest, FieldsTakeTextsOfAnyLength)
{
    const QString long_text(100'000, QLatin1Char('9'));
    for (const char* name : {"txtSales", "txtDown", "txtRate", "txtYears"}) {
        SCOPED_TRACE(name);
        auto& field = Find<QLineEdit>(name);
        field.setText(long_text);
        EXPECT_EQ(field.text().size(), long_text.size());
    }
}

TEST_F(WindowTest, FontsAreTheStoredOnes)
{
    struct FontCase {
        const char* name;
        const char* family;
        double point_size;
        bool bold;
    };
    // Controls without a font of their own take the window's, Arial 8 pt.
    // clang-format off
    const FontCase kFonts[] = {
        //  control      family            points  bold
        {"Command1", "MS Sans Serif", 9.75, true},
        {"List1", "Tahoma", 8.25, true},
        {"Text2", "Arial", 15, true},
        {"Text1", "Courier", 9.75, true},
        {"Calendar1", "Arial", 8.25, false},
        {"Label1", "Arial", 8, false},
        {"txtSales", "Arial", 8, false},
    };
    // clang-format on
    for (const FontCase& c : kFonts) {
        SCOPED_TRACE(c.name);
        QWidget& control = Find(c.name);
        control.ensurePolished();
        EXPECT_EQ(control.font().family(), c.family);
        EXPECT_DOUBLE_EQ(control.font().pointSizeF(), c.point_size);
        EXPECT_EQ(control.font().bold(), c.bold);
    }
}

TEST_F(WindowTest, TextColoursAreTheStoredOnes)
{
    struct ColourCase {
        const char* name;
        QPalette::ColorRole role;
        QColor colour;
    };
    // clang-format off
    const ColourCase kColours[] = {
        {"Text1", QPalette::Base, QColor(0, 0, 255)},
        {"Text1", QPalette::Text, QColor(255, 255, 192)},
        {"List1", QPalette::Text, QColor(0, 0, 192)},
        {"Command1", QPalette::Button, QColor(0, 192, 192)},
    };
    // clang-format on
    for (const ColourCase& c : kColours) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Find(c.name).palette().color(c.role), c.colour);
    }
}

// The face must be (0, 192, 192) whatever style draws the button, including styles that draw
// native buttons and would ignore a palette colour.
TEST_F(WindowTest, ButtonFaceIsTheStoredColourOnEveryStyle)
{
    auto& button = Find<QPushButton>("Command1");
    const QStringList styles = QStyleFactory::keys();
    ASSERT_FALSE(styles.isEmpty());
    for (const QString& key : styles) {
        SCOPED_TRACE(key.toStdString());
        std::unique_ptr<QStyle> style(QStyleFactory::create(key));
        ASSERT_NE(style, nullptr);
        button.setStyle(style.get());
        const QImage face = button.grab().toImage();
        // Inside the border, clear of the caption: the corners and the ends of the middle row.
        for (const QPoint point : {QPoint(5, 5), QPoint(5, 27), QPoint(147, 16), QPoint(4, 16)}) {
            SCOPED_TRACE(point.x() * 100 + point.y());
            EXPECT_EQ(face.pixelColor(point), QColor(0, 192, 192));
        }
        button.setStyle(nullptr);
    }
}

// The gaps left and right of every line of the box's text, in pixels.
std::vector<std::pair<double, double>> LineGaps(QTextEdit& box)
{
    std::vector<std::pair<double, double>> gaps;
    for (QTextBlock block = box.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout& layout = *block.layout();
        for (int index = 0; index < layout.lineCount(); ++index) {
            const QTextLine line = layout.lineAt(index);
            const QRectF text = line.naturalTextRect();
            gaps.emplace_back(text.left() - line.x(), line.x() + line.width() - text.right());
        }
    }
    return gaps;
}

void ExpectCentred(QTextEdit& box, std::size_t line_count)
{
    const auto gaps = LineGaps(box);
    EXPECT_EQ(gaps.size(), line_count);
    for (const auto& [left, right] : gaps) {
        EXPECT_GT(left, 1.0);
        EXPECT_NEAR(left, right, 1.0);
    }
}

TEST_F(WindowTest, TextBoxesCentreAndWrapTheirLines)
{
    {
        SCOPED_TRACE("Text2: two stored lines");
        ExpectCentred(Find<QTextEdit>("Text2"), 2);
    }
    auto& text1 = Find<QTextEdit>("Text1");
    {
        SCOPED_TRACE("Text1: one stored line, wrapped in two");
        ExpectCentred(text1, 2);
    }
    {
        SCOPED_TRACE("Text1: a line the user types is centred too");
        text1.setFocus();
        text1.moveCursor(QTextCursor::End);
        QTest::keyClick(&text1, Qt::Key_Return);
        QTest::keyClicks(&text1, "Realtor");
        EXPECT_EQ(text1.toPlainText(), "Idra T. Vellane GRI 555-013-2786\nRealtor");
        ExpectCentred(text1, 3);
    }
}

// Text1 breaks its line where the Windows program breaks it (tests/support/shared_looks.h): the
// stand-in for Courier is a pixel narrower a character than Windows' bold Courier, and without
// that pixel "GRI" would still fit on the first line.
TEST_F(WindowTest, Text1WrapsAsInTheWindowsProgram)
{
    auto& text1 = Find<QTextEdit>("Text1");
    const QTextBlock block = text1.document()->begin();
    const QTextLayout& layout = *block.layout();
    std::vector<std::string> lines;
    for (int index = 0; index < layout.lineCount(); ++index) {
        const QTextLine line = layout.lineAt(index);
        lines.push_back(block.text().mid(line.textStart(), line.textLength()).toStdString());
    }
    EXPECT_EQ(lines, std::vector<std::string>(std::begin(tarvo::test::kText1Lines),
                                              std::end(tarvo::test::kText1Lines)));
}

TEST_F(WindowTest, PictureStartsAsTheStoredHouse)
{
    auto& box = Find<QLabel>("Image1");
    EXPECT_TRUE(box.hasScaledContents());
    const QImage stored(QStringLiteral(":/tarvo/house.jpg"));
    ASSERT_EQ(stored.size(), QSize(155, 215));
    EXPECT_EQ(ShownPicture().convertToFormat(stored.format()), stored);
}

// The calendar's internals, by the object names QCalendarWidget gives them.
QTableView& CalendarView(QCalendarWidget& calendar)
{
    auto* view = calendar.findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    if (view == nullptr)
        throw std::logic_error("no calendar view");
    return *view;
}

TEST_F(WindowTest, CalendarShowsJuneThe3rd2003)
{
    auto& calendar = Find<QCalendarWidget>("Calendar1");
    EXPECT_EQ(calendar.selectedDate(), QDate(2003, 6, 3));
    EXPECT_EQ(calendar.yearShown(), 2003);
    EXPECT_EQ(calendar.monthShown(), 6);
}

TEST_F(WindowTest, CalendarFitsItsBoxWithoutClippingADay)
{
    auto& calendar = Find<QCalendarWidget>("Calendar1");
    QTableView& view = CalendarView(calendar);
    const QRect box = calendar.rect();
    EXPECT_TRUE(box.contains(view.geometry())) << "the days' table leaves the calendar";
    const QSize room = view.viewport()->size();
    const int rows = view.model()->rowCount();
    const int columns = view.model()->columnCount();
    EXPECT_EQ(rows, 7);    // the day names and six weeks
    EXPECT_EQ(columns, 7); // no week numbers
    EXPECT_LE(view.rowViewportPosition(rows - 1) + view.rowHeight(rows - 1), room.height());
    EXPECT_LE(view.columnViewportPosition(columns - 1) + view.columnWidth(columns - 1),
              room.width());
    for (int row = 0; row < rows; ++row)
        EXPECT_GE(view.rowHeight(row), view.fontMetrics().height()) << "row " << row;
    for (const char* name : {"qt_calendar_monthbutton", "qt_calendar_yearbutton"}) {
        SCOPED_TRACE(name);
        auto* button = calendar.findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(box.contains(button->mapTo(&calendar, button->rect().topLeft())));
        EXPECT_TRUE(box.contains(button->mapTo(&calendar, button->rect().bottomRight())));
        EXPECT_GE(button->height(), button->fontMetrics().height());
    }
}

QColor ColourOf(const QVariant& value)
{
    return value.canConvert<QColor>() ? value.value<QColor>() : value.value<QBrush>().color();
}

// Title 12 pt bold Arial in (0, 0, 160); day names 8.25 pt bold Arial in (0, 0, 160); dates
// 8.25 pt Arial in black, the neighbouring months' in the button-shadow colour; all on the
// button-face colour, weekends included.
TEST_F(WindowTest, CalendarUsesTheStoredFontsAndColours)
{
    auto& calendar = Find<QCalendarWidget>("Calendar1");
    calendar.ensurePolished();
    // As drawn, eight bits a channel: Qt's own palette derives its shades with more.
    const QColor face = QColor(calendar.palette().color(QPalette::Button).rgb());
    const QColor shadow = QColor(calendar.palette().color(QPalette::Dark).rgb());
    for (const char* name : {"qt_calendar_monthbutton", "qt_calendar_yearbutton"}) {
        SCOPED_TRACE(name);
        auto* title = calendar.findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->font().family(), "Arial");
        EXPECT_DOUBLE_EQ(title->font().pointSizeF(), 12);
        EXPECT_TRUE(title->font().bold());
        const QImage drawn = title->grab().toImage();
        int title_pixels = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x)
                title_pixels += drawn.pixelColor(x, y) == QColor(0, 0, 160) ? 1 : 0;
        EXPECT_GT(title_pixels, 20) << "the title is drawn in (0, 0, 160)";
    }
    QTableView& view = CalendarView(calendar);
    const QAbstractItemModel& days = *view.model();
    for (int column = 0; column < days.columnCount(); ++column) {
        SCOPED_TRACE(column);
        const QModelIndex name = days.index(0, column);
        const QFont name_font = days.data(name, Qt::FontRole).value<QFont>();
        EXPECT_EQ(name_font.family(), "Arial");
        EXPECT_DOUBLE_EQ(name_font.pointSizeF(), 8.25);
        EXPECT_TRUE(name_font.bold());
        EXPECT_EQ(ColourOf(days.data(name, Qt::ForegroundRole)), QColor(0, 0, 160));
        EXPECT_EQ(ColourOf(days.data(name, Qt::BackgroundRole)), face);
        for (int row = 1; row < days.rowCount(); ++row) {
            SCOPED_TRACE(row);
            const QModelIndex date = days.index(row, column);
            const int day = days.data(date, Qt::DisplayRole).toInt();
            // June 2003 begins on a Sunday, so the first row may hold the end of May, and the
            // last rows hold the start of July.
            const bool neighbour = (row == 1 && day > 7) || (row >= 5 && day < 15);
            const QFont date_font = days.data(date, Qt::FontRole).value<QFont>();
            EXPECT_EQ(date_font.family(), "Arial");
            EXPECT_DOUBLE_EQ(date_font.pointSizeF(), 8.25);
            EXPECT_FALSE(date_font.bold());
            EXPECT_EQ(ColourOf(days.data(date, Qt::ForegroundRole)),
                      neighbour ? shadow : QColor(Qt::black));
            EXPECT_EQ(ColourOf(days.data(date, Qt::BackgroundRole)), face);
        }
    }
}

TEST_F(WindowTest, FieldsAreNamedByTheirCaptionsForScreenReaders)
{
    struct NameCase {
        const char* field;
        QString name;
    };
    // clang-format off
    const NameCase kNames[] = {
        {"txtSales", "Sale Price"},
        {"txtDown", "Down Payment:"},
        {"txtRate", "Interest Rate:"},
        {"txtYears", "Years:"},
    };
    // clang-format on
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.field);
        QAccessibleInterface* field = QAccessible::queryAccessibleInterface(&Find(c.field));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(QAccessible::Name), c.name);
        EXPECT_EQ(field->text(QAccessible::Value), Find<QLineEdit>(c.field).text());
    }
}

} // namespace
} // namespace tarvo::qt::test
