#include "window/qt/results_list.h"

#include <algorithm>
#include <cmath>

#include <QByteArray>
#include <QClipboard>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRawFont>
#include <QScrollBar>
#include <QStyle>

#include "window/qt/results_list_accessible.h"

namespace tarvo::qt {
namespace {

// The big-endian 16-bit value at that offset of a font table; 0 past its end.
int TableValue(const QByteArray& table, qsizetype offset, bool is_signed)
{
    if (table.size() < offset + 2)
        return 0;
    const int value = (static_cast<unsigned char>(table[offset]) << 8) |
                      static_cast<unsigned char>(table[offset + 1]);
    return is_signed && value >= 0x8000 ? value - 0x10000 : value;
}

} // namespace

int LinePitch(const QFont& font)
{
    // Windows takes a font's full height from its OS/2 table's winAscent and winDescent, or from
    // its hhea table where those are zero; Qt takes the typographic ascent and descent of a font
    // that asks for them, as Tahoma does, and lines would stand closer than on Windows.
    const QRawFont raw = QRawFont::fromFont(font);
    const qreal units = raw.unitsPerEm();
    if (raw.isValid() && units > 0) {
        const QByteArray os2 = raw.fontTable("OS/2");
        int ascent = TableValue(os2, 74, false);
        int descent = TableValue(os2, 76, false);
        if (ascent + descent == 0) {
            const QByteArray hhea = raw.fontTable("hhea");
            ascent = TableValue(hhea, 4, true);
            descent = -TableValue(hhea, 6, true);
        }
        if (ascent + descent > 0) {
            const qreal scale = raw.pixelSize() / units;
            return static_cast<int>(std::lround(ascent * scale) + std::lround(descent * scale));
        }
    }
    // A font without those tables (a bitmap or Type 1 font): Qt's own height.
    return QFontMetrics(font).height();
}

ResultsList::ResultsList(QWidget* parent) : QAbstractScrollArea(parent)
{
    static const bool factory_installed = [] {
        QAccessible::installFactory(&AccessibleResultsList);
        return true;
    }();
    Q_UNUSED(factory_installed);
    Remeasure();
}

void ResultsList::AppendLine(std::string_view utf8_line)
{
    m_lines.Append(utf8_line);
    const QStyleOptionViewItem option = LineOption();
    if (m_line_height == 0)
        m_line_height = LinePitch(font());
    const int row = LineCount() - 1;
    const int width =
        LineSize(option, QString::fromUtf8(utf8_line.data(), qsizetype(utf8_line.size()))).width();
    const bool wider = width > m_widest;
    m_widest = std::max(m_widest, width);
    UpdateScrollBars();
    // A wider line widens every line's highlight; otherwise only the new line is drawn, and only
    // if it shows.
    if (wider)
        viewport()->update();
    else
        viewport()->update(LineRect(row));
    TellAssistiveTechnology(row, QAccessible::ObjectCreated);
    AnnounceLine(row);
}

int ResultsList::LineCount() const
{
    return static_cast<int>(m_lines.Size());
}

QString ResultsList::Line(int row) const
{
    if (row < 0 || row >= LineCount())
        return {};
    const std::string_view line = m_lines.At(static_cast<std::size_t>(row));
    return QString::fromUtf8(line.data(), qsizetype(line.size()));
}

QRect ResultsList::LineRect(int row) const
{
    const int top = verticalScrollBar()->value();
    return {-horizontalScrollBar()->value(), (row - top) * m_line_height,
            std::max(viewport()->width(), m_widest), m_line_height};
}

int ResultsList::RowAt(QPoint point) const
{
    if (m_line_height <= 0 || point.y() < 0 || !viewport()->rect().contains(point))
        return -1;
    const int row = verticalScrollBar()->value() + point.y() / m_line_height;
    return row < LineCount() ? row : -1;
}

void ResultsList::paintEvent(QPaintEvent* event)
{
    const int rows = LineCount();
    if (rows == 0 || m_line_height <= 0)
        return;
    QPainter painter(viewport());
    const QRect area = event->rect();
    const int top = verticalScrollBar()->value();
    const int first = top + std::max(0, area.top()) / m_line_height;
    const int last = std::min(rows - 1, top + std::max(0, area.bottom()) / m_line_height);
    const QStyleOptionViewItem option = LineOption();
    const bool focused = hasFocus();
    for (int row = first; row <= last; ++row) {
        QStyleOptionViewItem line = option;
        line.rect = LineRect(row);
        line.text = Line(row);
        if (row == m_selected)
            line.state |= QStyle::State_Selected;
        if (focused && row == m_current)
            line.state |= QStyle::State_HasFocus;
        style()->drawControl(QStyle::CE_ItemViewItem, &line, &painter, this);
    }
}

void ResultsList::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        if (m_selected >= 0)
            QGuiApplication::clipboard()->setText(Line(m_selected));
        return;
    }
    const int last = LineCount() - 1;
    // A page keeps one line of the last page in view.
    const int page = std::max(1, VisibleRows() - 1);
    int target = 0;
    switch (event->key()) {
    case Qt::Key_Up:
        target = m_current - 1;
        break;
    case Qt::Key_Down:
        target = m_current + 1;
        break;
    case Qt::Key_PageUp:
        target = m_current - page;
        break;
    case Qt::Key_PageDown:
        target = m_current + page;
        break;
    case Qt::Key_Home:
        target = 0;
        break;
    case Qt::Key_End:
        target = last;
        break;
    case Qt::Key_Left:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
        return;
    case Qt::Key_Right:
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        return;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    if (last >= 0)
        SelectRow(std::clamp(target, 0, last));
}

