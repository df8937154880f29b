#include "window/main_window.h"

#include <utility>

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QString>

#include "runtime/number_conventions.h"
#include "runtime/runtime_error.h"

namespace tarvo {

MainWindow::MainWindow(PictureRotation rotation, std::shared_ptr<UserFeedback> feedback,
                       QWidget* parent)
    : QWidget(parent), m_rotation(std::move(rotation)), m_feedback(std::move(feedback))
{
    m_ui.setupUi(this);
    connect(m_ui.Command1, &QPushButton::clicked, this, &MainWindow::OnCalculateClicked);
}

void MainWindow::OnCalculateClicked()
{
    try {
        // The locale is read on every click, so a change of the user's settings takes effect at
        // the next calculation.
        CalculateCommand(*this, ConventionsOfLocale(""), m_rotation);
    } catch (const RuntimeError& error) {
        m_feedback->ReportFailure(*this, error);
    }
}

std::string MainWindow::FieldText(InputField field) const
{
    switch (field) {
    case InputField::Sales:
        return m_ui.txtSales->text().toStdString();
    case InputField::Down:
        return m_ui.txtDown->text().toStdString();
    case InputField::Rate:
        return m_ui.txtRate->text().toStdString();
    case InputField::Years:
        return m_ui.txtYears->text().toStdString();
    }
    Q_UNREACHABLE();
    return {};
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

} // namespace tarvo
