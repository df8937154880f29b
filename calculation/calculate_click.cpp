#include "calculation/calculate_click.h"

#include "runtime/number_conventions.h"
#include "runtime/runtime_error.h"

namespace tarvo {

void CalculateClick(WindowServices& window, UserFeedback& feedback, const PictureRotation& rotation,
                    std::string_view caption)
{
    try {
        CalculateCommand(window, ConventionsOfLocale(""), rotation);
    } catch (const RuntimeError& error) {
        feedback.Report(ReportOf(error, caption));
    }
}

} // namespace tarvo
