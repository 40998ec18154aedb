// CSettingsDlg: the settings dialog, the settings form bound to its widgets by their object names.
#pragma once

#include <QDialog>

#include "core/settings/SettingsForm.h"

class QLabel;

class CSettingsDlg : public QDialog, private CSettingsView {
    Q_OBJECT
public:
    // How the dialog ended, besides QDialog::Rejected for Escape and the close box.
    enum Result { IDC_SET = 1022, IDC_ABORT = 1023, IDC_EXIT = 1024 };

    // The dialog edits a copy of config and stores into it only from valid input.
    explicit CSettingsDlg(CClockConfig& config, QWidget* pParent = nullptr);
    ~CSettingsDlg() override;

    // Loaded from the configuration when the dialog opens.
    CSettingsForm m_form;
    // Set by the caller before the dialog runs; shown as it was when the dialog opened.
    CString m_strSyncResult;

signals:
    // Emitted, and so handled, before "適用" returns: the owner applies and saves the settings.
    void applySettings();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CreateControls();
    void OnInitDialog();
    void PlaceOverOwner();

    // The form's side of the widgets.
    bool IsChecked(SettingsControl control) const override;
    void SetChecked(SettingsControl control, bool checked) override;
    std::wstring Text(SettingsControl control) const override;
    void SetText(SettingsControl control, const std::wstring& text) override;
    void ShowColor(SettingsControl swatch, ColorRef color) override;
    void Enable(SettingsControl control, bool enable) override;
    template <class T = QWidget> T* Widget(SettingsControl control) const;

    // Stores the form into the configuration, or tells the user what is wrong and puts the focus
    // there.
    bool Store();
    void Refuse(const SettingsRefusal& refusal);

    void OnSet();
    void OnAbort();
    void OnExit();
    void OnApply();
    void OnHomePage();
    void OnSyncEnable();
    // Runs the colour chooser from the swatch's colour and keeps a confirmed choice in the form.
    void PickColor(SettingsControl swatch);

    CClockConfig& m_config;
    bool m_bInitialized = false;
    QLabel* m_staticSyncResult = nullptr;
};

template <class T> T* CSettingsDlg::Widget(SettingsControl control) const {
    return findChild<T*>(QString::fromLatin1(SettingsControlName(control)));
}

// Where a click on the notice line takes the user.
extern const char kHomePageUrl[];
