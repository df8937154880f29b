#pragma once
// The window TARVO on Windows: the controls of form.h, made from the platform's standard classes,
// bound to the calculate command. Every control is made as form_builder.h works it out from the
// table; this class hands that to Windows for the monitor's dpi, gives the controls their colours,
// draws the button, moves the focus as a dialog does, and serves the command's requests on them.

#include <windows.h>

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calculation/calculate_command.h"
#include "calculation/user_feedback.h"
#include "pictures/picture_rotation.h"
#include "window/win32/announcer.h"
#include "window/win32/form.h"
#include "window/win32/picture_loader.h"

namespace tarvo::win32 {

// Whether the desktop asks for high contrast; the system's answer unless a test gives its own.
using HighContrastQuery = std::function<bool()>;
bool SystemHighContrast();

class MainWindow final : private WindowServices {
public:
    // The program's window takes the default rotation (the fixed picture folder, a clock-seeded
    // draw), where feedback is null Windows' own feedback, and the user's regional settings;
    // tests pass a folder and draw of their own, record the alerts and reports, may name a locale,
    // say whether high contrast is on, and record the notifications that tell screen readers of
    // new lines (announcer.h). The window is created hidden.
    explicit MainWindow(HINSTANCE instance, PictureRotation rotation = PictureRotation(),
                        std::shared_ptr<UserFeedback> feedback = nullptr,
                        std::string locale_name = "",
                        HighContrastQuery high_contrast = SystemHighContrast,
                        RaiseNotification raise_notification = nullptr);
    ~MainWindow() override;
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;

    HWND Handle() const { return m_window; }
    // The control form.h defines under that name.
    HWND Control(form::ControlName name) const;
    // Shows the window and puts the focus in the first field.
    void Show(int show_command);
    // Handles a message of the message loop when it moves the focus or presses a button from the
    // keyboard, as a dialog does; false when the message is left to the loop.
    bool HandleDialogKey(MSG& message);
    // The dpi the window is laid out for.
    UINT Dpi() const { return m_dpi; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT Handle(UINT message, WPARAM w, LPARAM l);

    void CreateControls();
    // Places, sizes and fonts for a dpi; the picture keeps its bitmap, stretched to the box.
    void Layout(UINT dpi);
    void ApplyColours();
    int Scaled(int pixels) const;
    HFONT MakeFont(const form::Font& font) const;
    COLORREF ColourOf(const form::Colour& colour) const;
    SIZE PictureBox() const;
    void ShowBitmap(Bitmap bitmap);
    // Widens the list's scrolling to the line, where it is its widest.
    void MeasureLine(const std::wstring& line);
    void MoveFocus(bool backwards);
    // Puts the list's selected line on the clipboard; with none selected the clipboard keeps what
    // it holds.
    void CopySelectedLine() const;
    void DrawButton(const DRAWITEMSTRUCT& item) const;
    LRESULT ControlColour(HDC dc, HWND control);

    HWND Field(InputField field) const;

    std::string FieldText(InputField field) const override;
    void ShowPicture(const std::string& path) override;
    void Alert() override;
    void AppendLine(const std::string& line) override;
    void FocusField(InputField field) override;

    HINSTANCE m_instance;
    PictureRotation m_rotation;
    std::shared_ptr<UserFeedback> m_feedback;
    // The locale whose conventions each click reads: the user's where empty.
    std::string m_locale_name;
    HighContrastQuery m_high_contrast_query;
    HWND m_window = nullptr;
    UINT m_dpi = 96;
    bool m_high_contrast = false;
    // The controls in form.h's order, and the fonts each one is given (the window's where none).
    std::array<HWND, std::size(form::kControls)> m_controls{};
    std::vector<HFONT> m_fonts;
    HBRUSH m_text1_brush = nullptr;
    // The control that had the focus when the window was last deactivated.
    HWND m_focus = nullptr;
    // The widest line of the list, in pixels at the current dpi.
    int m_widest_line = 0;
    PictureLoader m_pictures;
    Bitmap m_picture;
    Announcer m_announcer;
};

} // namespace tarvo::win32
