// The settings dialog: opening, the exchange with its widgets, validation, storing and its
// buttons.
#include "linux/settings/SettingsDlg.h"

#include <algorithm>

#include <QCheckBox>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>

#include "core/config/ClockConfig.h"
#include "linux/settings/DataExchange.h"
#include "linux/text/UiTr.h"

const char kHomePageUrl[] = "https://www.kestrelware.example/horalet/";

CSettingsDlg::CSettingsDlg(CClockConfig& config, QWidget* pParent)
    : QDialog(pParent), m_config(config) {
    CreateControls();
}

CSettingsDlg::~CSettingsDlg() = default;

void CSettingsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Check(pDX, m_checkFront, m_bFront);
    DDX_Check(pDX, m_checkSecond, m_bSecond);
    DDX_Text(pDX, m_editHourEnd, m_nHourEnd);
    DDV_MinMaxInt(pDX, m_nHourEnd, 0, 100);
    DDX_Text(pDX, m_editMinuteEnd, m_nMinuteEnd);
    DDV_MinMaxInt(pDX, m_nMinuteEnd, 0, 100);
    DDX_Text(pDX, m_editScaleEnd, m_nScaleEnd);
    DDV_MinMaxInt(pDX, m_nScaleEnd, 0, 100);
    DDX_Text(pDX, m_editSecondEnd, m_nSecondEnd);
    DDV_MinMaxInt(pDX, m_nSecondEnd, 0, 100);
    DDX_Text(pDX, m_editHourStart, m_nHourStart);
    DDV_MinMaxInt(pDX, m_nHourStart, 0, 100);
    DDX_Text(pDX, m_editMinuteStart, m_nMinuteStart);
    DDV_MinMaxInt(pDX, m_nMinuteStart, 0, 100);
    DDX_Text(pDX, m_editScaleStart, m_nScaleStart);
    DDV_MinMaxInt(pDX, m_nScaleStart, 0, 100);
    DDX_Text(pDX, m_editSecondStart, m_nSecondStart);
    DDV_MinMaxInt(pDX, m_nSecondStart, 0, 100);
    DDX_Text(pDX, m_editEdge, m_nEdge);
    DDV_MinMaxInt(pDX, m_nEdge, 1, 100);
    DDX_Text(pDX, m_editHourWidth, m_nHourWidth);
    DDV_MinMaxInt(pDX, m_nHourWidth, 1, 100);
    DDX_Text(pDX, m_editMinuteWidth, m_nMinuteWidth);
    DDV_MinMaxInt(pDX, m_nMinuteWidth, 1, 100);
    DDX_Text(pDX, m_editScaleWidth, m_nScaleWidth);
    DDV_MinMaxInt(pDX, m_nScaleWidth, 1, 100);
    DDX_Text(pDX, m_editSecondWidth, m_nSecondWidth);
    DDV_MinMaxInt(pDX, m_nSecondWidth, 1, 100);
    DDX_Check(pDX, m_checkNoMove, m_bNoMove);
    DDX_Check(pDX, m_checkNoSize, m_bNoSize);
    DDX_Text(pDX, m_editTransparency, m_nTransparency);
    DDV_MinMaxInt(pDX, m_nTransparency, 0, 100);
    DDX_Check(pDX, m_checkSyncEnable, m_bSyncEnable);
    DDX_Check(pDX, m_checkSyncStartup, m_bSyncAtStartup);
    DDX_Text(pDX, m_editSyncHours, m_nSyncHours);
    DDV_MinMaxInt(pDX, m_nSyncHours, 0, 100);
    DDX_Text(pDX, m_editSyncServer, m_strSyncServer);
}

bool CSettingsDlg::UpdateData(bool bSaveAndValidate) {
    CDataExchange dx(this, bSaveAndValidate);
    DoDataExchange(&dx);
    return !dx.Failed();
}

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
    LoadFromConfig();
    UpdateData(false);
    m_staticSyncResult->setText(QString::fromStdWString(m_strSyncResult.Str()));
    m_editScaleWidth->setFocus(Qt::OtherFocusReason);
}

