#include "window/qt/main_window.h"

#include <utility>

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QString>

#include "calculation/calculate_click.h"
#include "window/qt/contrast.h"
#include "window/qt/field_accessible.h"
#include "window/qt/user_feedback.h"

namespace tarvo::qt {

namespace {

bool SameColours(const QPalette& first, const QPalette& second)
{
    for (int group = 0; group < QPalette::NColorGroups; ++group) {
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colour_group = static_cast<QPalette::ColorGroup>(group);
            const auto colour_role = static_cast<QPalette::ColorRole>(role);
            if (first.color(colour_group, colour_role).rgba() !=
                second.color(colour_group, colour_role).rgba())
                return false;
        }
    }
    return true;
}

} // namespace

MainWindow::MainWindow(PictureRotation rotation, std::shared_ptr<UserFeedback> feedback,
                       std::string locale_name, QWidget* parent)
    : QWidget(parent), m_rotation(std::move(rotation)), m_feedback(std::move(feedback)),
      m_locale_name(std::move(locale_name))
{
    if (m_feedback == nullptr)
        m_feedback = std::make_shared<SystemFeedback>(*this);
    InstallAccessibleFields();
    m_ui.setupUi(this);
    m_form_palette = palette();
    // On a desktop whose palette is the window's own (Qt's default, GTK's light Adwaita) every
    // control has it already, and start-up is spared the work.
    if (!SameColours(QApplication::palette(), m_form_palette))
        FollowDesktopContrast();
    QCoreApplication::instance()->installEventFilter(this);
    connect(m_ui.Command1, &QPushButton::clicked, this, [this] {
        CalculateClick(*this, *m_feedback, m_rotation, windowTitle().toStdString(), m_locale_name);
    });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The desktop's palette changes when the user picks another theme while the program runs.
    // Qt tells the application and the controls, not the window, hence the filter.
    if (watched == QCoreApplication::instance() &&
        event->type() == QEvent::ApplicationPaletteChange)
        FollowDesktopContrast();
    return QWidget::eventFilter(watched, event);
}

void MainWindow::FollowDesktopContrast()
{
    const bool high_contrast = AsksForHighContrast(QApplication::palette());
    // Qt passes a palette down only to controls without a style sheet: a control under one takes
    // the application's. So every control is given the window's palette itself. A control under
    // a style sheet that has been polished (by being shown, or measured: the calendar measures
    // its parts as it is built) keeps the palette it had before the sheet's colours and puts it
    // back when unpolished; so it is unpolished before its palette changes and polished again
    // after, which also makes it read its sheet anew for the window's property.
    QWidgetList polished;
    for (QWidget* control : findChildren<QWidget*>()) {
        if (control->testAttribute(Qt::WA_WState_Polished)) {
            control->style()->unpolish(control);
            polished.append(control);
        }
    }
    const QPalette colours = high_contrast ? QPalette() : m_form_palette;
    setPalette(colours);
    for (QWidget* control : findChildren<QWidget*>())
        control->setPalette(colours);
    // The form's style sheets hold their fixed colours for highContrast false.
    setProperty("highContrast", high_contrast);
    for (QWidget* control : std::as_const(polished))
        control->style()->polish(control);
    update();
}

QLineEdit& MainWindow::Field(InputField field) const
{
    switch (field) {
    case InputField::Sales:
        return *m_ui.txtSales;
    case InputField::Down:
        return *m_ui.txtDown;
    case InputField::Rate:
        return *m_ui.txtRate;
    case InputField::Years:
        return *m_ui.txtYears;
    }
    Q_UNREACHABLE();
    return *m_ui.txtSales;
}

std::string MainWindow::FieldText(InputField field) const
{
    return Field(field).text().toStdString();
}

void MainWindow::ShowPicture(const std::string& path)
{
    // Decoded at the box's size in device pixels: sharp on a high-density screen, and never
    // larger than the box needs.
    QLabel& box = *m_ui.Image1;
    const qreal ratio = box.devicePixelRatioF();
    const QImage image = m_pictures.Load(HostPicturePath(path), box.size() * ratio);
    QPixmap picture = QPixmap::fromImage(image);
    picture.setDevicePixelRatio(ratio);
    box.setPixmap(picture);
}

void MainWindow::Alert()
{
    m_feedback->Alert();
}

void MainWindow::AppendLine(const std::string& line)
{
    m_ui.List1->AppendLine(line);
}

void MainWindow::FocusField(InputField field)
{
    QLineEdit& box = Field(field);
    box.setFocus(Qt::OtherFocusReason);
    box.selectAll();
}

} // namespace tarvo::qt
