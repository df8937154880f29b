#pragma once
// An object that assistive technology sees inside a control without being a widget of its own: a
// line of the results list, the notification of a new line, a date of the calendar. It has no
// children and no text to set; its window is the control's, its parent the control's interface.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QPointer>
#include <QString>
#include <QWidget>

class QWindow;

namespace tarvo::qt {

class ItemAccessible : public QAccessibleInterface {
public:
    explicit ItemAccessible(QWidget* control) : m_control(control) { }

    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override { }

protected:
    // The control, null once it is gone.
    QWidget* Control() const { return m_control.data(); }

private:
    QPointer<QWidget> m_control;
};

} // namespace tarvo::qt
