#pragma once
// A window for the calculate command that records instead of showing: it holds the four field
// texts and logs every visible effect in order ("picture:<path>", "alert", "line:<text>",
// "focus:<field's number>", 0 for the sale price to 3 for the years).

#include <array>
#include <string>
#include <vector>

#include "calculation/calculate_command.h"
#include "runtime/runtime_error.h"

namespace tarvo::test {

class RecordingWindow final : public WindowServices {
public:
    std::array<std::string, 4> fields{"100000", "10000", "6", "30"}; // the window's initial texts
    bool picture_unreadable = false;
    std::vector<std::string> log;
    mutable std::vector<InputField> fields_read;

    std::string& Field(InputField field) { return fields[static_cast<std::size_t>(field)]; }

    std::string FieldText(InputField field) const override
    {
        fields_read.push_back(field);
        return fields[static_cast<std::size_t>(field)];
    }
    void ShowPicture(const std::string& path) override
    {
        log.push_back("picture:" + path);
        if (picture_unreadable)
            throw RuntimeError(ErrorKind::PictureUnreadable, "cannot read " + path);
    }
    void Alert() override { log.push_back("alert"); }
    void AppendLine(const std::string& line) override { log.push_back("line:" + line); }
    void FocusField(InputField field) override
    {
        log.push_back("focus:" + std::to_string(static_cast<int>(field)));
    }
};

} // namespace tarvo::test
