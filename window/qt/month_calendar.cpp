#include "window/qt/month_calendar.h"

#include <QAccessible>
#include <QIcon>
#include <QLatin1String>
#include <QStringList>
#include <QTableView>
#include <QWidget>

#include "window/qt/month_calendar_accessible.h"

namespace tarvo::qt {

// QCalendarWidget's constructor asks the style for its two arrows, and the style asks the icon
// theme for "go-previous" and "go-next" before it takes Qt's own arrows. Where no desktop icon
// theme is in use, the theme asked is Qt's fallback, hicolor, which holds applications' icons and
// no arrows: learning that reads hicolor's index of 473 folders, a sixth of the instructions of
// the program's whole start-up. While the calendar is built, Qt looks for theme icons in the
// program's resources alone (which have none), so it takes its own arrows at once; then the
// folders are put back. Under a desktop's icon theme nothing is changed.
class MonthCalendar::OwnArrowsScope {
public:
    OwnArrowsScope()
        : m_folders(QIcon::themeSearchPaths()),
          m_active(QIcon::themeName() == QIcon::fallbackThemeName())
    {
        if (m_active)
            QIcon::setThemeSearchPaths({QStringLiteral(":/icons")});
    }
    ~OwnArrowsScope()
    {
        if (m_active)
            QIcon::setThemeSearchPaths(m_folders);
    }
    OwnArrowsScope(const OwnArrowsScope&) = delete;
    OwnArrowsScope& operator=(const OwnArrowsScope&) = delete;

private:
    QStringList m_folders;
    bool m_active;
};

// The scope, a temporary of the delegating call, lasts until the constructor below has finished.
MonthCalendar::MonthCalendar(QWidget* parent) : MonthCalendar(parent, OwnArrowsScope())
{
}

MonthCalendar::MonthCalendar(QWidget* parent, const OwnArrowsScope& /*scope*/)
    : QCalendarWidget(parent), m_saturday_format(weekdayTextFormat(Qt::Saturday)),
      m_sunday_format(weekdayTextFormat(Qt::Sunday))
{
    // The table of dates is read through an interface of the program's own, installed once.
    static const bool factory_installed = [] {
        QAccessible::installFactory(&AccessibleCalendarDates);
        return true;
    }();
    Q_UNUSED(factory_installed);
    // QCalendarWidget leaves its arrow buttons and its year box without names, so a screen
    // reader would announce them as bare "button" and "spin box". The table of dates is named by
    // the month it shows (month_calendar_accessible.h).
    const struct {
        const char* part;
        const char* name;
    } kPartNames[] = {
        {"qt_calendar_prevmonth", "Previous month"},
        {"qt_calendar_nextmonth", "Next month"},
        {"qt_calendar_yearedit", "Year"},
    };
    for (const auto& part_name : kPartNames) {
        if (auto* part = findChild<QWidget*>(QLatin1String(part_name.part)))
            part->setAccessibleName(QLatin1String(part_name.name));
    }
    // A screen reader hears of another month and another selected date through the table.
    connect(this, &QCalendarWidget::currentPageChanged, this, [this] {
        if (auto* dates = DatesInterface())
            dates->PageChanged();
    });
    connect(this, &QCalendarWidget::selectionChanged, this, [this] {
        if (auto* dates = DatesInterface())
            dates->SelectionChanged();
    });
}

DatesAccessible* MonthCalendar::DatesInterface() const
{
    if (!QAccessible::isActive())
        return nullptr;
    auto* view = findChild<QTableView*>(QStringLiteral("qt_calendar_calendarview"));
    return dynamic_cast<DatesAccessible*>(QAccessible::queryAccessibleInterface(view));
}

void MonthCalendar::SetDayNamesBold(bool bold)
{
    m_day_names_bold = bold;
    ApplyDayNameFormat();
}

void MonthCalendar::SetDayNameColor(const QColor& color)
{
    m_day_name_color = color;
    ApplyDayNameFormat();
}

void MonthCalendar::SetWeekendsMarked(bool marked)
{
    m_weekends_marked = marked;
    setWeekdayTextFormat(Qt::Saturday, marked ? m_saturday_format : QTextCharFormat());
    setWeekdayTextFormat(Qt::Sunday, marked ? m_sunday_format : QTextCharFormat());
}

void MonthCalendar::ApplyDayNameFormat()
{
    // The header format is merged over the calendar's own font and colours, so it carries only
    // what differs from them.
    QTextCharFormat format;
    if (m_day_names_bold)
        format.setFontWeight(QFont::Bold);
    if (m_day_name_color.isValid())
        format.setForeground(m_day_name_color);
    setHeaderTextFormat(format);
}

} // namespace tarvo::qt
