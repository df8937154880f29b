/*
 * Maps the calendar's table of dates to assistive technology and serves its queries.
 * CalendarPlaces turns the calendar's current settings and page into the places of its view's
 * model, the dates on them and the index of each place among the table's children. Because every
 * query builds a fresh CalendarPlaces, answers follow the month and header settings shown at that
 * moment. DatesAccessible makes one child interface per date and per non-date index on first
 * request, registers it with QAccessible and keeps its id until the table's destructor deletes it.
 * Each child works out its place again on every call, from its date or its index, through the
 * calendar above its view. AccessibleCalendarDates is the factory that creates the table's
 * interface.
 */
#include "window/qt/month_calendar_accessible.h"

#include <QAbstractItemModel>
#include <QCalendar>
#include <QCalendarWidget>
#include <QLatin1String>
#include <QList>
#include <QLocale>
#include <QModelIndex>
#include <QPoint>
#include <QTableView>
#include <QWidget>
#include <QWindow>

namespace tarvo::qt {
namespace {

// The calendar whose table of dates the view is: the nearest QCalendarWidget above it.
QCalendarWidget* CalendarOf(const QWidget* view)
{
    // The search starts at the view's parent, not the view itself, and a null view yields null.
    for (QWidget* parent = view != nullptr ? view->parentWidget() : nullptr; parent != nullptr;
         parent = parent->parentWidget()) {
        if (auto* calendar = qobject_cast<QCalendarWidget*>(parent))
            return calendar;
    }
    return nullptr;
}

DatesAccessible* TableOf(QTableView* view)
{
    // Qt hands back the interface the installed factory made for the view, so the cast fails for
    // any other view.
    return dynamic_cast<DatesAccessible*>(QAccessible::queryAccessibleInterface(view));
}

// Where the view draws a place of its model, on the screen.
QRect ScreenRect(const QTableView& view, int row, int column)
{
    const QAbstractItemModel* model = view.model();
    if (model == nullptr)
        return {};
    // visualRect is in the viewport's coordinates, so its corner is mapped to the screen and its
    // size kept.
    const QRect place = view.visualRect(model->index(row, column));
    return {view.viewport()->mapToGlobal(place.topLeft()), place.size()};
}

} // namespace

CalendarPlaces::CalendarPlaces(const QCalendarWidget& calendar)
    : m_header_rows(calendar.horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0
                                                                                             : 1),
      m_header_columns(calendar.verticalHeaderFormat() == QCalendarWidget::ISOWeekNumbers ? 1 : 0),
      m_first_day_of_week(calendar.firstDayOfWeek())
{
    const QCalendar system = calendar.calendar();
    const QDate first(calendar.yearShown(), calendar.monthShown(), 1, system);
    // Worked example: June 2003 starts on a Sunday (7) and weeks start on Monday (1), so (7 - 1 +
    // 7) % 7 = 6 and the first date shown is 1 June minus 6 days, Monday 26 May.
    int column_of_first = (first.dayOfWeek(system) - m_first_day_of_week + kDays) % kDays;
    // A month starting on the first day of the week would get 0; seven makes its first row the
    // whole week before.
    if (column_of_first == 0)
        column_of_first = kDays;
    m_first_shown = first.addDays(-column_of_first);
}

QDate CalendarPlaces::DateAt(int row, int column) const
{
    const int week = row - m_header_rows;
    const int day = column - m_header_columns;
    if (week < 0 || week >= kWeeks || day < 0 || day >= kDays)
        return {};
    // A place outside the six weeks or on a header has already returned an invalid date above.
    return m_first_shown.addDays(qint64(week) * kDays + day);
}

int CalendarPlaces::ChildOf(QDate date) const
{
    const qint64 days = m_first_shown.daysTo(date);
    // Only the 42 dates from the first shown onwards have a cell.
    if (!date.isValid() || days < 0 || days >= qint64(kWeeks) * kDays)
        return -1;
    const int week = static_cast<int>(days / kDays);
    const int day = static_cast<int>(days % kDays);
    // With a day-name row and no week numbers, each row of children is 8 wide: the model's (0, 0)
    // is child (0 + 1 + 1) * 8 + 0 + 1 = 9, since row 0 and column 0 of the children belong to the
    // hidden header bars.
    return ChildIndex(week + m_header_rows, day + m_header_columns);
}

int CalendarPlaces::DayOfWeekAt(int column) const
{
    // Adding kDays keeps the sum positive before the modulo. Example: with weeks starting on
    // Sunday (7) and no week numbers, column 0 gives (6 + 0 + 7) % 7 + 1 = 7.
    return (m_first_day_of_week - 1 + column - m_header_columns + kDays) % kDays + 1;
}

DatesAccessible::DatesAccessible(QTableView* dates) : QAccessibleWidget(dates, QAccessible::Table)
{
}

DatesAccessible::~DatesAccessible()
{
    // Each child registered by child() is deleted here, shown or not.
    for (const QAccessible::Id id : std::as_const(m_dates))
        QAccessible::deleteAccessibleInterface(id);
    for (const QAccessible::Id id : std::as_const(m_headers))
        QAccessible::deleteAccessibleInterface(id);
}

QTableView& DatesAccessible::View() const
{
    // The factory makes this interface only for a QTableView, so the cast holds.
    return *static_cast<QTableView*>(widget());
}

QCalendarWidget& DatesAccessible::Calendar() const
{
    // The factory makes this interface only for a view with a calendar above it, and this relies
    // on that.
    return *CalendarOf(&View());
}

QString DatesAccessible::text(QAccessible::Text kind) const
{
    const QCalendarWidget& calendar = Calendar();
    const QLocale locale = calendar.locale();
    switch (kind) {
    case QAccessible::Name:
        // The standalone month name, in the calendar's own calendar system, followed by the year's
        // number.
        return calendar.calendar().standaloneMonthName(locale, calendar.monthShown(),
                                                       calendar.yearShown()) +
               QLatin1Char(' ') + QString::number(calendar.yearShown());
    case QAccessible::Description:
        return locale.toString(calendar.selectedDate(), QLocale::LongFormat, calendar.calendar());
    default:
        return QAccessibleWidget::text(kind);
    }
}

void* DatesAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableInterface)
        return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

