// The window as a screen reader sees it through Qt's accessibility interface: every control with
// the role and the name that are read out, and nothing visible left without a name; each field's
// text whole as a screen reader joins it from its attribute runs; the calendar's month, year,
// selected date and day names. (What the window tells assistive technology as things change:
// accessibility_events_test.cpp.)

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QLocale>
#include <QString>
#include <QTableView>
#include <QWidget>

#include "tests/qt/window_fixture.h"
#include "tests/support/field_texts.h"

namespace tarvo::qt::test {
namespace {

struct AccessibleCase {
    const char* control; // object name, in the form or inside the calendar
    QAccessible::Role role;
    QString name;
};

// Fields by their captions, the button by its caption, the list and the picture by what they
// are, the banner and the contact box by their text.
// clang-format off
const AccessibleCase kControls[] = {
    //  control                     role                          name
    {"Label1", QAccessible::StaticText, "Sale Price"},
    {"Label4", QAccessible::StaticText, "Down Payment:"},
    {"Label2", QAccessible::StaticText, "Interest Rate:"},
    {"Label3", QAccessible::StaticText, "Years:"},
    {"txtSales", QAccessible::EditableText, "Sale Price"},
    {"txtDown", QAccessible::EditableText, "Down Payment:"},
    {"txtRate", QAccessible::EditableText, "Interest Rate:"},
    {"txtYears", QAccessible::EditableText, "Years:"},
    {"Command1", QAccessible::Button, "Calculate Payment"},
    {"List1", QAccessible::List, "Results"},
    {"Image1", QAccessible::Graphic, "Property picture"},
    {"Text2", QAccessible::EditableText, "Quennholt Realtors, Velmora, QV 40471"},
    {"Text1", QAccessible::EditableText, "Idra T. Vellane GRI 555-013-2786"},
    {"Calendar1", QAccessible::Table, "Calendar"},
    {"qt_calendar_prevmonth", QAccessible::Button, "Previous month"},
    {"qt_calendar_nextmonth", QAccessible::Button, "Next month"},
    {"qt_calendar_monthbutton", QAccessible::ButtonMenu, "June"}, // opens the list of months
    {"qt_calendar_yearbutton", QAccessible::Button, "2003"},
    {"qt_calendar_calendarview", QAccessible::Table, "June 2003"}, // the month shown
};
// clang-format on

TEST_F(WindowTest, EveryControlHasTheRoleAndNameAScreenReaderReads)
{
    for (const AccessibleCase& c : kControls) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(&Find(c.control));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->role(), c.role);
        EXPECT_EQ(control->text(QAccessible::Name), c.name);
    }
}

// The year box appears only while the year is being edited; it is named all the same.
TEST_F(WindowTest, TheCalendarsYearBoxIsNamed)
{
    QAccessibleInterface* year =
        QAccessible::queryAccessibleInterface(&Find("qt_calendar_yearedit"));
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->role(), QAccessible::SpinBox);
    EXPECT_EQ(year->text(QAccessible::Name), "Year");
}

// Roles that only hold or frame other objects, which screen readers pass over.
bool IsContainer(QAccessible::Role role)
{
    return role == QAccessible::Client || role == QAccessible::Pane ||
           role == QAccessible::Grouping || role == QAccessible::Window ||
           role == QAccessible::Cell || role == QAccessible::ToolBar;
}

// The path of every visible object below node that a screen reader would announce with no name.
void CollectUnnamed(QAccessibleInterface& node, const std::string& path,
                    std::vector<std::string>& unnamed)
{
    for (int index = 0; index < node.childCount(); ++index) {
        QAccessibleInterface* child = node.child(index);
        if (child == nullptr || child->state().invisible)
            continue;
        const std::string child_path = path + "/" + std::to_string(child->role()) + ":" +
                                       child->text(QAccessible::Name).toStdString();
        if (!IsContainer(child->role()) && child->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.push_back(child_path);
        CollectUnnamed(*child, child_path, unnamed);
    }
}

TEST_F(WindowTest, NothingVisibleIsLeftWithoutAName)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_window.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(QAccessible::Name), "TARVO");
    std::vector<std::string> unnamed;
    CollectUnnamed(*window, "TARVO", unnamed);
    EXPECT_TRUE(unnamed.empty()) << "unnamed (path of role:name): "
                                 << ::testing::PrintToString(unnamed);
}

