// What the window tells assistive technology as things change, recorded inside the process while
// Qt's bridge to the accessibility bus is active, as it is when a screen reader runs: a new line,
// the list taking the focus, the calendar moving to another date and another month. Run on an X
// server of its own, in a D-Bus session whose accessibility bus runs (with_accessibility_bus.sh),
// with QT_LINUX_ACCESSIBILITY_ALWAYS_ON set, so that Qt's bridge is active without a screen reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDate>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QString>
#include <QTableView>
#include <QTest>

#include "tests/qt/window_fixture.h"
#include "window/qt/results_list.h"

namespace tarvo::qt::test {
namespace {

// What the window tells assistive technology, recorded in place of Qt's bridge while a recorder
// lives.
class ToldAssistiveTechnology {
public:
    struct Told {
        QAccessible::Event type;
        QAccessible::Role role;
        QString name;
        QString description;
    };

    ToldAssistiveTechnology() : m_previous(QAccessible::installUpdateHandler(&Record))
    {
        s_recorder = this;
    }
    ~ToldAssistiveTechnology()
    {
        QAccessible::installUpdateHandler(m_previous);
        s_recorder = nullptr;
    }
    ToldAssistiveTechnology(const ToldAssistiveTechnology&) = delete;
    ToldAssistiveTechnology& operator=(const ToldAssistiveTechnology&) = delete;

    // The events of that type, in the order told.
    std::vector<Told> OfType(QAccessible::Event type) const
    {
        std::vector<Told> found;
        std::copy_if(m_events.begin(), m_events.end(), std::back_inserter(found),
                     [type](const Told& told) { return told.type == type; });
        return found;
    }
    void Clear() { m_events.clear(); }

private:
    static void Record(QAccessibleEvent* event)
    {
        QAccessibleInterface* source = event->accessibleInterface();
        if (s_recorder == nullptr || source == nullptr)
            return;
        s_recorder->m_events.push_back({event->type(), source->role(),
                                        source->text(QAccessible::Name),
                                        source->text(QAccessible::Description)});
    }

    static inline ToldAssistiveTechnology* s_recorder = nullptr;
    QAccessible::UpdateHandler m_previous = nullptr;
    std::vector<Told> m_events;
};

// The window, active on the screen, once Qt's bridge is active; what it tells from then on is
// recorded.
class AccessibilityEventsTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Qt's bridge finds the accessibility bus while the program starts, by messages of the
        // session bus that its event loop handles.
        QDeadlineTimer deadline(20000);
        while (!QAccessible::isActive() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        ASSERT_TRUE(QAccessible::isActive())
            << "Qt's bridge to the accessibility bus is not active: run under "
               "with_accessibility_bus.sh with QT_LINUX_ACCESSIBILITY_ALWAYS_ON set";
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        m_told.Clear();
    }

