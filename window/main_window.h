#pragma once
// The window TARVO: the form of tarvo.ui, bound to the calculate command. The form holds all of
// the window's content; this class only connects the button's click to CalculateCommand and
// serves the command's requests on the form's controls.

#include <memory>
#include <string>

#include <QWidget>

#include "calculation/calculate_command.h"
#include "pictures/picture_rotation.h"
#include "ui_tarvo.h"
#include "window/picture_loader.h"
#include "window/user_feedback.h"

namespace tarvo {

class MainWindow final : public QWidget, private WindowServices {
    Q_OBJECT

public:
    // The program's window takes the default rotation (the fixed picture folder, a clock-seeded
    // draw) and the desktop's feedback; tests pass a folder and draw of their own and record the
    // alerts and reports.
    explicit MainWindow(PictureRotation rotation = PictureRotation(),
                        std::shared_ptr<UserFeedback> feedback = std::make_shared<SystemFeedback>(),
                        QWidget* parent = nullptr);

private:
    // Runs one calculation. The one place where a RuntimeError is caught: it goes to the failure
    // report, and the window stays as the failing step left it.
    void OnCalculateClicked();

    std::string FieldText(InputField field) const override;
    void ShowPicture(const std::string& path) override;
    void Alert() override;
    void AppendLine(const std::string& line) override;

    Ui::TARVO m_ui;
    PictureRotation m_rotation;
    std::shared_ptr<UserFeedback> m_feedback;
    // Keeps the picture last shown, so a click that draws the same unchanged file again does not
    // decode it again.
    PictureLoader m_pictures;
};

} // namespace tarvo
