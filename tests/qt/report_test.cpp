// Failing clicks through the real window, under every locale of the table both windows' tests
// share: the report's exact text, the field that has the focus afterwards with its text selected,
// and the window otherwise as the failing step left it.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include "tests/support/report_cases.h"
#include "window_fixture.h"

namespace tarvo::qt::test {
namespace {

constexpr std::array<const char*, 4> kFieldNames = {"txtSales", "txtDown", "txtRate", "txtYears"};

TEST_F(WindowTest, AFailingClickReportsWhatToTypeAndFocusesTheFieldToChange)
{
    m_draw = DrawFor(3);
    std::string locale = "(none yet)";
    for (const tarvo::test::ReportCase& c : tarvo::test::ReportCases()) {
        SCOPED_TRACE(c.name);
        if (c.locale != locale) {
            locale = m_locale = c.locale;
            OpenWindow();
            m_window->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        }
        for (std::size_t field = 0; field < kFieldNames.size(); ++field)
            Find<QLineEdit>(kFieldNames[field]).setText(QString::fromStdString(c.fields[field]));
        Find<QPushButton>("Command1").setFocus();
        const qint64 picture = ShownPictureKey();
        const QStringList lines = Lines();
        const std::size_t reports = m_feedback->reports.size();

        ClickCalculate();

        ASSERT_EQ(m_feedback->reports.size(), reports + 1);
        EXPECT_EQ(m_feedback->reports.back().kind, c.kind);
        EXPECT_EQ(m_feedback->reports.back().text, c.text);
        auto& focused = Find<QLineEdit>(kFieldNames[static_cast<std::size_t>(c.focus)]);
        EXPECT_EQ(QApplication::focusWidget(), &focused);
        EXPECT_EQ(focused.selectedText(), focused.text()) << "typing must replace the whole text";
        for (std::size_t field = 0; field < kFieldNames.size(); ++field)
            EXPECT_EQ(Find<QLineEdit>(kFieldNames[field]).text().toStdString(), c.fields[field]);
        EXPECT_EQ(Lines(), lines);
        if (!c.after_picture) {
            EXPECT_EQ(ShownPictureKey(), picture) << "the picture changed before the failure";
        }
    }
}

} // namespace
} // namespace tarvo::qt::test
