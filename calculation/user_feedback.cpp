#include "calculation/user_feedback.h"

namespace tarvo {

FailureReport ReportOf(const RuntimeError& error, std::string_view caption)
{
    return {error.Kind(), std::string(caption), error.what()};
}

} // namespace tarvo