// Orca 43 speaks a field's line as it joins it from the text's attribute runs: from each offset,
// the run there, then on from the run's end (or the next offset, for a run of no characters);
// runs of one language are one piece, from the first run's start to the last run's end. Qt 6.4's
// own interface for line edits answers every offset with a run of no characters, which made
// "10000" of 100000.
QString LineAsOrcaJoinsIt(QAccessibleTextInterface& text)
{
    const int count = text.characterCount();
    int first_start = -1;
    int last_end = 0;
    for (int offset = 0; offset < count;) {
        int start = 0;
        int end = 0;
        text.attributes(offset, &start, &end);
        if (first_start < 0)
            first_start = std::max(start, offset);
        last_end = end;
        offset = std::max(end, offset + 1);
    }
    return first_start < 0 ? QString() : text.text(first_start, last_end);
}

TEST_F(WindowTest, EachFieldsTextIsReadWhole)
{
    for (const tarvo::test::FieldText& row : tarvo::test::kFieldTexts) {
        SCOPED_TRACE(row.name);
        auto& field = Find<QLineEdit>(row.field);
        const QString expected = QString::fromUtf8(row.text);
        field.setText(expected);
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(&field);
        ASSERT_NE(control, nullptr);
        QAccessibleTextInterface* text = control->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->characterCount(), expected.size());
        EXPECT_EQ(text->text(0, text->characterCount()), expected);
        EXPECT_EQ(LineAsOrcaJoinsIt(*text), expected);
        // Every offset, the end's included, lies in the one run of the whole text.
        for (int offset = 0; offset <= expected.size(); ++offset) {
            int start = -1;
            int end = -1;
            text->attributes(offset, &start, &end);
            EXPECT_EQ(start, 0) << "at " << offset;
            EXPECT_EQ(end, expected.size()) << "at " << offset;
        }
    }
}

// The field stays what Qt's own interface made it for everything else a screen reader reads.
TEST_F(WindowTest, FieldsKeepTheirRoleLabelSelectionAndEditing)
{
    auto& field = Find<QLineEdit>("txtYears");
    field.setText(QStringLiteral("30"));
    field.setSelection(0, 1);
    QAccessibleInterface* control = QAccessible::queryAccessibleInterface(&field);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->role(), QAccessible::EditableText);
    EXPECT_EQ(control->text(QAccessible::Name), QStringLiteral("Years:"));
    EXPECT_EQ(control->text(QAccessible::Value), QStringLiteral("30"));
    EXPECT_TRUE(control->state().editable);
    EXPECT_TRUE(control->state().selectableText);
    QAccessibleTextInterface& text = *control->textInterface();
    ASSERT_EQ(text.selectionCount(), 1);
    int start = -1;
    int end = -1;
    text.selection(0, &start, &end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 1);
    EXPECT_EQ(text.cursorPosition(), field.cursorPosition());
    EXPECT_EQ(text.textAtOffset(0, QAccessible::LineBoundary, &start, &end), QStringLiteral("30"));
    ASSERT_NE(control->editableTextInterface(), nullptr);
    control->editableTextInterface()->replaceText(0, 2, QStringLiteral("15"));
    EXPECT_EQ(field.text(), QStringLiteral("15"));
    // Each character stands where the field draws it, left to right, and the caret's place
    // nearest the second character's left edge is before it.
    const QRect first = text.characterRect(0);
    const QRect second = text.characterRect(1);
    EXPECT_TRUE(first.isValid());
    EXPECT_EQ(second.left(), first.right() + 1);
    EXPECT_EQ(text.offsetAtPoint(QPoint(second.left() + 1, second.center().y())), 1);
}