    ToldAssistiveTechnology m_told;
};

// Qt's view tells of its current date by its place among the children of the table; that place
// is the date's cell here too, before and after the calendar turns a month, and a screen reader
// hears the new month's name, and is moved to the new date even where Qt's view finds its
// current place unchanged.
TEST_F(AccessibilityEventsTest, TheCalendarTellsOfEachMoveAndOfAnotherMonth)
{
    auto& view = Find<QTableView>("qt_calendar_calendarview");
    const QLocale locale = Find<QCalendarWidget>("Calendar1").locale();
    view.setFocus(Qt::TabFocusReason);
    m_told.Clear();
    // clang-format off
    const struct {
        Qt::Key key;
        QDate date;
        const char* month;
    } kMoves[] = {
        {Qt::Key_Right,    QDate(2003, 6, 4),  "June 2003"},
        {Qt::Key_PageDown, QDate(2003, 7, 4),  "July 2003"},
        {Qt::Key_Down,     QDate(2003, 7, 11), "July 2003"},
        {Qt::Key_PageUp,   QDate(2003, 6, 11), "June 2003"},
        {Qt::Key_PageUp,   QDate(2003, 5, 11), "May 2003"},
    };
    // clang-format on
    for (const auto& move : kMoves) {
        SCOPED_TRACE(move.date.toString(Qt::ISODate).toStdString());
        const bool turns = QAccessible::queryAccessibleInterface(&view)->text(QAccessible::Name) !=
                           QLatin1String(move.month);
        QTest::keyClick(&view, move.key);
        const auto focus = m_told.OfType(QAccessible::Focus);
        ASSERT_FALSE(focus.empty());
        for (const auto& cell : focus) {
            EXPECT_EQ(cell.role, QAccessible::Cell);
            EXPECT_EQ(cell.description, locale.toString(move.date, QLocale::LongFormat));
        }
        std::vector<ToldAssistiveTechnology::Told> renamed;
        for (const auto& told : m_told.OfType(QAccessible::NameChanged)) {
            if (told.role == QAccessible::Table) // not the month's button
                renamed.push_back(told);
        }
        if (turns) {
            ASSERT_EQ(renamed.size(), 1u);
            EXPECT_EQ(renamed[0].name, QLatin1String(move.month));
        } else {
            EXPECT_TRUE(renamed.empty());
        }
        const auto described = m_told.OfType(QAccessible::DescriptionChanged);
        ASSERT_EQ(described.size(), 1u);
        EXPECT_EQ(described[0].description, locale.toString(move.date, QLocale::LongFormat));
        m_told.Clear();
    }
}

// A new line is told of once, as a notification that names it, while the button keeps the focus
// and the list neither selects the line nor scrolls to it; a failed click tells of nothing but
// its report, after which the field at fault has the focus.
TEST_F(AccessibilityEventsTest, EachNewLineIsAnnouncedOnceWithItsText)
{
    auto& list = Find<ResultsList>("List1");
    auto& button = Find<QPushButton>("Command1");
    button.setFocus();
    m_told.Clear();
    QTest::keyClick(&button, Qt::Key_Space);
    Type("txtYears", QStringLiteral("15"));
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Return);
    EXPECT_TRUE(button.hasFocus());
    Type("txtRate", QString());
    button.setFocus();
    QTest::keyClick(&button, Qt::Key_Return);
    ASSERT_EQ(m_feedback->reports.size(), 1u);
    EXPECT_TRUE(Find<QLineEdit>("txtRate").hasFocus());
    ASSERT_EQ(Lines().size(), 2);
    std::vector<QString> announced;
    for (const auto& shown : m_told.OfType(QAccessible::ObjectShow)) {
        EXPECT_EQ(shown.role, QAccessible::Notification);
        announced.push_back(shown.name);
    }
    EXPECT_EQ(announced, (std::vector<QString>{Lines()[0], Lines()[1]}));
    EXPECT_EQ(list.SelectedRow(), -1);
    EXPECT_EQ(list.CurrentRow(), -1);
    // The notification is no line of the list.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&list)->childCount(), 2);
}

// A field left by Tab drops its selection without telling of it (a screen reader would say "Text
// unselected." of a field the user has left); the field Tab comes to tells of its new selection.
TEST_F(AccessibilityEventsTest, AFieldLeftByTabTellsNothingOfTheSelectionItDrops)
{
    auto& rate = Find<QLineEdit>("txtRate");
    auto& years = Find<QLineEdit>("txtYears");
    rate.setFocus();
    rate.selectAll();
    m_told.Clear();
    QTest::keyClick(&rate, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_TRUE(years.hasFocus());
    EXPECT_FALSE(rate.hasSelectedText());
    std::vector<QString> told_of;
    for (const auto& told : m_told.OfType(QAccessible::TextSelectionChanged))
        told_of.push_back(told.name);
    EXPECT_EQ(told_of, std::vector<QString>{QStringLiteral("Years:")});
}

// Reached by the keyboard, the list tells of the line with the keyboard's attention after it
// has told of itself, so that a screen reader reads that line rather than the list alone.
TEST_F(AccessibilityEventsTest, TheListTellsOfItsLineAfterItselfWhenItTakesTheFocus)
{
    ClickCalculate();
    Find<QPushButton>("Command1").setFocus();
    m_told.Clear();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    const auto focus = m_told.OfType(QAccessible::Focus);
    ASSERT_FALSE(focus.empty());
    EXPECT_EQ(focus.front().role, QAccessible::List);
    EXPECT_EQ(focus.back().role, QAccessible::ListItem);
    EXPECT_EQ(focus.back().name, Lines()[0]);
}

} // namespace
} // namespace tarvo::qt::test
