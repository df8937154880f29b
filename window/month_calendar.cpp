#include "window/month_calendar.h"

namespace tarvo {

MonthCalendar::MonthCalendar(QWidget* parent)
    : QCalendarWidget(parent),
      m_saturday_format(weekdayTextFormat(Qt::Saturday)),
      m_sunday_format(weekdayTextFormat(Qt::Sunday))
{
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
