#pragma once
// What the Windows window's tests share: a window with a picture folder of the test's own and
// recorded feedback, a message pump, keys and clicks as the user gives them, and the pixels the
// window shows.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/runtime_error.h"
#include "tests/support/recording_feedback.h"
#include "window/win32/announcer.h"
#include "window/win32/form.h"
#include "window/win32/main_window.h"
#include "window/win32/text.h"

namespace tarvo::test {

// A path in the source tree as Windows sees it under Wine (the Z: drive is the Unix root).
std::string SourcePath(const std::string& relative);

// A folder of the test's own under the temporary folder, removed with its files at the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    // The folder with its closing backslash, UTF-8.
    const std::string& Path() const { return m_path; }
    std::string File(const std::string& name) const { return m_path + name; }
    void Write(const std::string& name, const std::string& bytes) const;
    void Copy(const std::string& from, const std::string& name) const;

private:
    std::string m_path;
};

// A window's client area as it was drawn.
struct Screenshot {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels; // 0x00RRGGBB, top row first
    COLORREF Pixel(int x, int y) const;
};

// A notification that told screen readers of something, as the window raised it.
struct Notification {
    HWND source = nullptr; // the window whose element raised it
    win32::NotificationKind kind = win32::NotificationKind::Other;
    win32::NotificationProcessing processing = win32::NotificationProcessing::All;
    std::string text;     // UTF-8
    std::string activity; // UTF-8
};

// The window an element stands for, by its UI Automation property; null if it names none.
HWND WindowOfElement(IRawElementProviderSimple* element);

// Handles every message waiting, as the program's loop does.
void Pump(win32::MainWindow* window = nullptr);

class Win32WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A window whose rotation always draws picture 3 of the test's folder, holding the house;
    // its clicks read the conventions of the locale named, the user's where it is empty.
    void MakeWindow(bool high_contrast = false, const std::string& locale = "");

    HWND Control(form::ControlName name) const { return m_window->Control(name); }
    std::string Text(HWND control) const;
    void SetText(HWND control, const std::string& text) const;
    std::vector<std::string> Lines() const;
    void Click();
    // A key pressed and let go where the focus is, through the window's message handling, with
    // Shift or Ctrl held.
    void Press(UINT key, bool shift = false, bool control = false);
    // The window's client area as it is drawn now.
    Screenshot Shoot() const;
    // The bitmap the picture box shows.
    HBITMAP ShownPicture() const;

    TemporaryFolder m_folder;
    std::shared_ptr<RecordingFeedback> m_feedback = std::make_shared<RecordingFeedback>();
    // The notifications the window raised, recorded in place of Windows' own call.
    std::vector<Notification> m_notifications;
    std::unique_ptr<win32::MainWindow> m_window;
};

} // namespace tarvo::test
