#include "window/win32/user_feedback.h"

#include "window/win32/text.h"

namespace tarvo::win32 {

void SystemFeedback::Alert()
{
    MessageBeep(MB_OK);
}

void SystemFeedback::ReportFailure(HWND window, const RuntimeError& error)
{
    MessageBoxW(window, Wide(error.what()).c_str(), L"TARVO", MB_OK | MB_ICONERROR);
}

} // namespace tarvo::win32
