#pragma once
// The window TARVO: the form of tarvo.ui, bound to the calculate command. The form holds all of
// the window's content; this class only connects the button's click to CalculateCommand, serves
// the command's requests on the form's controls, and tells the form whether the desktop asks for
// high contrast.

#include <memory>
#include <string>

#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include "calculation/calculate_command.h"
#include "calculation/user_feedback.h"
#include "pictures/picture_rotation.h"
#include "ui_tarvo.h"
#include "window/qt/picture_loader.h"

namespace tarvo::qt {

class MainWindow final : public QWidget, private WindowServices {
    Q_OBJECT

public:
    // The program's window takes the default rotation (the fixed picture folder, a clock-seeded
    // draw), where feedback is null the desktop's feedback, and the user's locale; tests pass a
    // folder and draw of their own, record the alerts and reports, and may name a locale.
    explicit MainWindow(PictureRotation rotation = PictureRotation(),
                        std::shared_ptr<UserFeedback> feedback = nullptr,
                        std::string locale_name = "", QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The form draws the whole window on its own light palette, the one its fixed colours were
    // chosen against, whatever the desktop's theme, as programs with colours of their own keep
    // them on a dark desktop. Where the desktop's palette asks for high contrast, the window
    // takes the desktop's palette instead and marks itself, which sets the form's fixed colours
    // aside: every control then shows the theme's own colours.
    void FollowDesktopContrast();

    QLineEdit& Field(InputField field) const;

    std::string FieldText(InputField field) const override;
    void ShowPicture(const std::string& path) override;
    void Alert() override;
    void AppendLine(const std::string& line) override;
    void FocusField(InputField field) override;

    Ui::TARVO m_ui;
    QPalette m_form_palette;
    PictureRotation m_rotation;
    std::shared_ptr<UserFeedback> m_feedback;
    // The locale whose conventions each click reads: the user's where empty.
    std::string m_locale_name;
    // Keeps the picture last shown, so a click that draws the same unchanged file again does not
    // decode it again.
    PictureLoader m_pictures;
};

} // namespace tarvo::qt
