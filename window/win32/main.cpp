// The program's entry on Windows: COM for the picture codecs, the common controls for the month
// calendar, the window TARVO and its message loop. Nothing of the program's own runs before the
// first click of Calculate Payment.

#include <windows.h>

#include <commctrl.h>
#include <objbase.h>

#include "window/win32/main_window.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE /*previous*/, PWSTR /*command_line*/,
                    int show_command)
{
    // Per-monitor dpi awareness comes from the program's manifest; COM, single-threaded, is for
    // WIC.
    if (FAILED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE)))
        return 1;
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof controls;
    controls.dwICC = ICC_STANDARD_CLASSES | ICC_DATE_CLASSES;
    InitCommonControlsEx(&controls);

    int exit_code = 0;
    {
        tarvo::win32::MainWindow window(instance);
        window.Show(show_command);
        MSG message{};
        while (GetMessageW(&message, nullptr, 0, 0) > 0) {
            if (window.HandleDialogKey(message))
                continue;
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        exit_code = static_cast<int>(message.wParam);
    }
    CoUninitialize();
    return exit_code;
}
