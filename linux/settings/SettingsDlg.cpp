// The settings dialog: opening, storing or refusing, and its buttons.
#include "linux/settings/SettingsDlg.h"

#include <algorithm>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>

#include "core/settings/IntegerInput.h"
#include "linux/text/UiTr.h"

const char kHomePageUrl[] = "https://www.kestrelware.example/horalet/";

CSettingsDlg::CSettingsDlg(CClockConfig& config, QWidget* pParent)
    : QDialog(pParent), m_config(config) {
    CreateControls();
}

CSettingsDlg::~CSettingsDlg() = default;

void CSettingsDlg::showEvent(QShowEvent* event) {
    // The first show is the dialog's opening, after the caller has handed over the result line.
    if (!m_bInitialized) {
        m_bInitialized = true;
        OnInitDialog();
        PlaceOverOwner();
    }
    QDialog::showEvent(event);
}

// Centred over the clock as on Windows, then pulled wholly onto the screen the clock is on: a
// clock near an edge must not leave the dialog's buttons off screen.
void CSettingsDlg::PlaceOverOwner() {
    adjustSize();
    QRect frame = frameGeometry();
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    const QPoint centre = owner ? owner->frameGeometry().center() : frame.center();
    frame.moveCenter(centre);
    const QScreen* where = QGuiApplication::screenAt(centre);
    const QRect area = (where ? where : screen())->availableGeometry();
    frame.moveLeft(std::max(area.left(), std::min(frame.left(), area.right() + 1 - frame.width())));
    frame.moveTop(std::max(area.top(), std::min(frame.top(), area.bottom() + 1 - frame.height())));
    move(frame.topLeft());
}

void CSettingsDlg::OnInitDialog() {
    m_form.Load(m_config);
    m_form.Show(*this);
    m_staticSyncResult->setText(QString::fromStdWString(m_strSyncResult.Str()));
    Widget(SettingsControl::WidthScale)->setFocus(Qt::OtherFocusReason);
}

bool CSettingsDlg::Store() {
    const std::optional<SettingsRefusal> refusal = m_form.Store(*this, m_config);
    if (refusal)
        Refuse(*refusal);
    return !refusal;
}

void CSettingsDlg::Refuse(const SettingsRefusal& refusal) {
    QString title = QCoreApplication::applicationName();
    QString text;
    switch (refusal.kind) {
    case SettingsRefusal::NotAnInteger:
        text = QString::fromStdWString(NotAnIntegerMessage());
        break;
    case SettingsRefusal::OutOfRange:
        text = QString::fromStdWString(OutOfRangeMessage(refusal.low, refusal.high));
        break;
    case SettingsRefusal::NoServer:
        title = Tr(TextId::InputErrorTitle);
        text = Tr(TextId::ServerMissing);
        break;
    }
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, this);
    box.exec();
    // Back to the dialog as on Windows, where the box's owner is active again once it closes;
    // not every window manager (and not the offscreen platform) does that on its own.
    activateWindow();
    Widget(refusal.control)->setFocus(Qt::OtherFocusReason);
    // A refused number is selected, ready to be typed over; the server is left as it is.
    if (refusal.kind != SettingsRefusal::NoServer)
        Widget<QLineEdit>(refusal.control)->selectAll();
}

void CSettingsDlg::OnSet() {
    if (Store())
        done(IDC_SET);
}

void CSettingsDlg::OnAbort() {
    done(IDC_ABORT);
}

void CSettingsDlg::OnExit() {
    done(IDC_EXIT);
}

void CSettingsDlg::OnApply() {
    // Handled before emit returns: the owner has applied and saved the settings by then.
    if (Store())
        emit applySettings();
}

void CSettingsDlg::OnHomePage() {
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kHomePageUrl)));
}

// The form follows at the next store; only the enabling changes now.
void CSettingsDlg::OnSyncEnable() {
    EnableSyncControls(*this, IsChecked(SettingsControl::SyncEnable));
}