void ResultsList::mousePressEvent(QMouseEvent* event)
{
    const int row = RowAt(event->position().toPoint());
    if (row >= 0)
        SelectRow(row);
    else
        QAbstractScrollArea::mousePressEvent(event);
}

void ResultsList::mouseMoveEvent(QMouseEvent* event)
{
    // Dragging with the button held moves the selection along, as in a list box.
    const int row = RowAt(event->position().toPoint());
    if ((event->buttons() & Qt::LeftButton) != 0 && row >= 0 && row != m_current)
        SelectRow(row);
}

void ResultsList::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // Reached by the keyboard, the list gives its first line the keyboard's attention (without
    // selecting it), so that the arrow keys start from there.
    if (m_current < 0 && LineCount() > 0 && event->reason() != Qt::MouseFocusReason)
        m_current = 0;
    viewport()->update();
    // Qt tells assistive technology that the list has the focus once this handler has returned,
    // and a screen reader then reads the list alone ("list with 2 items"). The line with the
    // keyboard's attention is told of after that, so that it is read too.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (hasFocus() && m_current >= 0)
                TellAssistiveTechnology(m_current, QAccessible::Focus);
        },
        Qt::QueuedConnection);
}

void ResultsList::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

void ResultsList::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void ResultsList::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        Remeasure();
    else if (event->type() == QEvent::FontChange)
        RemeasureForFont();
}

void ResultsList::RemeasureForFont()
{
    if (m_font_remeasure_pending)
        return;
    m_font_remeasure_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_font_remeasure_pending = false;
            if (font() != m_measured_font)
                Remeasure();
        },
        Qt::QueuedConnection);
}

void ResultsList::scrollContentsBy(int, int)
{
    viewport()->update();
}

QStyleOptionViewItem ResultsList::LineOption() const
{
    QStyleOptionViewItem option;
    option.initFrom(this);
    option.state &= ~QStyle::State_MouseOver;
    option.font = font();
    if (!hasFocus())
        option.state &= ~QStyle::State_Active;
    option.state &= ~QStyle::State_HasFocus;
    const int icon = style()->pixelMetric(QStyle::PM_ListViewIconSize, nullptr, this);
    option.decorationSize = QSize(icon, icon);
    option.decorationPosition = QStyleOptionViewItem::Left;
    option.decorationAlignment = Qt::AlignCenter;
    option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    option.textElideMode = Qt::ElideRight;
    option.showDecorationSelected =
        style()->styleHint(QStyle::SH_ItemView_ShowDecorationSelected, nullptr, this) != 0;
    option.features = QStyleOptionViewItem::HasDisplay;
    option.locale = locale();
    option.widget = this;
    return option;
}

QSize ResultsList::LineSize(QStyleOptionViewItem option, const QString& line) const
{
    option.text = line;
    return style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
}

void ResultsList::Remeasure()
{
    // An empty list measures nothing: its font is first needed for its first line, so the window
    // opens without loading it.
    m_line_height = 0;
    m_widest = 0;
    m_measured_font = font();
    if (LineCount() > 0) {
        const QStyleOptionViewItem option = LineOption();
        m_line_height = LinePitch(font());
        for (int row = 0; row < LineCount(); ++row)
            m_widest = std::max(m_widest, LineSize(option, Line(row)).width());
    }
    UpdateScrollBars();
    viewport()->update();
}

void ResultsList::UpdateScrollBars()
{
    // Vertically the list moves a whole line at a time; sideways by pixels.
    const int visible = VisibleRows();
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(visible);
    verticalScrollBar()->setRange(0, std::max(0, LineCount() - visible));
    const int width = viewport()->width();
    horizontalScrollBar()->setSingleStep(std::max(1, m_line_height));
    horizontalScrollBar()->setPageStep(width);
    horizontalScrollBar()->setRange(0, std::max(0, m_widest - width));
}

int ResultsList::VisibleRows() const
{
    return m_line_height > 0 ? std::max(1, viewport()->height() / m_line_height) : 1;
}

void ResultsList::SelectRow(int row)
{
    if (row < 0 || row >= LineCount())
        return;
    const QRect before = LineRect(m_current).united(LineRect(m_selected));
    const bool selection_moved = row != m_selected;
    m_current = row;
    m_selected = row;
    ScrollTo(row);
    viewport()->update(before);
    viewport()->update(LineRect(row));
    if (hasFocus())
        TellAssistiveTechnology(row, QAccessible::Focus);
    if (selection_moved)
        TellAssistiveTechnology(row, QAccessible::Selection);
}

void ResultsList::ScrollTo(int row)
{
    QScrollBar& bar = *verticalScrollBar();
    const int visible = VisibleRows();
    if (row < bar.value())
        bar.setValue(row);
    else if (row >= bar.value() + visible)
        bar.setValue(row - visible + 1);
}

void ResultsList::AnnounceLine(int row) const
{
    if (!QAccessible::isActive())
        return;
    if (auto* list = dynamic_cast<ResultsListAccessible*>(
            QAccessible::queryAccessibleInterface(const_cast<ResultsList*>(this))))
        list->AnnounceLine(row);
}

void ResultsList::TellAssistiveTechnology(int row, QAccessible::Event event) const
{
    if (!QAccessible::isActive())
        return;
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(const_cast<ResultsList*>(this));
    if (list == nullptr)
        return;
    if (QAccessibleInterface* line = list->child(row)) {
        QAccessibleEvent notice(line, event);
        QAccessible::updateAccessibility(&notice);
    }
}

} // namespace tarvo::qt
