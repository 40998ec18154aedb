// The settings dialog: opening, the exchange with its controls, validation, storing and its
// buttons.
#include "windows/settings/SettingsDlg.h"

#include <shellapi.h>

#include "core/text/UiText.h"
#include "windows/config/AppConfig.h"
#include "windows/framework/MessageMap.h"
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

void CSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SYNC_RESULT, m_staticSyncResult);
    DDX_Control(pDX, IDC_COLOR_SECOND, m_swatchSecond);
    DDX_Control(pDX, IDC_COLOR_SCALE, m_swatchScale);
    DDX_Control(pDX, IDC_COLOR_MINUTE, m_swatchMinute);
    DDX_Control(pDX, IDC_COLOR_HOUR, m_swatchHour);
    DDX_Control(pDX, IDC_COLOR_EDGE, m_swatchEdge);
    DDX_Control(pDX, IDC_COLOR_TRANSPARENT, m_swatchTransparent);
    DDX_Control(pDX, IDC_COLOR_BACKGROUND, m_swatchBackground);
    DDX_Check(pDX, IDC_FRONT, m_bFront);
    DDX_Check(pDX, IDC_DRAW_SECOND, m_bSecond);
    DDX_Text(pDX, IDC_END_HOUR, m_nHourEnd);
    DDV_MinMaxInt(pDX, m_nHourEnd, 0, 100);
    DDX_Text(pDX, IDC_END_MINUTE, m_nMinuteEnd);
    DDV_MinMaxInt(pDX, m_nMinuteEnd, 0, 100);
    DDX_Text(pDX, IDC_END_SCALE, m_nScaleEnd);
    DDV_MinMaxInt(pDX, m_nScaleEnd, 0, 100);
    DDX_Text(pDX, IDC_END_SECOND, m_nSecondEnd);
    DDV_MinMaxInt(pDX, m_nSecondEnd, 0, 100);
    DDX_Text(pDX, IDC_START_HOUR, m_nHourStart);
    DDV_MinMaxInt(pDX, m_nHourStart, 0, 100);
    DDX_Text(pDX, IDC_START_MINUTE, m_nMinuteStart);
    DDV_MinMaxInt(pDX, m_nMinuteStart, 0, 100);
    DDX_Text(pDX, IDC_START_SCALE, m_nScaleStart);
    DDV_MinMaxInt(pDX, m_nScaleStart, 0, 100);
    DDX_Text(pDX, IDC_START_SECOND, m_nSecondStart);
    DDV_MinMaxInt(pDX, m_nSecondStart, 0, 100);
    DDX_Text(pDX, IDC_WIDTH_EDGE, m_nEdge);
    DDV_MinMaxInt(pDX, m_nEdge, 1, 100);
    DDX_Text(pDX, IDC_WIDTH_HOUR, m_nHourWidth);
    DDV_MinMaxInt(pDX, m_nHourWidth, 1, 100);
    DDX_Text(pDX, IDC_WIDTH_MINUTE, m_nMinuteWidth);
    DDV_MinMaxInt(pDX, m_nMinuteWidth, 1, 100);
    DDX_Text(pDX, IDC_WIDTH_SCALE, m_nScaleWidth);
    DDV_MinMaxInt(pDX, m_nScaleWidth, 1, 100);
    DDX_Text(pDX, IDC_WIDTH_SECOND, m_nSecondWidth);
    DDV_MinMaxInt(pDX, m_nSecondWidth, 1, 100);
    DDX_Check(pDX, IDC_NOMOVE, m_bNoMove);
    DDX_Check(pDX, IDC_NOSIZE, m_bNoSize);
    DDX_Text(pDX, IDC_TRANSPARENCY, m_nTransparency);
    DDV_MinMaxInt(pDX, m_nTransparency, 0, 100);
    DDX_Check(pDX, IDC_SYNC_ENABLE, m_bSyncEnable);
    DDX_Check(pDX, IDC_SYNC_STARTUP, m_bSyncAtStartup);
    DDX_Text(pDX, IDC_SYNC_HOURS, m_nSyncHours);
    DDV_MinMaxInt(pDX, m_nSyncHours, 0, 100);
    DDX_Text(pDX, IDC_SYNC_SERVER, m_strSyncServer);
}

BOOL CSettingsDlg::OnInitDialog() {
    CDialog::OnInitDialog();

    // Read anew at every opening; without a version the title simply ends in "Ver".
    CVersionInfo version;
    version.Read();
    CString productVersion;
    version.GetString(kProductVersionIndex, productVersion);
    SetWindowText(GetWindowText() + productVersion);

    LoadFromConfig();
    UpdateData(FALSE);
    m_staticSyncResult.SetWindowText(m_strSyncResult);
    return TRUE;
}