int DatesAccessible::childCount() const
{
    return CalendarPlaces(Calendar()).ChildCount();
}

QAccessibleInterface* DatesAccessible::child(int index) const
{
    const CalendarPlaces places(Calendar());
    if (index < 0 || index >= places.ChildCount())
        return nullptr;
    const QDate date = places.DateAt(places.RowOf(index), places.ColumnOf(index));
    // A place with no date is a header or a hidden bar's place, cached by its index.
    if (!date.isValid()) {
        if (const auto known = m_headers.constFind(index); known != m_headers.constEnd())
            return QAccessible::accessibleInterface(*known);
        auto* header = new CalendarHeaderAccessible(&View(), index);
        m_headers.insert(index, QAccessible::registerAccessibleInterface(header));
        return header;
    }
    // Dates are cached by Julian day, so a date keeps the same interface and id whichever month is
    // shown.
    if (const auto known = m_dates.constFind(date.toJulianDay()); known != m_dates.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto* cell = new DateAccessible(&View(), date);
    m_dates.insert(date.toJulianDay(), QAccessible::registerAccessibleInterface(cell));
    return cell;
}

int DatesAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // A child counts only if this table is its parent. A date not shown gets -1 from its own
    // Index().
    if (const auto* date = dynamic_cast<const DateAccessible*>(child))
        return date->parent() == this ? date->Index() : -1;
    if (const auto* header = dynamic_cast<const CalendarHeaderAccessible*>(child))
        return header->parent() == this ? header->Index() : -1;
    return -1;
}

QAccessibleInterface* DatesAccessible::childAt(int x, int y) const
{
    const QTableView& view = View();
    // x and y are screen coordinates; the view's indexAt needs the viewport's.
    const QModelIndex place = view.indexAt(view.viewport()->mapFromGlobal(QPoint(x, y)));
    if (!place.isValid())
        return nullptr;
    return child(CalendarPlaces(Calendar()).ChildIndex(place.row(), place.column()));
}

QAccessibleInterface* DatesAccessible::focusChild() const
{
    // The selected date may lie outside the six weeks; ChildOf then gives -1, which child() turns
    // into null.
    if (!View().hasFocus())
        return nullptr;
    return child(CalendarPlaces(Calendar()).ChildOf(Calendar().selectedDate()));
}

QAccessibleInterface* DatesAccessible::cellAt(int row, int column) const
{
    // The row and column count weeks and days, so the header rows and columns are added to reach
    // the model's place.
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    const CalendarPlaces places(Calendar());
    return child(places.ChildIndex(row + places.HeaderRows(), column + places.HeaderColumns()));
}

