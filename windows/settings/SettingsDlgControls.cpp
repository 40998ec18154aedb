// The settings dialog's controls as the settings form sees them: each of the form's controls is
// the template's control with the same name.
#include <algorithm>

#include "windows/res/resource.h"
#include "windows/settings/SettingsDlg.h"

namespace {

// Translates the form's control identifiers into the dialog's windows and carries values both
// ways. A search through one table gives the template id, GetDlgItem turns it into a window handle
// at each call, and the methods then read or write that window directly. Swatches are objects as
// well: they are found by their position in the form's swatch list and tied to their windows in
// DoDataExchange.
struct ControlBinding {
    SettingsControl control;
    int id;
};

using S = SettingsControl;
constexpr ControlBinding kBindings[] = {
    {S::Front, IDC_FRONT},
    {S::DrawSecond, IDC_DRAW_SECOND},
    {S::EndHour, IDC_END_HOUR},
    {S::EndMinute, IDC_END_MINUTE},
    {S::EndScale, IDC_END_SCALE},
    {S::EndSecond, IDC_END_SECOND},
    {S::StartHour, IDC_START_HOUR},
    {S::StartMinute, IDC_START_MINUTE},
    {S::StartScale, IDC_START_SCALE},
    {S::StartSecond, IDC_START_SECOND},
    {S::WidthEdge, IDC_WIDTH_EDGE},
    {S::WidthHour, IDC_WIDTH_HOUR},
    {S::WidthMinute, IDC_WIDTH_MINUTE},
    {S::WidthScale, IDC_WIDTH_SCALE},
    {S::WidthSecond, IDC_WIDTH_SECOND},
    {S::NoMove, IDC_NOMOVE},
    {S::NoSize, IDC_NOSIZE},
    {S::Transparency, IDC_TRANSPARENCY},
    {S::SyncEnable, IDC_SYNC_ENABLE},
    {S::SyncStartup, IDC_SYNC_STARTUP},
    {S::SyncHours, IDC_SYNC_HOURS},
    {S::SyncServer, IDC_SYNC_SERVER},
    {S::ColorTransparent, IDC_COLOR_TRANSPARENT},
    {S::ColorBackground, IDC_COLOR_BACKGROUND},
    {S::ColorScale, IDC_COLOR_SCALE},
    {S::ColorHour, IDC_COLOR_HOUR},
    {S::ColorMinute, IDC_COLOR_MINUTE},
    {S::ColorSecond, IDC_COLOR_SECOND},
    {S::ColorEdge, IDC_COLOR_EDGE},
    {S::SyncServerLabel, IDC_SYNC_SERVER_LABEL},
    {S::SyncTimingLabel, IDC_SYNC_TIMING_LABEL},
    {S::SyncHoursLabel, IDC_SYNC_HOURS_LABEL},
};

} // namespace

int CSettingsDlg::ControlId(SettingsControl control) {
    for (const ControlBinding& binding : kBindings) {
        if (binding.control == control)
            return binding.id;
    }
    // Reached when the table has no row for the control, so a new SettingsControl value needs a
    // row above as well as a control in the template.
    return 0;
}

HWND CSettingsDlg::Control(SettingsControl control) const {
    return GetDlgItem(ControlId(control));
}

CColorSwatch& CSettingsDlg::Swatch(SettingsControl swatch) {
    const auto swatches = SettingsSwatches();
    const auto at = std::find_if(swatches.begin(), swatches.end(),
                                 [&](const SettingsSwatch& s) { return s.control == swatch; });
    // The position in SettingsSwatches() is the index into m_swatches: the third swatch listed is
    // m_swatches[2]. The argument must be in that list, because a failed search yields the list's
    // end.
    return m_swatches[at - swatches.begin()];
}

// Only the statics that paint themselves or are written to are attached; the form reaches the
// other controls by id.
void CSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_SYNC_RESULT, m_staticSyncResult);
    for (const SettingsSwatch& swatch : SettingsSwatches())
        DDX_Control(pDX, ControlId(swatch.control), Swatch(swatch.control));
}

bool CSettingsDlg::IsChecked(SettingsControl control) const {
    // Only a full check counts; BST_INDETERMINATE reads as false.
    return ::SendMessageW(Control(control), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CSettingsDlg::SetChecked(SettingsControl control, bool checked) {
    ::SendMessageW(Control(control), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

std::wstring CSettingsDlg::Text(SettingsControl control) const {
    HWND hControl = Control(control);
    // The extra character holds the NUL that GetWindowTextW writes. Its return value leaves the
    // NUL out, so for the text 12 the buffer is 3 long and is then cut to 2.
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(hControl)) + 1, L'\0');
    text.resize(static_cast<size_t>(
        ::GetWindowTextW(hControl, text.data(), static_cast<int>(text.size()))));
    return text;
}

void CSettingsDlg::SetText(SettingsControl control, const std::wstring& text) {
    ::SetWindowTextW(Control(control), text.c_str());
}

void CSettingsDlg::ShowColor(SettingsControl swatch, ColorRef color) {
    CColorSwatch& shown = Swatch(swatch);
    shown.m_crColor = color;
    // Without a window there is nothing to repaint; the stored colour is picked up by the first
    // paint.
    if (shown.GetSafeHwnd())
        shown.Invalidate(TRUE);
}

// Disabled controls keep their contents and still take part in every store.
void CSettingsDlg::Enable(SettingsControl control, bool enable) {
    ::EnableWindow(Control(control), enable ? TRUE : FALSE);
}
