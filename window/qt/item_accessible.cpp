/*
 * Gives an item the control's window and interface, or null once the control is gone.
 */
#include "window/qt/item_accessible.h"

#include <QWindow>

namespace tarvo::qt {

QWindow* ItemAccessible::window() const
{
    return m_control != nullptr ? m_control->window()->windowHandle() : nullptr;
}

QAccessibleInterface* ItemAccessible::parent() const
{
    return QAccessible::queryAccessibleInterface(m_control.data());
}

} // namespace tarvo::qt