int DatesAccessible::selectedCellCount() const
{
    return static_cast<int>(selectedCells().size());
}

QList<QAccessibleInterface*> DatesAccessible::selectedCells() const
{
    // At most one cell is selected: the selected date's, while it is shown.
    QAccessibleInterface* selected =
        child(CalendarPlaces(Calendar()).ChildOf(Calendar().selectedDate()));
    if (selected == nullptr)
        return {};
    return {selected};
}

QString DatesAccessible::columnDescription(int column) const
{
    if (column < 0 || column >= columnCount())
        return {};
    const CalendarPlaces places(Calendar());
    return Calendar().locale().dayName(places.DayOfWeekAt(column + places.HeaderColumns()));
}

QString DatesAccessible::rowDescription(int row) const
{
    const CalendarPlaces places(Calendar());
    // Without a week-number column, rows have no description.
    if (places.HeaderColumns() == 0 || row < 0 || row >= rowCount())
        return {};
    // The week's number, as the calendar shows it: that of the week's Monday.
    const QDate first = places.DateAt(row + places.HeaderRows(), places.HeaderColumns());
    // A row's first date plus (1 - day + 7) % 7 days is its Monday: a row starting on Sunday (7)
    // moves on one day, one starting on Monday stays.
    return QString::number(first.addDays((Qt::Monday - first.dayOfWeek() + 7) % 7).weekNumber());
}

void DatesAccessible::PageChanged()
{
    // The event carries no child, so the table itself is the one renamed.
    QAccessibleEvent renamed(&View(), QAccessible::NameChanged);
    QAccessible::updateAccessibility(&renamed);
}

void DatesAccessible::SelectionChanged()
{
    QAccessibleEvent described(&View(), QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&described);
    const int index = CalendarPlaces(Calendar()).ChildOf(Calendar().selectedDate());
    // No focus event when the dates lack the focus or the selected date lies off the page.
    if (View().hasFocus() && index >= 0) {
        QAccessibleEvent focus(&View(), QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
}

CalendarChildAccessible::CalendarChildAccessible(QTableView* dates) : ItemAccessible(dates)
{
}

QRect CalendarChildAccessible::rect() const
{
    const QCalendarWidget* calendar = Calendar();
    const int index = Index();
    // A date off the page has index -1 and so no rect.
    if (calendar == nullptr || index < 0)
        return {};
    const CalendarPlaces places(*calendar);
    if (places.RowOf(index) < 0 || places.ColumnOf(index) < 0)
        return {}; // a hidden header bar's place
    // The index of the hidden header bars' row or column gives -1 as row or column, so those
    // children have no place of the model to draw.
    return ScreenRect(*static_cast<QTableView*>(Control()), places.RowOf(index),
                      places.ColumnOf(index));
}

void* CalendarChildAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TableCellInterface)
        return static_cast<QAccessibleTableCellInterface*>(this);
    return nullptr;
}

int CalendarChildAccessible::columnIndex() const
{
    const QCalendarWidget* calendar = Calendar();
    if (calendar == nullptr || Index() < 0)
        return -1;
    const CalendarPlaces places(*calendar);
    const int day = places.ColumnOf(Index()) - places.HeaderColumns();
    // The week-number column and the hidden bar's column both give -1.
    return day >= 0 ? day : -1;
}

int CalendarChildAccessible::rowIndex() const
{
    const QCalendarWidget* calendar = Calendar();
    if (calendar == nullptr || Index() < 0)
        return -1;
    const CalendarPlaces places(*calendar);
    const int week = places.RowOf(Index()) - places.HeaderRows();
    return week >= 0 ? week : -1;
}

const QCalendarWidget* CalendarChildAccessible::Calendar() const
{
    return CalendarOf(Control());
}

DatesAccessible* CalendarChildAccessible::Table() const
{
    // The table is looked up only while the calendar is still there.
    return Calendar() != nullptr ? TableOf(static_cast<QTableView*>(Control())) : nullptr;
}

int DateAccessible::Index() const
{
    const QCalendarWidget* calendar = Calendar();
    // The index is worked out anew on each call from the date, so the same interface moves as the
    // page changes, and its date leaving the page makes it invalid.
    return calendar != nullptr ? CalendarPlaces(*calendar).ChildOf(m_date) : -1;
}

