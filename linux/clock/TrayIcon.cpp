// The Windows menu's three commands in their order, and the About item the Windows program
// keeps in its system menu, which has no counterpart here.
#include "linux/clock/TrayIcon.h"

#include "linux/clock/ProgramIcon.h"
#include "linux/text/UiTr.h"

CTrayIcon::CTrayIcon(QObject* parent) : QObject(parent) {
    // Chosen items are handled once the menu has closed, as the Windows program posts them.
    connect(m_menu.addAction(Tr(TextId::TraySettings)), &QAction::triggered, this,
            &CTrayIcon::SettingsChosen, Qt::QueuedConnection);
    m_menu.addAction(Tr(TextId::TrayCancel));
    m_menu.addSeparator();
    connect(m_menu.addAction(Tr(TextId::TrayExit)), &QAction::triggered, this,
            &CTrayIcon::ExitChosen, Qt::QueuedConnection);
    m_menu.addSeparator();
    connect(m_menu.addAction(Tr(TextId::AboutMenuItem)), &QAction::triggered, this,
            &CTrayIcon::AboutChosen, Qt::QueuedConnection);

    m_icon.setIcon(ProgramIcon());
    m_icon.setToolTip(QStringLiteral("horalet"));
    m_icon.setContextMenu(&m_menu);
}
