// The application object and the program-wide objects, built in this order before the entry
// point runs: the configuration, the application, the taskbar message.
#include "windows/app/ClockApp.h"

#include <commctrl.h>

#include <string>

#include "core/text/UiText.h"
#include "windows/clock/ClockDlg.h"
#include "windows/config/AppConfig.h"
#include "windows/framework/NamedMutex.h"
#include "windows/framework/ResourceLanguage.h"
#include "windows/res/resource.h"

CClockConfig g_config;
CClockApp theApp;
UINT g_uTaskbarCreatedMsg = RegisterWindowMessageW(L"TaskbarCreated");

namespace {

// Marks the running instance until the process ends; the system removes it with the process.
CKernelHandle g_instanceMarker;

// One step, so two copies started at the same moment cannot both pass.
bool ClaimSingleInstance() {
    NamedMarker marker = ClaimNamedMarker(L"__Mutex_Horalet__");
    g_instanceMarker = std::move(marker.handle);
    return !marker.existed;
}

// Set once the clock window has loaded the configuration; until then there is nothing to save, and
// saving the zeroed record would wipe the user's settings.
bool g_bConfigLoaded = false;

// Decided once, from the user's interface language, for everything the program shows. Resources
// are asked for by language so the choice holds whatever order the system would search them in.
void ChooseInterfaceLanguage() {
    wchar_t name[LOCALE_NAME_MAX_LENGTH] = {};
    LCIDToLocaleName(MAKELCID(GetUserDefaultUILanguage(), SORT_DEFAULT), name,
                     LOCALE_NAME_MAX_LENGTH, 0);
    std::string tag;
    for (const wchar_t* p = name; *p; ++p)
        tag += static_cast<char>(*p);
    const UiLanguage language = ChooseUiLanguage({tag});
    SetUiLanguage(language);
    AfxSetResourceLanguage(language == UiLanguage::Japanese
                               ? MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)
                               : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
}

} // namespace

BOOL CClockApp::InitInstance() {
    ChooseInterfaceLanguage();
    if (!ClaimSingleInstance())
        return FALSE;

    if (!AfxSocketInit()) {
        AfxMessageBox(IDP_SOCKETS_INIT_FAILED, MB_OK);
        return FALSE;
    }

    // Visual styles of the common controls come with the manifest and this call. Control
    // containers have no counterpart the program needs: it hosts no controls of that kind.
    const INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&controls);

    SetRegistryKey(L"KESTRELWARE");

    CClockDlg dlg;
    m_pMainWnd = &dlg;
    g_bConfigLoaded = dlg.DoModal() != -1;
    return FALSE;
}

int CClockApp::ExitInstance() {
    if (g_bConfigLoaded)
        SaveToAppProfile(g_config);
    return CWinApp::ExitInstance();
}
