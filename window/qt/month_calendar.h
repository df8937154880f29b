#pragma once
// A month calendar whose day-name row and weekend dates a form can style. QCalendarWidget sets
// those only through methods (header and weekday text formats), so a form could not hold them;
// here they are properties, set from the form like any other.

#include <QCalendarWidget>
#include <QColor>
#include <QTextCharFormat>

namespace tarvo::qt {

class DatesAccessible;

class MonthCalendar final : public QCalendarWidget {
    Q_OBJECT
    // The day names ("Mon", "Tue", ...) in the calendar's font made bold.
    Q_PROPERTY(bool dayNamesBold READ DayNamesBold WRITE SetDayNamesBold)
    // The colour of the day names; an invalid colour leaves the palette's text colour.
    Q_PROPERTY(QColor dayNameColor READ DayNameColor WRITE SetDayNameColor)
    // Whether Saturdays and Sundays stand out in red, as QCalendarWidget draws them by default;
    // when false they look like every other date.
    Q_PROPERTY(bool weekendsMarked READ WeekendsMarked WRITE SetWeekendsMarked)

public:
    explicit MonthCalendar(QWidget* parent = nullptr);

    bool DayNamesBold() const { return m_day_names_bold; }
    void SetDayNamesBold(bool bold);
    QColor DayNameColor() const { return m_day_name_color; }
    void SetDayNameColor(const QColor& color);
    bool WeekendsMarked() const { return m_weekends_marked; }
    void SetWeekendsMarked(bool marked);

private:
    // Keeps Qt from searching its fallback icon theme for the arrows while the calendar is built.
    class OwnArrowsScope;
    MonthCalendar(QWidget* parent, const OwnArrowsScope& scope);

    void ApplyDayNameFormat();
    // The interface of the table of dates while assistive technology is active; null otherwise.
    DatesAccessible* DatesInterface() const;

    bool m_day_names_bold = false;
    QColor m_day_name_color;
    bool m_weekends_marked = true;
    QTextCharFormat m_saturday_format;
    QTextCharFormat m_sunday_format;
};

} // namespace tarvo::qt
