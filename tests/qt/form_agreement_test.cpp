// The Windows window's table (window/win32/form.h) held against the Linux window's form
// (window/qt/tarvo.ui): every control's place, size and text, which controls store a font of their
// own, the tab order and the labels' fields, read from the .ui file itself; the fonts and colours
// as Qt builds the form, where its style sheets resolve them. Neither program can drift from the
// other.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include <QFile>
#include <QFont>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QXmlStreamReader>

#include "window/win32/form.h"
#include "window_fixture.h"

namespace tarvo::qt::test {
namespace {

// What the .ui file says of one widget.
struct UiWidget {
    QRect geometry;
    QString text;  // "text", or a text box's "plainText"
    QString buddy; // a label's field
    QString accessible_name;
    bool own_font = false; // a "font" property, or a font in its style sheet
};

struct UiForm {
    QString caption;
    QRect geometry;
    std::map<QString, UiWidget> widgets; // the form's own entry is its class, "TARVO"
    QStringList tab_order;
};

// Reads the property at the reader (just inside <property name=...>) into the widget.
void ReadProperty(QXmlStreamReader& xml, const QString& property, UiWidget& widget)
{
    int depth = 1;
    QRect rect;
    while (depth > 0 && !xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            --depth;
            continue;
        }
        if (!xml.isStartElement())
            continue;
        ++depth;
        const QStringView element = xml.name();
        if (element == u"x" || element == u"y" || element == u"width" || element == u"height") {
            const int value = xml.readElementText().toInt();
            --depth;
            if (element == u"x")
                rect.moveLeft(value);
            else if (element == u"y")
                rect.moveTop(value);
            else if (element == u"width")
                rect.setWidth(value);
            else
                rect.setHeight(value);
        } else if (element == u"string" || element == u"cstring") {
            const QString text = xml.readElementText();
            --depth;
            if (property == u"text" || property == u"plainText" || property == u"windowTitle")
                widget.text = text;
            else if (property == u"buddy")
                widget.buddy = text;
            else if (property == u"accessibleName")
                widget.accessible_name = text;
            else if (property == u"styleSheet" && text.contains(QStringLiteral("font:")))
                widget.own_font = true;
        }
    }
    if (property == u"geometry")
        widget.geometry = rect;
    if (property == u"font")
        widget.own_font = true;
}

UiForm ReadUiForm(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open " + path.toStdString());
    QXmlStreamReader xml(&file);
    UiForm form;
    std::vector<QString> widgets; // the widgets being read, innermost last
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"widget") {
            widgets.push_back(xml.attributes().value(QStringLiteral("name")).toString());
        } else if (xml.isEndElement() && xml.name() == u"widget") {
            widgets.pop_back();
        } else if (xml.isStartElement() && xml.name() == u"property" && !widgets.empty()) {
            const QString property = xml.attributes().value(QStringLiteral("name")).toString();
            ReadProperty(xml, property, form.widgets[widgets.back()]);
        } else if (xml.isStartElement() && xml.name() == u"tabstop") {
            form.tab_order.push_back(xml.readElementText());
        }
    }
    if (xml.hasError())
        throw std::runtime_error("cannot read " + path.toStdString());
    form.caption = form.widgets[QStringLiteral("TARVO")].text;
    form.geometry = form.widgets[QStringLiteral("TARVO")].geometry;
    return form;
}

QString Qt(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Described(const QRect& rect)
{
    return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
           std::to_string(rect.width()) + " x " + std::to_string(rect.height());
}

class FormAgreementTest : public WindowTest {
protected:
    UiForm m_ui = ReadUiForm(QStringLiteral(TARVO_SOURCE_DIR "/window/qt/tarvo.ui"));
};

TEST_F(FormAgreementTest, WindowAndControlsStandAlike)
{
    EXPECT_EQ(m_ui.caption, Qt(form::kWindow.caption));
    EXPECT_EQ(m_ui.geometry.size(), QSize(form::kWindow.client_width, form::kWindow.client_height));
    ASSERT_EQ(m_ui.widgets.size(), std::size(form::kControls) + 1);
    for (const form::Control& control : form::kControls) {
        SCOPED_TRACE(std::string(control.name));
        ASSERT_EQ(m_ui.widgets.count(Qt(control.name)), 1u);
        const UiWidget& widget = m_ui.widgets.at(Qt(control.name));
        EXPECT_EQ(Described(widget.geometry),
                  Described(QRect(control.x, control.y, control.width, control.height)));
        // Windows joins a text box's lines with CR LF where the form has a line feed.
        EXPECT_EQ(
            widget.text.toStdString(),
            Qt(control.text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).toStdString());
        EXPECT_EQ(widget.buddy.toStdString(), control.names);
        EXPECT_EQ(widget.accessible_name.toStdString(), control.accessible_name);
        // A control with no font of its own takes its window's, which each platform chooses.
        EXPECT_EQ(widget.own_font, control.font.has_value());
    }
}

TEST_F(FormAgreementTest, TabOrderIsTheSame)
{
    std::map<int, QString> by_index;
    for (const form::Control& control : form::kControls) {
        if (control.tab_index && control.kind != form::ControlKind::Label)
            by_index[*control.tab_index] = Qt(control.name);
    }
    std::string order;
    for (const auto& [index, name] : by_index)
        order += name.toStdString() + " ";
    EXPECT_EQ(m_ui.tab_order.join(QLatin1Char(' ')).toStdString() + " ", order);
}

TEST_F(FormAgreementTest, StoredFontsAndColoursAreTheSame)
{
    for (const form::Control& control : form::kControls) {
        if (!control.font)
            continue;
        SCOPED_TRACE(std::string(control.name));
        QWidget& widget = Find(std::string(control.name).c_str());
        widget.ensurePolished();
        EXPECT_EQ(widget.font().family().toStdString(), control.font->face);
        EXPECT_DOUBLE_EQ(widget.font().pointSizeF(), control.font->points);
        EXPECT_EQ(widget.font().bold(), control.font->bold);
    }
    const auto colour = [](const std::optional<form::Colour>& stored) {
        return QColor(stored->rgb.red, stored->rgb.green, stored->rgb.blue);
    };
    const auto palette = [&](const char* name) -> QPalette {
        QWidget& widget = Find(name);
        widget.ensurePolished();
        return widget.palette();
    };
    const form::Control& text1 = form::DefinitionOf(form::ControlName::Text1);
    const form::Control& list1 = form::DefinitionOf(form::ControlName::List1);
    const form::Control& command1 = form::DefinitionOf(form::ControlName::Command1);
    EXPECT_EQ(palette("Text1").color(QPalette::Text), colour(text1.text_colour));
    EXPECT_EQ(palette("Text1").color(QPalette::Base), colour(text1.back_colour));
    EXPECT_EQ(palette("List1").color(QPalette::Text), colour(list1.text_colour));
    EXPECT_EQ(palette("Command1").color(QPalette::Button), colour(command1.back_colour));
}

} // namespace
} // namespace tarvo::qt::test
