// CSettingsDlg: the settings dialog, which edits a copy of the configuration and stores it only
// from valid input.
#pragma once

#include "windows/framework/Dialog.h"
#include "windows/framework/Static.h"
#include "windows/settings/ColorSwatch.h"

class CSettingsDlg : public CDialog {
public:
    explicit CSettingsDlg(CWnd* pParent = nullptr);
    ~CSettingsDlg() override;

    // In exchange order.
    CStatic m_staticSyncResult;
    CColorSwatch m_swatchSecond;
    CColorSwatch m_swatchScale;
    CColorSwatch m_swatchMinute;
    CColorSwatch m_swatchHour;
    CColorSwatch m_swatchEdge;
    CColorSwatch m_swatchTransparent;
    CColorSwatch m_swatchBackground;
    int m_bFront = 0;
    int m_bSecond = 0;
    int m_nHourEnd = 0;
    int m_nMinuteEnd = 0;
    int m_nScaleEnd = 0;
    int m_nSecondEnd = 0;
    int m_nHourStart = 0;
    int m_nMinuteStart = 0;
    int m_nScaleStart = 0;
    int m_nSecondStart = 0;
    int m_nEdge = 0;
    int m_nHourWidth = 0;
    int m_nMinuteWidth = 0;
    int m_nScaleWidth = 0;
    int m_nSecondWidth = 0;
    int m_bNoMove = 0;
    int m_bNoSize = 0;
    int m_nTransparency = 0;
    int m_bSyncEnable = 0;
    int m_bSyncAtStartup = 0;
    int m_nSyncHours = 0;
    CString m_strSyncServer;
    // Set by the caller before the dialog runs; shown as it was when the dialog opened.
    CString m_strSyncResult;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void LoadFromConfig();
    void StoreToConfig();
    BOOL ValidateInput(BOOL bSave);
    void EnableSyncControls(BOOL bEnable);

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
    // Runs the colour chooser from the swatch's colour and keeps a confirmed choice in it.
    void PickColor(CColorSwatch& swatch);
};
