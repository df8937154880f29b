#pragma once
// Texts of the Windows window's controls, in the program's UTF-8.

#include <windows.h>

#include <string>

#include "runtime/windows_text.h"

namespace tarvo::win32 {

using tarvo::Utf8;
using tarvo::Wide;

// The control's whole text.
std::string WindowText(HWND control);
// A line of a list box, UTF-16 as the list holds it.
std::wstring ListLine(HWND list, int row);
// Puts the text on the clipboard as Unicode text, in place of what it held; false where the
// clipboard could not be opened (another program holds it) or the memory not had.
bool CopyToClipboard(HWND owner, const std::wstring& text);

} // namespace tarvo::win32
