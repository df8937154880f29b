#pragma once
// A click of Calculate Payment, as every window binds it: one calculation under the user's number
// conventions of the moment, and for a failure one report. This is the one place where the
// program's RuntimeError is caught, so no error passes on into a window's event loop; the window
// stays as the failing step left it.

#include <string>
#include <string_view>

#include "calculation/calculate_command.h"
#include "calculation/user_feedback.h"
#include "pictures/picture_rotation.h"

namespace tarvo {

// Runs CalculateCommand on window with the conventions of the locale named locale_name, the
// user's where it is empty (ConventionsOfLocale), read now so that a change of the user's
// settings counts from the next click. A RuntimeError (the command's, or a locale that cannot be
// read) goes to feedback as one report (ReportOf) titled with caption, the window's caption; once
// the user has closed it, the field it names has the focus with its text selected.
void CalculateClick(WindowServices& window, UserFeedback& feedback, const PictureRotation& rotation,
                    std::string_view caption, const std::string& locale_name = "");

} // namespace tarvo
