/*
 * Exposes the results list to assistive technology as a list whose children are its lines.
 * ResultsListAccessible creates a LineAccessible for a row only when that child is asked for,
 * registers it and keeps its id by row, so later requests get the same interface and the
 * destructor deletes each one. Lines read their text, place and state from the widget at every
 * query. A separate LineAnnouncement, registered once, carries the text of an appended line so
 * that it can be announced.
 */
#include "window/qt/results_list_accessible.h"

#include <QLatin1String>
#include <QPoint>
#include <QWidget>
#include <QWindow>

#include "window/qt/results_list.h"

namespace tarvo::qt {

LineAccessible::LineAccessible(ResultsList* list, int row) : ItemAccessible(list), m_row(row)
{
}

ResultsList* LineAccessible::List() const
{
    return static_cast<ResultsList*>(Control());
}

bool LineAccessible::isValid() const
{
    // A row stays valid while it is below the line count; child never creates one for a negative
    // row.
    return List() != nullptr && m_row < List()->LineCount();
}

QString LineAccessible::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Name && isValid() ? List()->Line(m_row) : QString();
}

QRect LineAccessible::rect() const
{
    if (!isValid())
        return {};
    const QRect line = List()->LineRect(m_row);
    // LineRect is in the viewport's coordinates, while assistive technology is given screen
    // coordinates.
    return {List()->viewport()->mapToGlobal(line.topLeft()), line.size()};
}

QAccessible::State LineAccessible::state() const
{
    QAccessible::State state;
    if (!isValid()) {
        state.invalid = true;
        return state;
    }
    const ResultsList& list = *List();
    state.selectable = true;
    state.focusable = true;
    state.selected = m_row == list.SelectedRow();
    state.focused = list.hasFocus() && m_row == list.CurrentRow();
    // A line scrolled out of the viewport is reported invisible and offscreen rather than invalid.
    if (!list.viewport()->rect().intersects(list.LineRect(m_row))) {
        state.invisible = true;
        state.offscreen = true;
    }
    return state;
}

LineAnnouncement::LineAnnouncement(ResultsList* list) : ItemAccessible(list)
{
}

QString LineAnnouncement::text(QAccessible::Text kind) const
{
    return kind == QAccessible::Name ? m_line : QString();
}

void ResultsListAccessible::AnnounceLine(int row)
{
    // Registered on the first announcement only and then reused: each announcement replaces its
    // text and raises ObjectShow again.
    if (m_announcement == 0)
        m_announcement = QAccessible::registerAccessibleInterface(new LineAnnouncement(&List()));
    auto* announcement =
        static_cast<LineAnnouncement*>(QAccessible::accessibleInterface(m_announcement));
    announcement->SetLine(List().Line(row));
    QAccessibleEvent show(announcement, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&show);
}

ResultsListAccessible::ResultsListAccessible(ResultsList* list)
    : QAccessibleWidget(list, QAccessible::List)
{
}

ResultsListAccessible::~ResultsListAccessible()
{
    for (const QAccessible::Id id : std::as_const(m_lines))
        QAccessible::deleteAccessibleInterface(id);
    if (m_announcement != 0)
        QAccessible::deleteAccessibleInterface(m_announcement);
}

int ResultsListAccessible::childCount() const
{
    return List().LineCount();
}

QAccessibleInterface* ResultsListAccessible::child(int index) const
{
    if (index < 0 || index >= List().LineCount())
        return nullptr;
    // Returns the interface already registered for this row, so one row never gets two.
    if (const auto known = m_lines.constFind(index); known != m_lines.constEnd())
        return QAccessible::accessibleInterface(*known);
    auto* line = new LineAccessible(&List(), index);
    m_lines.insert(index, QAccessible::registerAccessibleInterface(line));
    return line;
}

int ResultsListAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    const auto* line = dynamic_cast<const LineAccessible*>(child);
    return line != nullptr && line->parent() == this ? line->Row() : -1;
}

QAccessibleInterface* ResultsListAccessible::childAt(int x, int y) const
{
    const ResultsList& list = List();
    // RowAt gives -1 outside the viewport or below the last line, and child turns -1 into nullptr.
    return child(list.RowAt(list.viewport()->mapFromGlobal(QPoint(x, y))));
}

QAccessibleInterface* ResultsListAccessible::focusChild() const
{
    const ResultsList& list = List();
    return list.hasFocus() ? child(list.CurrentRow()) : nullptr;
}

ResultsList& ResultsListAccessible::List() const
{
    return *static_cast<ResultsList*>(widget());
}

QAccessibleInterface* AccessibleResultsList(const QString& class_name, QObject* object)
{
    // Only a widget whose class is exactly ResultsList gets this interface; returning nullptr
    // leaves other widgets to other factories.
    if (class_name == QLatin1String(ResultsList::staticMetaObject.className()) &&
        object != nullptr && object->isWidgetType())
        return new ResultsListAccessible(static_cast<ResultsList*>(object));
    return nullptr;
}

} // namespace tarvo::qt