// The calendar's table of dates: named by the month and year shown, described by the selected
// date; six weeks by seven days headed by the days' names; each date a cell named by its day, as
// the calendar shows it, and described in full.
TEST_F(WindowTest, TheCalendarReadsAsTheMonthItShowsWithItsDays)
{
    auto& calendar = Find<QCalendarWidget>("Calendar1");
    auto& view = Find<QTableView>("qt_calendar_calendarview");
    const QLocale locale = calendar.locale();
    QAccessibleInterface* dates = QAccessible::queryAccessibleInterface(&view);
    ASSERT_NE(dates, nullptr);
    EXPECT_EQ(dates->text(QAccessible::Name), QStringLiteral("June 2003"));
    EXPECT_EQ(dates->text(QAccessible::Description),
              locale.toString(QDate(2003, 6, 3), QLocale::LongFormat));
    QAccessibleTableInterface* table = dates->tableInterface();
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 6);
    ASSERT_EQ(table->columnCount(), 7);
    const QAbstractItemModel& model = *view.model();
    ASSERT_EQ(model.rowCount(), 7); // the day names over six weeks
    for (int row = 0; row < 6; ++row) {
        for (int column = 0; column < 7; ++column) {
            SCOPED_TRACE(QStringLiteral("week %1, day %2").arg(row).arg(column).toStdString());
            QAccessibleInterface* cell = table->cellAt(row, column);
            ASSERT_NE(cell, nullptr);
            // The cell's name is the day the calendar shows there.
            EXPECT_EQ(cell->text(QAccessible::Name),
                      model.data(model.index(row + 1, column)).toString());
            QAccessibleTableCellInterface* place = cell->tableCellInterface();
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->rowIndex(), row);
            EXPECT_EQ(place->columnIndex(), column);
            // Its place among the table's children is the one Qt's view tells of it by: a row
            // and a column for the view's hidden header bars, the row of day names, the weeks.
            EXPECT_EQ(dates->indexOfChild(cell),
                      (row + 2) * (model.columnCount() + 1) + column + 1);
            const QList<QAccessibleInterface*> headers = place->columnHeaderCells();
            ASSERT_EQ(headers.size(), 1);
            EXPECT_EQ(headers[0]->role(), QAccessible::ColumnHeader);
            // The day's name in full, where the calendar shows it short.
            const QString day_name = headers[0]->text(QAccessible::Name);
            EXPECT_TRUE(day_name.startsWith(model.data(model.index(0, column)).toString()))
                << day_name.toStdString();
            EXPECT_EQ(table->columnDescription(column), day_name);
        }
    }
    // Monday 26 May to Sunday 6 July where weeks start on Monday, as the calendar shows them.
    ASSERT_EQ(calendar.firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(table->cellAt(0, 0)->text(QAccessible::Description),
              locale.toString(QDate(2003, 5, 26), QLocale::LongFormat));
    EXPECT_EQ(table->cellAt(5, 6)->text(QAccessible::Description),
              locale.toString(QDate(2003, 7, 6), QLocale::LongFormat));
    EXPECT_EQ(table->columnDescription(0), locale.dayName(Qt::Monday));
    // Tuesday 3 June is the selected cell, and the only one.
    QAccessibleInterface* selected = table->cellAt(1, 1);
    EXPECT_EQ(selected->text(QAccessible::Name), QStringLiteral("3"));
    EXPECT_TRUE(selected->state().selected);
    ASSERT_EQ(table->selectedCellCount(), 1);
    EXPECT_EQ(table->selectedCells().value(0), selected);
}

} // namespace
} // namespace tarvo::qt::test
