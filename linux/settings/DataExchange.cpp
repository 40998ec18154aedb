// Moving values between the settings dialog's widgets and its members, with the same refusals as
// the Windows dialog.
#include "linux/settings/DataExchange.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMessageBox>

#include "core/settings/IntegerInput.h"

void CDataExchange::Refuse(QLineEdit* pEdit, const std::wstring& message) {
    QMessageBox box(QMessageBox::Warning, QCoreApplication::applicationName(),
                    QString::fromStdWString(message), QMessageBox::Ok, m_pDlg);
    box.exec();
    // Back to the dialog as on Windows, where the box's owner is active again once it closes;
    // not every window manager (and not the offscreen platform) does that on its own.
    m_pDlg->activateWindow();
    pEdit->setFocus(Qt::OtherFocusReason);
    pEdit->selectAll();
    m_bFailed = true;
}

void DDX_Text(CDataExchange* pDX, QLineEdit* pEdit, int& value) {
    if (pDX->Failed())
        return;
    pDX->m_pLastEdit = pEdit;
    if (!pDX->m_bSaveAndValidate) {
        pEdit->setText(QString::number(value));
        return;
    }
    if (!ParseIntegerInput(pEdit->text().toStdWString(), value))
        pDX->Refuse(pEdit, NotAnIntegerMessage());
}

void DDX_Text(CDataExchange* pDX, QLineEdit* pEdit, CString& value) {
    if (pDX->Failed())
        return;
    pDX->m_pLastEdit = pEdit;
    if (pDX->m_bSaveAndValidate)
        value = CString(pEdit->text().toStdWString());
    else
        pEdit->setText(QString::fromStdWString(value.Str()));
}

void DDX_Check(CDataExchange* pDX, QCheckBox* pCheck, int& value) {
    if (pDX->Failed())
        return;
    if (pDX->m_bSaveAndValidate)
        value = pCheck->isChecked() ? 1 : 0;
    else
        pCheck->setChecked(value != 0);
}

void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) {
    if (pDX->Failed() || !pDX->m_bSaveAndValidate || (value >= minVal && value <= maxVal))
        return;
    pDX->Refuse(pDX->m_pLastEdit, OutOfRangeMessage(minVal, maxVal));
}
