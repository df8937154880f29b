#pragma once
// The results list: the lines of every successful calculation, in the order they were made. It is
// append-only and may grow to hundreds of thousands of lines in a long day, so it keeps its lines
// as packed UTF-8 (about the line's own length in bytes each) and knows every line's place by
// arithmetic: all lines have one height, the line pitch of Windows' list box in the list's font
// (LinePitch), and the list is as wide as its widest line. Adding a line measures that line alone
// and never lays out the lines already there, so the last click of a long day is as quick as the
// first.
//
// It behaves as a single-selection list box: a click or the arrow, page, Home and End keys select
// a line, Ctrl+C copies it, and the lines are drawn by the style as item views draw theirs. A
// screen reader sees a list whose items are the lines (results_list_accessible.h).

#include <string_view>

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QFont>
#include <QRect>
#include <QString>
#include <QStyleOptionViewItem>

#include "window/qt/packed_lines.h"

namespace tarvo::qt {

// The height of a line in a list of that font, in the font's pixels, as Windows' list box makes it
// (LB_GETITEMHEIGHT): the font's ascent and descent for Windows, each rounded to whole pixels.
// Tahoma 8.25 pt bold, 11 pixels: 2049 and 423 of 2048 units give 11 + 2 = 13 (where Qt's own
// line height, from the font's typographic metrics, is 11).
int LinePitch(const QFont& font);

class ResultsList final : public QAbstractScrollArea {
    Q_OBJECT

public:
    explicit ResultsList(QWidget* parent = nullptr);

    // Adds a line at the end, neither selecting it nor scrolling to it.
    void AppendLine(std::string_view utf8_line);

    int LineCount() const;
    QString Line(int row) const;
    // The line that has the keyboard's attention and the selected line; -1 when there is none.
    int CurrentRow() const { return m_current; }
    int SelectedRow() const { return m_selected; }
    // Selects the line, gives it the keyboard's attention and scrolls it into view; a row that is
    // not a line changes nothing.
    void SelectRow(int row);
    // Where a line is drawn, in the viewport's coordinates (outside the viewport when scrolled
    // away); and the line at a point of the viewport, -1 for none.
    QRect LineRect(int row) const;
    int RowAt(QPoint point) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // The style's description of a line as item views give it, without the line's own state.
    QStyleOptionViewItem LineOption() const;
    // A line's size as the style lays it out, from the option LineOption gave.
    QSize LineSize(QStyleOptionViewItem option, const QString& line) const;
    // Measures the line height and every line's width anew, after the font or style changed.
    void Remeasure();
    // A new font is measured once the event that set it has been handled, and only if it still
    // differs from the font the lines were measured in: a control under a style sheet that is
    // polished anew (as the window does when the desktop's theme changes) loses its sheet's font
    // and gets it back, which must not measure a long list twice for nothing.
    void RemeasureForFont();
    void UpdateScrollBars();
    int VisibleRows() const;
    void ScrollTo(int row);
    void TellAssistiveTechnology(int row, QAccessible::Event event) const;
    // Has assistive technology say the line just appended at row, where the focus is
    // (results_list_accessible.h).
    void AnnounceLine(int row) const;

    PackedLines m_lines;
    int m_line_height = 0;
    int m_widest = 0;
    int m_current = -1;
    int m_selected = -1;
    QFont m_measured_font;
    bool m_font_remeasure_pending = false;
};

} // namespace tarvo::qt
