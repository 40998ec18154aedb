// CSettingsDlg: the settings dialog, which edits a copy of the configuration and stores it only
// from valid input.
#pragma once

#include <QDialog>

#include "core/CString.h"
#include "linux/settings/ColorSwatch.h"

class CDataExchange;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CSettingsDlg : public QDialog {
    Q_OBJECT
public:
    // How the dialog ended, besides QDialog::Rejected for Escape and the close box.
    enum Result { IDC_SET = 1022, IDC_ABORT = 1023, IDC_EXIT = 1024 };

    // The dialog edits a copy of config and stores into it only from valid input.
    explicit CSettingsDlg(CClockConfig& config, QWidget* pParent = nullptr);
    ~CSettingsDlg() override;

    // In exchange order.
    QLabel* m_staticSyncResult;
    CColorSwatch* m_swatchSecond;
    CColorSwatch* m_swatchScale;
    CColorSwatch* m_swatchMinute;
    CColorSwatch* m_swatchHour;
    CColorSwatch* m_swatchEdge;
    CColorSwatch* m_swatchTransparent;
    CColorSwatch* m_swatchBackground;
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

signals:
    // Emitted, and so handled, before "適用" returns: the owner applies and saves the settings.
    void applySettings();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void DoDataExchange(CDataExchange* pDX);
    bool UpdateData(bool bSaveAndValidate);
    void OnInitDialog();
    void PlaceOverOwner();
    void LoadFromConfig();
    void StoreToConfig();
    bool ValidateInput(bool bSave);
    void EnableSyncControls(bool bEnable);

    void OnSet();
    void OnAbort();
    void OnExit();
    void OnApply();
    void OnHomePage();
    void OnSyncEnable();
    // Runs the colour chooser from the swatch's colour and keeps a confirmed choice in it.
    void PickColor(CColorSwatch* pSwatch);

    CClockConfig& m_config;
    bool m_bInitialized = false;

    QCheckBox* m_checkFront;
    QCheckBox* m_checkSecond;
    QCheckBox* m_checkNoMove;
    QCheckBox* m_checkNoSize;
    QCheckBox* m_checkSyncEnable;
    QCheckBox* m_checkSyncStartup;
    QLineEdit* m_editHourEnd;
    QLineEdit* m_editMinuteEnd;
    QLineEdit* m_editScaleEnd;
    QLineEdit* m_editSecondEnd;
    QLineEdit* m_editHourStart;
    QLineEdit* m_editMinuteStart;
    QLineEdit* m_editScaleStart;
    QLineEdit* m_editSecondStart;
    QLineEdit* m_editEdge;
    QLineEdit* m_editHourWidth;
    QLineEdit* m_editMinuteWidth;
    QLineEdit* m_editScaleWidth;
    QLineEdit* m_editSecondWidth;
    QLineEdit* m_editTransparency;
    QLineEdit* m_editSyncHours;
    QLineEdit* m_editSyncServer;
    QLabel* m_labelSyncServer;
    QLabel* m_labelSyncTiming;
    QLabel* m_labelSyncHours;
};

// Where a click on the notice line takes the user.
extern const char kHomePageUrl[];