void CSettingsDlg::LoadFromConfig() {
    const auto load = [](CColorSwatch* swatch, ColorRef color) {
        swatch->m_crColor = color;
        swatch->update();
    };
    load(m_swatchTransparent, m_config.m_crTransparent);
    load(m_swatchBackground, m_config.m_crBackground);
    load(m_swatchScale, m_config.m_crScale);
    load(m_swatchHour, m_config.m_crHour);
    load(m_swatchMinute, m_config.m_crMinute);
    load(m_swatchSecond, m_config.m_crSecond);
    load(m_swatchEdge, m_config.m_crEdge);

    // Taken as they are, out of range or not: only reading the widgets back checks them.
    m_bFront = m_config.m_bFront;
    m_bSecond = m_config.m_bSecond;
    m_nHourEnd = m_config.m_nHourEnd;
    m_nMinuteEnd = m_config.m_nMinuteEnd;
    m_nScaleEnd = m_config.m_nScaleEnd;
    m_nSecondEnd = m_config.m_nSecondEnd;
    m_nHourStart = m_config.m_nHourStart;
    m_nMinuteStart = m_config.m_nMinuteStart;
    m_nScaleStart = m_config.m_nScaleStart;
    m_nSecondStart = m_config.m_nSecondStart;
    m_nEdge = m_config.m_nEdge;
    m_nHourWidth = m_config.m_nHourWidth;
    m_nMinuteWidth = m_config.m_nMinuteWidth;
    m_nScaleWidth = m_config.m_nScaleWidth;
    m_nSecondWidth = m_config.m_nSecondWidth;
    m_bNoMove = m_config.m_bNoMove;
    m_bNoSize = m_config.m_bNoSize;
    m_nTransparency = m_config.m_nTransparency;
    m_nSyncHours = m_config.m_nSyncHours;
    m_bSyncEnable = m_config.m_bSyncEnable ? 1 : 0;
    m_bSyncAtStartup = m_config.m_bSyncAtStartup ? 1 : 0;
    m_strSyncServer = m_config.m_strSyncServer;

    EnableSyncControls(m_bSyncEnable != 0);
}

void CSettingsDlg::StoreToConfig() {
    m_config.m_crTransparent = m_swatchTransparent->m_crColor;
    m_config.m_crBackground = m_swatchBackground->m_crColor;
    m_config.m_crScale = m_swatchScale->m_crColor;
    m_config.m_crHour = m_swatchHour->m_crColor;
    m_config.m_crMinute = m_swatchMinute->m_crColor;
    m_config.m_crSecond = m_swatchSecond->m_crColor;
    m_config.m_crEdge = m_swatchEdge->m_crColor;

    m_config.m_bFront = m_bFront;
    m_config.m_bSecond = m_bSecond;
    m_config.m_nHourEnd = m_nHourEnd;
    m_config.m_nMinuteEnd = m_nMinuteEnd;
    m_config.m_nScaleEnd = m_nScaleEnd;
    m_config.m_nSecondEnd = m_nSecondEnd;
    m_config.m_nHourStart = m_nHourStart;
    m_config.m_nMinuteStart = m_nMinuteStart;
    m_config.m_nScaleStart = m_nScaleStart;
    m_config.m_nSecondStart = m_nSecondStart;
    m_config.m_nEdge = m_nEdge;
    m_config.m_nHourWidth = m_nHourWidth;
    m_config.m_nMinuteWidth = m_nMinuteWidth;
    m_config.m_nScaleWidth = m_nScaleWidth;
    m_config.m_nSecondWidth = m_nSecondWidth;
    m_config.m_bNoMove = m_bNoMove;
    m_config.m_bNoSize = m_bNoSize;
    m_config.m_nTransparency = m_nTransparency;
    m_config.m_nSyncHours = m_nSyncHours;
    m_config.m_bSyncEnable = m_bSyncEnable != 0;
    m_config.m_bSyncAtStartup = m_bSyncAtStartup != 0;
    m_config.m_strSyncServer = m_strSyncServer;
}

bool CSettingsDlg::ValidateInput(bool bSave) {
    const bool exchanged = UpdateData(bSave);
    // Blanks count as a server: only an empty name is refused.
    if (exchanged && bSave && m_bSyncEnable && m_strSyncServer.GetLength() == 0) {
        QMessageBox box(QMessageBox::Warning, Tr(TextId::InputErrorTitle),
                        Tr(TextId::ServerMissing), QMessageBox::Ok, this);
        box.exec();
        activateWindow();
        m_editSyncServer->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return exchanged;
}

void CSettingsDlg::EnableSyncControls(bool bEnable) {
    // Disabled widgets keep their contents and still take part in every exchange.
    for (QWidget* widget :
         {static_cast<QWidget*>(m_editSyncServer), static_cast<QWidget*>(m_checkSyncStartup),
          static_cast<QWidget*>(m_editSyncHours), static_cast<QWidget*>(m_labelSyncServer),
          static_cast<QWidget*>(m_labelSyncTiming), static_cast<QWidget*>(m_labelSyncHours)})
        widget->setEnabled(bEnable);
}

void CSettingsDlg::OnSet() {
    if (!ValidateInput(true))
        return;
    StoreToConfig();
    done(IDC_SET);
}

void CSettingsDlg::OnAbort() {
    done(IDC_ABORT);
}

void CSettingsDlg::OnExit() {
    done(IDC_EXIT);
}

void CSettingsDlg::OnApply() {
    if (!ValidateInput(true))
        return;
    StoreToConfig();
    // Handled before emit returns: the owner has applied and saved the settings by then.
    emit applySettings();
}

void CSettingsDlg::OnHomePage() {
    QDesktopServices::openUrl(QUrl(QString::fromLatin1(kHomePageUrl)));
}

// The member follows at the next exchange; only the enabling changes now.
void CSettingsDlg::OnSyncEnable() {
    EnableSyncControls(m_checkSyncEnable->isChecked());
}
