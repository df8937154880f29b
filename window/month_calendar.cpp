#include "window/month_calendar.h"

#include <QLatin1String>
#include <QWidget>

namespace tarvo {

MonthCalendar::MonthCalendar(QWidget* parent)
    : QCalendarWidget(parent), m_saturday_format(weekdayTextFormat(Qt::Saturday)),
      m_sunday_format(weekdayTextFormat(Qt::Sunday))
{
    // QCalendarWidget leaves its arrow buttons, its year box and its table of days without
    // names, so a screen reader would announce them as bare "button", "spin box" and "table".
    const struct {
        const char* part;
        const char* name;
    } kPartNames[] = {
        {"qt_calendar_prevmonth", "Previous month"},
        {"qt_calendar_nextmonth", "Next month"},
        {"qt_calendar_yearedit", "Year"},
        {"qt_calendar_calendarview", "Dates"},
    };
    for (const auto& part_name : kPartNames) {
        if (auto* part = findChild<QWidget*>(QLatin1String(part_name.part)))
            part->setAccessibleName(QLatin1String(part_name.name));
    }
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

} // namespace tarvo
