// The Windows menu's three commands in their order, and the About item the Windows program
// keeps in its system menu, which has no counterpart here.
#include "linux/clock/TrayIcon.h"

#include "linux/clock/ProgramIcon.h"

CTrayIcon::CTrayIcon(QObject* parent) : QObject(parent) {
    // Chosen items are handled once the menu has closed, as the Windows program posts them.
    connect(m_menu.addAction(QStringLiteral("環境設定")), &QAction::triggered, this,
            &CTrayIcon::SettingsChosen, Qt::QueuedConnection);
    m_menu.addAction(QStringLiteral("キャンセル"));
    m_menu.addSeparator();
    connect(m_menu.addAction(QStringLiteral("終了")), &QAction::triggered, this,
            &CTrayIcon::ExitChosen, Qt::QueuedConnection);
    m_menu.addSeparator();
    connect(m_menu.addAction(QStringLiteral("horalet のﾊﾞｰｼﾞｮﾝ情報(&A)...")), &QAction::triggered,
            this, &CTrayIcon::AboutChosen, Qt::QueuedConnection);

    m_icon.setIcon(ProgramIcon());
    m_icon.setToolTip(QStringLiteral("horalet"));
    m_icon.setContextMenu(&m_menu);
}