void CSettingsDlg::LoadFromConfig() {
    const auto load = [](CColorSwatch& swatch, COLORREF color) {
        swatch.m_crColor = color;
        if (swatch.GetSafeHwnd())
            swatch.Invalidate(TRUE);
    };
    load(m_swatchTransparent, g_config.m_crTransparent);
    load(m_swatchBackground, g_config.m_crBackground);
    load(m_swatchScale, g_config.m_crScale);
    load(m_swatchHour, g_config.m_crHour);
    load(m_swatchMinute, g_config.m_crMinute);
    load(m_swatchSecond, g_config.m_crSecond);
    load(m_swatchEdge, g_config.m_crEdge);

    // Taken as they are, out of range or not: only reading the controls back checks them.
    m_bFront = g_config.m_bFront;
    m_bSecond = g_config.m_bSecond;
    m_nHourEnd = g_config.m_nHourEnd;
    m_nMinuteEnd = g_config.m_nMinuteEnd;
    m_nScaleEnd = g_config.m_nScaleEnd;
    m_nSecondEnd = g_config.m_nSecondEnd;
    m_nHourStart = g_config.m_nHourStart;
    m_nMinuteStart = g_config.m_nMinuteStart;
    m_nScaleStart = g_config.m_nScaleStart;
    m_nSecondStart = g_config.m_nSecondStart;
    m_nEdge = g_config.m_nEdge;
    m_nHourWidth = g_config.m_nHourWidth;
    m_nMinuteWidth = g_config.m_nMinuteWidth;
    m_nScaleWidth = g_config.m_nScaleWidth;
    m_nSecondWidth = g_config.m_nSecondWidth;
    m_bNoMove = g_config.m_bNoMove;
    m_bNoSize = g_config.m_bNoSize;
    m_nTransparency = g_config.m_nTransparency;
    m_nSyncHours = g_config.m_nSyncHours;
    m_bSyncEnable = g_config.m_bSyncEnable ? 1 : 0;
    m_bSyncAtStartup = g_config.m_bSyncAtStartup ? 1 : 0;
    m_strSyncServer = g_config.m_strSyncServer;

    EnableSyncControls(m_bSyncEnable);
}

void CSettingsDlg::StoreToConfig() {
    g_config.m_crTransparent = m_swatchTransparent.m_crColor;
    g_config.m_crBackground = m_swatchBackground.m_crColor;
    g_config.m_crScale = m_swatchScale.m_crColor;
    g_config.m_crHour = m_swatchHour.m_crColor;
    g_config.m_crMinute = m_swatchMinute.m_crColor;
    g_config.m_crSecond = m_swatchSecond.m_crColor;
    g_config.m_crEdge = m_swatchEdge.m_crColor;

    g_config.m_bFront = m_bFront;
    g_config.m_bSecond = m_bSecond;
    g_config.m_nHourEnd = m_nHourEnd;
    g_config.m_nMinuteEnd = m_nMinuteEnd;
    g_config.m_nScaleEnd = m_nScaleEnd;
    g_config.m_nSecondEnd = m_nSecondEnd;
    g_config.m_nHourStart = m_nHourStart;
    g_config.m_nMinuteStart = m_nMinuteStart;
    g_config.m_nScaleStart = m_nScaleStart;
    g_config.m_nSecondStart = m_nSecondStart;
    g_config.m_nEdge = m_nEdge;
    g_config.m_nHourWidth = m_nHourWidth;
    g_config.m_nMinuteWidth = m_nMinuteWidth;
    g_config.m_nScaleWidth = m_nScaleWidth;
    g_config.m_nSecondWidth = m_nSecondWidth;
    g_config.m_bNoMove = m_bNoMove;
    g_config.m_bNoSize = m_bNoSize;
    g_config.m_nTransparency = m_nTransparency;
    g_config.m_nSyncHours = m_nSyncHours;
    g_config.m_bSyncEnable = m_bSyncEnable != 0;
    g_config.m_bSyncAtStartup = m_bSyncAtStartup != 0;
    g_config.m_strSyncServer = m_strSyncServer;
}

BOOL CSettingsDlg::ValidateInput(BOOL bSave) {
    const BOOL exchanged = UpdateData(bSave);
    // Blanks count as a server: only an empty name is refused.
    if (exchanged && bSave && m_bSyncEnable && m_strSyncServer.GetLength() == 0) {
        MessageBoxW(m_hWnd, UiText(TextId::ServerMissing), UiText(TextId::InputErrorTitle),
                    MB_OK | MB_ICONWARNING);
        ::SetFocus(GetDlgItem(IDC_SYNC_SERVER));
        return FALSE;
    }
    return exchanged;
}

void CSettingsDlg::EnableSyncControls(BOOL bEnable) {
    // Disabled controls keep their contents and still take part in every exchange.
    for (const int id : {IDC_SYNC_SERVER, IDC_SYNC_STARTUP, IDC_SYNC_HOURS, IDC_SYNC_SERVER_LABEL,
                         IDC_SYNC_TIMING_LABEL, IDC_SYNC_HOURS_LABEL})
        EnableWindow(GetDlgItem(id), bEnable);
}

void CSettingsDlg::OnSet() {
    if (!ValidateInput(TRUE))
        return;
    StoreToConfig();
    EndDialog(IDC_SET);
}

void CSettingsDlg::OnAbort() {
    EndDialog(IDC_ABORT);
}

void CSettingsDlg::OnExit() {
    EndDialog(IDC_EXIT);
}

void CSettingsDlg::OnApply() {
    if (!ValidateInput(TRUE))
        return;
    StoreToConfig();
    // Sent, not posted: when it returns the clock window has applied and saved the settings.
    ::SendMessageW(GetParent(), WM_APPLYSETTINGS, 0, 0);
}

void CSettingsDlg::OnHomePage() {
    ShellExecuteW(nullptr, L"open", kHomePage, nullptr, nullptr, SW_SHOW);
}

// The member follows at the next exchange; only the enabling changes now.
void CSettingsDlg::OnSyncEnable() {
    const LRESULT state = ::SendMessageW(GetDlgItem(IDC_SYNC_ENABLE), BM_GETCHECK, 0, 0);
    EnableSyncControls(state != 0 ? TRUE : FALSE);
}
