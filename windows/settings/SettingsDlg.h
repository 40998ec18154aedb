// CSettingsDlg: the settings dialog, the settings form bound to the controls of its template.
#pragma once

#include "core/settings/SettingsForm.h"
#include "windows/framework/Dialog.h"
#include "windows/framework/Static.h"
#include "windows/settings/ColorSwatch.h"

class CSettingsDlg : public CDialog, private CSettingsView {
public:
    explicit CSettingsDlg(CWnd* pParent = nullptr);
    ~CSettingsDlg() override;

    // Loaded from g_config when the dialog opens; stored into it only from valid input.
    CSettingsForm m_form;
    // Set by the caller before the dialog runs; shown as it was when the dialog opened.
    CString m_strSyncResult;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    // The form's side of the controls.
    bool IsChecked(SettingsControl control) const override;
    void SetChecked(SettingsControl control, bool checked) override;
    std::wstring Text(SettingsControl control) const override;
    void SetText(SettingsControl control, const std::wstring& text) override;
    void ShowColor(SettingsControl swatch, ColorRef color) override;
    void Enable(SettingsControl control, bool enable) override;
    static int ControlId(SettingsControl control);
    HWND Control(SettingsControl control) const;
    CColorSwatch& Swatch(SettingsControl swatch);

    // Stores the form into g_config, or tells the user what is wrong and puts the focus there.
    bool Store();
    void Refuse(const SettingsRefusal& refusal);

    void OnSet();
    void OnAbort();
    void OnExit();
    void OnApply();
    void OnHomePage();
    void OnSyncEnable();

    void OnColorScale();
    void OnColorHour();
    void OnColorMinute();
    void OnColorSecond();
    void OnColorBackground();
    void OnColorTransparent();
    void OnColorEdge();
    // Runs the colour chooser from the swatch's colour and keeps a confirmed choice in the form.
    void PickColor(SettingsControl swatch);

    CStatic m_staticSyncResult;
    // In the order of the form's swatches.
    CColorSwatch m_swatches[kSettingsSwatchCount];
};
