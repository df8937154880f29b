#pragma once
// The calendar's table of dates as assistive technology sees it. Qt's own interface reads the
// table as the view's model holds it: the day names are the cells of its first row, its columns
// are headed "1" to "7", and nothing in it names the month, so a screen reader entering it says
// only "table with 7 rows 7 columns". Here the table is named by the month and year it shows and
// described by the selected date in full; its rows are the weeks and its columns are headed by
// the day names; and each date is a cell of its own, named by its day as the calendar shows it
// and described by its full date, so that a move onto a date of another month says which. Qt's
// views tell of a cell by its place in the model (day names first, row by row), and so do these
// children: the same place holds another date's cell once the calendar shows another month.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QDate>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>

#include "window/qt/item_accessible.h"

class QCalendarWidget;
class QTableView;

namespace tarvo::qt {

// Where the calendar's dates and headers stand in its view's model, and which child of the
// table each place of the model is. The model holds a row of day names above six weeks unless the
// calendar hides them, and a column of week numbers before the seven days if it shows them. Qt's
// table views tell of a cell by its index among the children of Qt's own table interface, which
// keeps a first row and a first column for the view's header bars, hidden in a calendar; the
// children here keep the same indexes, so those places are children that show nothing.
class CalendarPlaces {
public:
    explicit CalendarPlaces(const QCalendarWidget& calendar);

    // The model's rows and columns, headers included.
    int Rows() const { return m_header_rows + kWeeks; }
    int Columns() const { return m_header_columns + kDays; }
    int HeaderRows() const { return m_header_rows; }
    int HeaderColumns() const { return m_header_columns; }
    // The table's children: the places of the model and of the view's header bars.
    int ChildCount() const { return (Rows() + 1) * (Columns() + 1); }
    int ChildIndex(int row, int column) const { return (row + 1) * (Columns() + 1) + column + 1; }
    // The place of the model of a child: its row and column, or -1 for a header bar's place.
    int RowOf(int child) const { return child / (Columns() + 1) - 1; }
    int ColumnOf(int child) const { return child % (Columns() + 1) - 1; }
    // The date at a place of the model; an invalid date at a header. Like QCalendarWidget, the
    // first week shown holds at least one day of the month before: June 2003, whose 1st is a
    // Sunday, starts on Monday 26 May where weeks start on Monday.
    QDate DateAt(int row, int column) const;
    // The child that is the date's cell; -1 for a date not shown.
    int ChildOf(QDate date) const;
    // The day of the week of a column of the model, 1 (Monday) to 7.
    int DayOfWeekAt(int column) const;

    static constexpr int kWeeks = 6;
    static constexpr int kDays = 7;

private:
    int m_header_rows;
    int m_header_columns;
    QDate m_first_shown;
    int m_first_day_of_week;
};

class DatesAccessible final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit DatesAccessible(QTableView* dates);
    ~DatesAccessible() override;
    DatesAccessible(const DatesAccessible&) = delete;
    DatesAccessible& operator=(const DatesAccessible&) = delete;

    // Name: the month and year shown ("June 2003"); Description: the selected date in the
    // locale's long format ("Tuesday, June 3, 2003").
    QString text(QAccessible::Text kind) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // QAccessibleTableInterface: the six weeks by the seven days.
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QAccessibleInterface* cellAt(int row, int column) const override;
    int selectedCellCount() const override;
    QList<QAccessibleInterface*> selectedCells() const override;
    QString columnDescription(int column) const override;
    QString rowDescription(int row) const override;
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return CalendarPlaces::kDays; }
    int rowCount() const override { return CalendarPlaces::kWeeks; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override { }

    // The calendar shows another month: the table's name changes.
    void PageChanged();
    // Another date is selected: the description changes and, while the dates have the focus,
    // the focus moves to its cell, even where Qt's view finds its current place unchanged.
    void SelectionChanged();

    QTableView& View() const;
    QCalendarWidget& Calendar() const;

private:
    // A date's cell lives as long as the table, shown or not: Qt 6.4 gives the identifier of an
    // interface let go to the next one made, and a screen reader still holding the date it last
    // read would take a new date's cell for that one, and say nothing of it.
    mutable QHash<qint64, QAccessible::Id> m_dates; // by Julian day
    mutable QHash<int, QAccessible::Id> m_headers;  // by index among the children
};

// A child of the table: a date or a place that is no date. It stands where the view draws its
// place of the model, and as a table's cell in its week and day.
class CalendarChildAccessible : public ItemAccessible, public QAccessibleTableCellInterface {
public:
    explicit CalendarChildAccessible(QTableView* dates);

    QRect rect() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTableCellInterface, in weeks and days: -1 for a header's week or day.
    int columnIndex() const override;
    int rowIndex() const override;
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

    // The child's index among the table's children; -1 while it is not there.
    virtual int Index() const = 0;

protected:
    // The calendar, null once it is gone.
    const QCalendarWidget* Calendar() const;
    // The table's interface, null once the calendar is gone.
    DatesAccessible* Table() const;
};

// A date of the table: named by its day as shown ("3"), described by the full date.
class DateAccessible final : public CalendarChildAccessible {
public:
    DateAccessible(QTableView* dates, QDate date) : CalendarChildAccessible(dates), m_date(date) { }

    bool isValid() const override { return Index() >= 0; }
    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override;

    bool isSelected() const override;
    QList<QAccessibleInterface*> columnHeaderCells() const override;
    QList<QAccessibleInterface*> rowHeaderCells() const override;

    int Index() const override;

private:
    QDate m_date;
};

// A child of the table that is no date: a day's name over its column (in full: "Tuesday"), a
// week's number before its row, or a place that shows nothing (where both meet, and the places
// of the view's hidden header bars).
class CalendarHeaderAccessible final : public CalendarChildAccessible {
public:
    CalendarHeaderAccessible(QTableView* dates, int index)
        : CalendarChildAccessible(dates), m_index(index)
    {
    }

    bool isValid() const override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;

    bool isSelected() const override { return false; }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }

    int Index() const override { return m_index; }

private:
    int m_index;
};

// The factory Qt asks for an object's interface (QAccessible::installFactory): the interface of
// a calendar's table of dates, and null for any other object.
QAccessibleInterface* AccessibleCalendarDates(const QString& class_name, QObject* object);

} // namespace tarvo::qt