QString DateAccessible::text(QAccessible::Text kind) const
{
    if (!isValid())
        return {};
    const QCalendarWidget& calendar = *Calendar();
    const QLocale locale = calendar.locale();
    switch (kind) {
    case QAccessible::Name:
        // The day's number in the calendar's own system, written in the locale's digits.
        return locale.toString(m_date.day(calendar.calendar()));
    case QAccessible::Description:
        return locale.toString(m_date, QLocale::LongFormat, calendar.calendar());
    default:
        return {};
    }
}

QAccessible::State DateAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const QCalendarWidget& calendar = *Calendar();
    state.focusable = true;
    state.selectable = true;
    state.selected = isSelected();
    // A date counts as focused only while it is selected and the view has the focus.
    state.focused = state.selected && Control()->hasFocus();
    // Dates outside the calendar's allowed range are reported as disabled.
    if (m_date < calendar.minimumDate() || m_date > calendar.maximumDate())
        state.disabled = true;
    return state;
}

bool DateAccessible::isSelected() const
{
    const QCalendarWidget* calendar = Calendar();
    return calendar != nullptr && calendar->selectedDate() == m_date;
}

QList<QAccessibleInterface*> DateAccessible::columnHeaderCells() const
{
    DatesAccessible* table = Table();
    if (table == nullptr || !isValid())
        return {};
    const CalendarPlaces places(table->Calendar());
    if (places.HeaderRows() == 0)
        return {};
    // The column's header is the day name in the model's row 0, over the same column.
    return {table->child(places.ChildIndex(0, places.ColumnOf(Index())))};
}

QList<QAccessibleInterface*> DateAccessible::rowHeaderCells() const
{
    DatesAccessible* table = Table();
    if (table == nullptr || !isValid())
        return {};
    const CalendarPlaces places(table->Calendar());
    if (places.HeaderColumns() == 0)
        return {};
    // The row's header is the week number in the model's column 0, at the start of the same row.
    return {table->child(places.ChildIndex(places.RowOf(Index()), 0))};
}

bool CalendarHeaderAccessible::isValid() const
{
    const QCalendarWidget* calendar = Calendar();
    if (calendar == nullptr)
        return false;
    const CalendarPlaces places(*calendar);
    // Showing or hiding the headers changes the width of each row of children, so an index kept
    // from before may now fall on a date or past the end.
    return m_index < places.ChildCount() &&
           !places.DateAt(places.RowOf(m_index), places.ColumnOf(m_index)).isValid();
}

QAccessible::Role CalendarHeaderAccessible::role() const
{
    const QCalendarWidget* calendar = Calendar();
    if (calendar == nullptr)
        return QAccessible::Cell;
    const CalendarPlaces places(*calendar);
    const int row = places.RowOf(m_index);
    const int column = places.ColumnOf(m_index);
    // Children in the hidden header bars' row or column.
    if (row < 0 || column < 0)
        return QAccessible::Cell; // a hidden header bar's place
    const bool in_header_row = row < places.HeaderRows();
    const bool in_header_column = column < places.HeaderColumns();
    // The place where the day-name row and week-number column meet is a plain cell with no name.
    if (in_header_row && !in_header_column)
        return QAccessible::ColumnHeader;
    if (in_header_column && !in_header_row)
        return QAccessible::RowHeader;
    return QAccessible::Cell;
}

QString CalendarHeaderAccessible::text(QAccessible::Text kind) const
{
    DatesAccessible* table = Table();
    if (kind != QAccessible::Name || !isValid() || table == nullptr)
        return {};
    // Day names give the full name of the column's day; week numbers give the row's number.
    switch (role()) {
    case QAccessible::ColumnHeader:
        return table->columnDescription(columnIndex());
    case QAccessible::RowHeader:
        return table->rowDescription(rowIndex());
    default:
        return {};
    }
}

QAccessible::State CalendarHeaderAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const CalendarPlaces places(*Calendar());
    if (places.RowOf(m_index) < 0 || places.ColumnOf(m_index) < 0)
        state.invisible = true;
    return state;
}

QAccessibleInterface* AccessibleCalendarDates(const QString& class_name, QObject* object)
{
    Q_UNUSED(class_name);
    auto* view = qobject_cast<QTableView*>(object);
    // Returning null for any other object leaves it to Qt's other factories and its own
    // interfaces.
    if (view == nullptr || view->objectName() != QLatin1String("qt_calendar_calendarview") ||
        CalendarOf(view) == nullptr)
        return nullptr;
    return new DatesAccessible(view);
}

} // namespace tarvo::qt
