#include "calculation/calculate_click.h"

#include <optional>

#include "runtime/number_conventions.h"
#include "runtime/runtime_error.h"

namespace tarvo {

void CalculateClick(WindowServices& window, UserFeedback& feedback, const PictureRotation& rotation,
                    std::string_view caption, const std::string& locale_name)
{
    NumberConventions conventions;
    std::optional<FailureReport> report;
    try {
        conventions = ConventionsOfLocale(locale_name);
        CalculateCommand(window, conventions, rotation);
    } catch (const RuntimeError& error) {
        report = ReportOf(error, caption, conventions);
    }
    if (!report)
        return;
    feedback.Report(*report);
    // Once the report is closed, the field to change has the focus, its text ready to be typed
    // over.
    if (report->field)
        window.FocusField(*report->field);
}

} // namespace tarvo
