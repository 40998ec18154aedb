// The settings dialog: opening, storing or refusing, and its buttons.
#include "windows/settings/SettingsDlg.h"

#include <shellapi.h>

#include "core/settings/IntegerInput.h"
#include "core/text/UiText.h"
#include "windows/config/AppConfig.h"
#include "windows/framework/MessageMap.h"
#include "windows/framework/WinApp.h"
#include "windows/res/resource.h"
#include "windows/settings/ApplySettingsMessage.h"
#include "windows/settings/VersionInfo.h"

namespace {

constexpr wchar_t kHomePage[] = L"https://www.kestrelware.example/horalet/";
constexpr int kProductVersionIndex = 5;

} // namespace

CSettingsDlg::CSettingsDlg(CWnd* pParent) : CDialog(IDD_SETTINGS, pParent) {}

CSettingsDlg::~CSettingsDlg() = default;

bool CSettingsDlg::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                        LRESULT& result) {
    static constexpr MessageEntry<CSettingsDlg> map[] = {
        OnCommand<IDC_SET, &CSettingsDlg::OnSet>(),
        OnCommand<IDC_ABORT, &CSettingsDlg::OnAbort>(),
        OnCommand<IDC_EXIT, &CSettingsDlg::OnExit>(),
        OnCommand<IDC_COLOR_SCALE, &CSettingsDlg::OnColorScale>(),
        OnCommand<IDC_COLOR_HOUR, &CSettingsDlg::OnColorHour>(),
        OnCommand<IDC_COLOR_MINUTE, &CSettingsDlg::OnColorMinute>(),
        OnCommand<IDC_COLOR_SECOND, &CSettingsDlg::OnColorSecond>(),
        OnCommand<IDC_COLOR_BACKGROUND, &CSettingsDlg::OnColorBackground>(),
        OnCommand<IDC_COLOR_TRANSPARENT, &CSettingsDlg::OnColorTransparent>(),
        OnCommand<IDC_COLOR_EDGE, &CSettingsDlg::OnColorEdge>(),
        OnCommand<IDC_APPLY, &CSettingsDlg::OnApply>(),
        OnCommand<IDC_HOMEPAGE, &CSettingsDlg::OnHomePage>(),
        OnCommand<IDC_SYNC_ENABLE, &CSettingsDlg::OnSyncEnable>(),
    };
    return DispatchMessageMap(*this, map, message, wParam, lParam, result) ||
           CDialog::ProcessWindowMessage(message, wParam, lParam, result);
}

BOOL CSettingsDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    // Read anew at every opening; without a version the title simply ends in "Ver".
    CVersionInfo version;
    version.Read();
    CString productVersion;
    version.GetString(kProductVersionIndex, productVersion);
    SetWindowText(GetWindowText() + productVersion);

    m_form.Load(g_config);
    m_form.Show(*this);
    m_staticSyncResult.SetWindowText(m_strSyncResult);
    return TRUE;
}

bool CSettingsDlg::Store() {
    const std::optional<SettingsRefusal> refusal = m_form.Store(*this, g_config);
    if (refusal)
        Refuse(*refusal);
    return !refusal;
}

void CSettingsDlg::Refuse(const SettingsRefusal& refusal) {
    HWND hControl = Control(refusal.control);
    if (refusal.kind == SettingsRefusal::NoServer) {
        MessageBoxW(m_hWnd, UiText(TextId::ServerMissing), UiText(TextId::InputErrorTitle),
                    MB_OK | MB_ICONWARNING);
        ::SetFocus(hControl);
        return;
    }
    const std::wstring message = refusal.kind == SettingsRefusal::OutOfRange
                                     ? OutOfRangeMessage(refusal.low, refusal.high)
                                     : NotAnIntegerMessage();
    // The user is told first; then the edit gets the focus with its text selected, ready to be
    // typed over.
    AfxMessageBox(message.c_str(), MB_OK | MB_ICONEXCLAMATION);
    ::SendMessageW(hControl, EM_SETSEL, 0, -1);
    ::SetFocus(hControl);
}

void CSettingsDlg::OnSet() {
    if (Store())
        EndDialog(IDC_SET);
}

void CSettingsDlg::OnAbort() {
    EndDialog(IDC_ABORT);
}

void CSettingsDlg::OnExit() {
    EndDialog(IDC_EXIT);
}

void CSettingsDlg::OnApply() {
    // Sent, not posted: when it returns the clock window has applied and saved the settings.
    if (Store())
        ::SendMessageW(GetParent(), WM_APPLYSETTINGS, 0, 0);
}

void CSettingsDlg::OnHomePage() {
    ShellExecuteW(nullptr, L"open", kHomePage, nullptr, nullptr, SW_SHOW);
}

// The form follows at the next store; only the enabling changes now.
void CSettingsDlg::OnSyncEnable() {
    EnableSyncControls(*this, IsChecked(SettingsControl::SyncEnable));
}
