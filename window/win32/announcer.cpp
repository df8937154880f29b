/*
 * Raises UI Automation notifications for new result lines, loading uiautomationcore.dll on the
 * first announcement rather than at start-up. LoadAutomationCore runs once per Announcer and fills
 * in the host provider and, unless a raise was passed in, the raise call. AnnounceLine then gets
 * the list's element, raises the notification with BSTR copies of the texts, and frees and
 * releases all it took.
 */
#include "window/win32/announcer.h"

#include <uiautomationcore.h>

#include <utility>

namespace tarvo::win32 {

Announcer::Announcer(RaiseNotification raise) : m_raise(std::move(raise))
{
}

Announcer::~Announcer()
{
    // Frees the library only if it was loaded.
    if (m_automation_core != nullptr)
        FreeLibrary(m_automation_core);
}

void Announcer::LoadAutomationCore()
{
    if (m_loaded)
        return;
    // Set before the load, so a missing DLL is not looked for again on every line.
    m_loaded = true;
    m_automation_core =
        LoadLibraryExW(L"uiautomationcore.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (m_automation_core == nullptr)
        return;
    // Through void*: GetProcAddress gives every function as FARPROC, which is not its type.
    m_host_provider = reinterpret_cast<HostProviderFromHwnd>(
        reinterpret_cast<void*>(GetProcAddress(m_automation_core, "UiaHostProviderFromHwnd")));
    const auto raise_event = reinterpret_cast<RaiseNotificationEvent>(
        reinterpret_cast<void*>(GetProcAddress(m_automation_core, "UiaRaiseNotificationEvent")));
    // A raise passed in is kept, but the host provider still comes from the DLL; without it
    // AnnounceLine returns false.
    if (!m_raise && raise_event != nullptr) {
        m_raise = [raise_event](IRawElementProviderSimple* element, NotificationKind kind,
                                NotificationProcessing processing, BSTR display_text,
                                BSTR activity) {
            // The DLL's function takes plain ints, which the enumerations' values match.
            return raise_event(element, static_cast<int>(kind), static_cast<int>(processing),
                               display_text, activity);
        };
    }
}

bool Announcer::AnnounceLine(HWND list, const std::wstring& line)
{
    LoadAutomationCore();
    if (!m_raise || m_host_provider == nullptr)
        return false;
    IRawElementProviderSimple* element = nullptr;
    if (FAILED(m_host_provider(list, &element)) || element == nullptr)
        return false;
    BSTR display_text = SysAllocStringLen(line.data(), static_cast<UINT>(line.size()));
    BSTR activity = SysAllocString(kResultLineActivity);
    const HRESULT raised = m_raise(element, NotificationKind::ItemAdded,
                                   NotificationProcessing::ImportantAll, display_text, activity);
    SysFreeString(activity);
    SysFreeString(display_text);
    // Balances the reference UiaHostProviderFromHwnd handed out.
    element->Release();
    return SUCCEEDED(raised);
}

} // namespace tarvo::win32
