// Picture files in the place of picture 3, clicked one after another in one window: the table
// both windows answer alike (tests/support/picture_files.h). Each either shows, stretched to the
// box, or fails at the picture step with exactly the table's report; a failure keeps the previous
// picture, and the list holds exactly the lines of the clicks that showed their picture. Sockets
// and devices are in picture_loader_test.cpp, EXIF orientations there too.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>

#include "tests/support/picture_files.h"
#include "window_fixture.h"

namespace tarvo::qt::test {
namespace {

using tarvo::test::Bytes;
using tarvo::test::PictureFileCase;
using tarvo::test::Placed;

const QString kDefaultLine = QStringLiteral("A loan of 90000 dollars  at 6% for 30 years =  539.6");
const QSize kBox(155, 215);

void WriteBytes(const QString& path, const Bytes& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(bytes.data(), static_cast<qint64>(bytes.size())) !=
            static_cast<qint64>(bytes.size()))
        throw std::runtime_error("cannot write " + path.toStdString());
}

void Link(const QString& target, const QString& link)
{
    if (::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) != 0)
        throw std::runtime_error("cannot link " + link.toStdString());
}

// Puts what the case places at path, where nothing is.
void Place(const PictureFileCase& c, const QString& path)
{
    switch (c.placed) {
    case Placed::File:
        WriteBytes(path, c.bytes);
        break;
    case Placed::Nothing:
        break;
    case Placed::Directory:
        if (!QDir().mkdir(path))
            throw std::runtime_error("cannot make the directory");
        break;
    case Placed::Fifo:
        if (::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            throw std::runtime_error("cannot make the FIFO");
        break;
    case Placed::DanglingLink:
        Link(path + ".gone", path);
        break;
    case Placed::LinkLoop:
        Link(path + ".loop", path);
        Link(path, path + ".loop");
        break;
    }
}

// Removes whatever the last case put at path.
void Clear(const QString& path)
{
    for (const QString& name : {path, path + QStringLiteral(".loop")}) {
        QFile::remove(name);
        QDir().rmdir(name);
    }
}

QColor ColourOf(const tarvo::test::Rgb& rgb)
{
    return QColor(rgb.red, rgb.green, rgb.blue);
}

TEST_F(WindowTest, PictureFilesShowOrFailAsInEveryWindowAndNothingIsLost)
{
    m_draw = DrawFor(3);
    const QString path = PicturePath(3);
    QStringList lines;
    std::size_t reports = 0;
    for (const PictureFileCase& c : tarvo::test::PictureFileCases(SourceFile)) {
        SCOPED_TRACE(c.name);
        Clear(path);
        Place(c, path);
        const qint64 picture_before = ShownPictureKey();

        ClickCalculate();

        if (c.refusal) {
            ASSERT_EQ(m_feedback->reports.size(), ++reports);
            const FailureReport& report = m_feedback->reports.back();
            EXPECT_EQ(report.kind, c.kind);
            EXPECT_EQ(report.text, tarvo::test::PictureReport(path.toStdString(),
                                                              m_pictures.path().toStdString() + "/",
                                                              *c.refusal));
            EXPECT_EQ(ShownPictureKey(), picture_before) << "the previous picture must stay";
        } else {
            ASSERT_EQ(m_feedback->reports.size(), reports)
                << "refused: " << m_feedback->reports.back().text;
            lines << kDefaultLine;
            EXPECT_NE(ShownPictureKey(), picture_before);
            const QImage shown = ShownPicture();
            EXPECT_EQ(shown.size(), kBox);
            for (const tarvo::test::Probe& probe : c.probes) {
                const QColor colour = shown.pixelColor(probe.x, probe.y);
                EXPECT_TRUE(IsNear(colour, ColourOf(probe.colour)))
                    << "at (" << probe.x << ", " << probe.y << "): " << colour.name().toStdString();
            }
        }
        EXPECT_EQ(Lines(), lines);
        EXPECT_EQ(m_feedback->alerts, lines.size());
    }
    Clear(path);
}

} // namespace
} // namespace tarvo::qt::test
