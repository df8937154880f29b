// The window as a screen reader sees it through Qt's accessibility interface: every control with
// the role and the name that are read out, and nothing visible left without a name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QString>
#include <QWidget>

#include "tests/qt/window_fixture.h"

namespace tarvo::qt::test {
namespace {

struct AccessibleCase {
    const char* control; // object name, in the form or inside the calendar
    QAccessible::Role role;
    QString name;
};

// Fields by their captions, the button by its caption, the list and the picture by what they
// are, the banner and the contact box by their text.
// clang-format off
const AccessibleCase kControls[] = {
    //  control                     role                          name
    {"Label1", QAccessible::StaticText, "Sale Price"},
    {"Label4", QAccessible::StaticText, "Down Payment:"},
    {"Label2", QAccessible::StaticText, "Interest Rate:"},
    {"Label3", QAccessible::StaticText, "Years:"},
    {"txtSales", QAccessible::EditableText, "Sale Price"},
    {"txtDown", QAccessible::EditableText, "Down Payment:"},
    {"txtRate", QAccessible::EditableText, "Interest Rate:"},
    {"txtYears", QAccessible::EditableText, "Years:"},
    {"Command1", QAccessible::Button, "Calculate Payment"},
    {"List1", QAccessible::List, "Results"},
    {"Image1", QAccessible::Graphic, "Property picture"},
    {"Text2", QAccessible::EditableText, "Quennholt Realtors, Velmora, QV 40471"},
    {"Text1", QAccessible::EditableText, "Idra T. Vellane GRI 555-013-2786"},
    {"Calendar1", QAccessible::Table, "Calendar"},
    {"qt_calendar_prevmonth", QAccessible::Button, "Previous month"},
    {"qt_calendar_nextmonth", QAccessible::Button, "Next month"},
    {"qt_calendar_monthbutton", QAccessible::ButtonMenu, "June"}, // opens the list of months
    {"qt_calendar_yearbutton", QAccessible::Button, "2003"},
    {"qt_calendar_calendarview", QAccessible::Table, "Dates"},
};
// clang-format on

TEST_F(WindowTest, EveryControlHasTheRoleAndNameAScreenReaderReads)
{
    for (const AccessibleCase& c : kControls) {
        SCOPED_TRACE(c.control);
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(&Find(c.control));
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->role(), c.role);
        EXPECT_EQ(control->text(QAccessible::Name), c.name);
    }
}

// The year box appears only while the year is being edited; it is named all the same.
TEST_F(WindowTest, TheCalendarsYearBoxIsNamed)
{
    QAccessibleInterface* year =
        QAccessible::queryAccessibleInterface(&Find("qt_calendar_yearedit"));
    ASSERT_NE(year, nullptr);
    EXPECT_EQ(year->role(), QAccessible::SpinBox);
    EXPECT_EQ(year->text(QAccessible::Name), "Year");
}

// Roles that only hold or frame other objects, which screen readers pass over.
bool IsContainer(QAccessible::Role role)
{
    return role == QAccessible::Client || role == QAccessible::Pane ||
           role == QAccessible::Grouping || role == QAccessible::Window ||
           role == QAccessible::Cell || role == QAccessible::ToolBar;
}

// The path of every visible object below node that a screen reader would announce with no name.
void CollectUnnamed(QAccessibleInterface& node, const std::string& path,
                    std::vector<std::string>& unnamed)
{
    for (int index = 0; index < node.childCount(); ++index) {
        QAccessibleInterface* child = node.child(index);
        if (child == nullptr || child->state().invisible)
            continue;
        const std::string child_path = path + "/" + std::to_string(child->role()) + ":" +
                                       child->text(QAccessible::Name).toStdString();
        if (!IsContainer(child->role()) && child->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.push_back(child_path);
        CollectUnnamed(*child, child_path, unnamed);
    }
}

TEST_F(WindowTest, NothingVisibleIsLeftWithoutAName)
{
    QAccessibleInterface* window = QAccessible::queryAccessibleInterface(m_window.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->text(QAccessible::Name), "TARVO");
    std::vector<std::string> unnamed;
    CollectUnnamed(*window, "TARVO", unnamed);
    EXPECT_TRUE(unnamed.empty()) << "unnamed (path of role:name): "
                                 << ::testing::PrintToString(unnamed);
}

} // namespace
} // namespace tarvo::qt::test
