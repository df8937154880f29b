#pragma once
// The window under test: a MainWindow on a picture folder of the test's own, with a draw the test
// chooses and a feedback that counts alerts and records failure reports instead of beeping and
// opening a dialog.

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include "runtime/runtime_error.h"
#include "tests/support/picture_bytes.h"
#include "tests/support/recording_feedback.h"
#include "window/qt/main_window.h"

namespace tarvo::qt::test {

using tarvo::test::RecordingFeedback;

// Every control's place and size in pixels, as the form must hold them.
struct Placement {
    const char* name;
    QRect geometry;
};
extern const std::array<Placement, 14> kPlacements;

// The solid colour of test picture number (1 to 6).
QColor PictureColour(int number);

// A draw that makes the rotation pick picture number: the middle of its sixth of [0, 1).
float DrawFor(int number);

// Whether two colours agree within what JPEG compression changes in a flat colour.
bool IsNear(const QColor& actual, const QColor& expected);

// Writes a JPEG of one colour; returns false if it could not be written.
bool WriteJpeg(const QString& path, const QColor& colour, QSize size = QSize(60, 40));

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Opens a new window in place of the one open, as the program would start now.
    void OpenWindow();

    // The control of the form with this object name; throws (failing the test) if it is missing.
    template <typename Control = QWidget> Control& Find(const char* name) const
    {
        auto* control = m_window->findChild<Control*>(QString::fromLatin1(name));
        if (control == nullptr)
            throw std::logic_error(std::string("no control named ") + name);
        return *control;
    }

    QString PicturePath(int number) const;
    // The test folder in the form the rotation takes, with its closing separator.
    std::string Folder() const;
    // Replaces the text of an input field as a user would: select all, type.
    void Type(const char* field, const QString& text);
    void ClickCalculate();
    QImage ShownPicture() const;
    qint64 ShownPictureKey() const;
    QStringList Lines() const;

    QTemporaryDir m_pictures;
    float m_draw = DrawFor(3);
    std::shared_ptr<RecordingFeedback> m_feedback = std::make_shared<RecordingFeedback>();
    // The locale whose conventions the window's clicks read: the user's where empty.
    std::string m_locale;
    std::unique_ptr<MainWindow> m_window;
};

} // namespace tarvo::qt::test

namespace tarvo::qt::test {

// The bytes of a file of the source tree, by its path from the tree's root.
tarvo::test::Bytes SourceFile(const std::string& relative);

// A small JPEG whose header claims the given size: the frame header of a real JPEG, patched. Its
// size can be read, but it cannot be decoded.
QByteArray JpegClaiming(QSize size);

} // namespace tarvo::qt::test
