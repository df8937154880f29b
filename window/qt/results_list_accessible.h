#pragma once
// The results list as assistive technology sees it: a list whose items are its lines, each named
// by its text, with its selection, focus and place on screen, and the notification that tells of
// each new line. Qt asks the factory installed by the list for the interface of each ResultsList.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAccessibleWidget>
#include <QHash>
#include <QRect>
#include <QString>

#include "window/qt/item_accessible.h"

namespace tarvo::qt {

class ResultsList;

// One line of the list: a list item named by its text.
class LineAccessible final : public ItemAccessible {
public:
    LineAccessible(ResultsList* list, int row);

    bool isValid() const override;
    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QRect rect() const override;
    QAccessible::State state() const override;

    int Row() const { return m_row; }

private:
    ResultsList* List() const;

    int m_row;
};

// The announcement of a line just added, which the focus, on the button, is not on: a
// notification named by the line, that the list shows each time a line is appended. A screen
// reader does not read a list it is not in: Orca 43 says nothing of a new child of one, and Qt 6.4
// has no event that asks for a text to be said (announcements came with Qt 6.8); but Orca says a
// notification that is shown, wherever the focus is ("notification A loan of ..."). The
// notification's parent is the list; it is none of the list's children, which are its lines.
class LineAnnouncement final : public ItemAccessible {
public:
    explicit LineAnnouncement(ResultsList* list);

    bool isValid() const override { return Control() != nullptr; }
    QString text(QAccessible::Text kind) const override;
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QRect rect() const override { return {}; }
    QAccessible::State state() const override { return {}; }

    // The line it tells of next.
    void SetLine(const QString& line) { m_line = line; }

private:
    QString m_line;
};

// The list: its children are its lines, made when first asked for and kept, as lines never
// change.
class ResultsListAccessible final : public QAccessibleWidget {
public:
    explicit ResultsListAccessible(ResultsList* list);
    ~ResultsListAccessible() override;
    ResultsListAccessible(const ResultsListAccessible&) = delete;
    ResultsListAccessible& operator=(const ResultsListAccessible&) = delete;

    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // Shows the notification of the line at row, just appended (LineAnnouncement).
    void AnnounceLine(int row);

private:
    ResultsList& List() const;

    mutable QHash<int, QAccessible::Id> m_lines;
    QAccessible::Id m_announcement = 0;
};

// The factory Qt asks for an object's interface (QAccessible::installFactory): a ResultsList's,
// and null for any other object.
QAccessibleInterface* AccessibleResultsList(const QString& class_name, QObject* object);

} // namespace tarvo::qt
