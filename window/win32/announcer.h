#pragma once
// Tells screen readers of a line just added to the results list, which does not have the focus:
// UI Automation's notification event, raised on the list's element, the event Windows gives a
// program for a text that screen readers (Narrator, NVDA) are to say wherever the focus is. Windows
// has it from Windows 10 version 1709 (UiaRaiseNotificationEvent
// in uiautomationcore.dll), looked up when the first line is told of, so that the program still
// starts where it is missing. Where it is missing (earlier versions of Windows 10, and Wine 8) a
// screen reader has only the list box's own events for the new item, which it does not speak for
// a list that has no focus: the user finds the line in the list.

#include <windows.h>

#include <oleauto.h>

#include <functional>
#include <string>

struct IRawElementProviderSimple;

namespace tarvo::win32 {

// UiaRaiseNotificationEvent's enumerations as Windows' uiautomationcore.h declares them, which
// mingw-w64 10's headers lack.
enum class NotificationKind : int {
    ItemAdded = 0,
    ItemRemoved = 1,
    ActionCompleted = 2,
    ActionAborted = 3,
    Other = 4,
};
enum class NotificationProcessing : int {
    ImportantAll = 0,
    ImportantMostRecent = 1,
    All = 2,
    MostRecent = 3,
    CurrentThenMostRecent = 4,
};

// A call with UiaRaiseNotificationEvent's parameters: the element the event comes from, its kind,
// how a screen reader is to queue it, the text to say and a fixed name for the kind of message.
using RaiseNotification =
    std::function<HRESULT(IRawElementProviderSimple* element, NotificationKind kind,
                          NotificationProcessing processing, BSTR display_text, BSTR activity)>;

class Announcer {
public:
    // Raises its notifications through raise; without it, through Windows' own
    // UiaRaiseNotificationEvent where Windows has it. Tests pass a raise that records.
    explicit Announcer(RaiseNotification raise = nullptr);
    ~Announcer();
    Announcer(const Announcer&) = delete;
    Announcer& operator=(const Announcer&) = delete;

    // Tells of a line added to the list: an ItemAdded notification from the list's element
    // (UiaHostProviderFromHwnd), each one to be said (ImportantAll), its text the line's, its
    // activity kResultLineActivity. Returns whether the notification was raised; false where
    // Windows has no notification event or no element for the list.
    bool AnnounceLine(HWND list, const std::wstring& line);

    // The activity that names the program's notifications of a new result line.
    static constexpr wchar_t kResultLineActivity[] = L"Tarvo.ResultLine";

private:
    using HostProviderFromHwnd = HRESULT(WINAPI*)(HWND, IRawElementProviderSimple**);
    using RaiseNotificationEvent = HRESULT(WINAPI*)(IRawElementProviderSimple*, int, int, BSTR,
                                                    BSTR);

    // Loads uiautomationcore.dll and looks up its two functions, once: the window's element
    // always, and the event where no raise was given.
    void LoadAutomationCore();

    RaiseNotification m_raise;
    bool m_loaded = false;
    HMODULE m_automation_core = nullptr;
    HostProviderFromHwnd m_host_provider = nullptr;
};

} // namespace tarvo::win32
