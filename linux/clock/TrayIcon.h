// CTrayIcon: the notification-area icon and the menu its right click shows.
#pragma once

#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>

class CTrayIcon : public QObject {
    Q_OBJECT
public:
    explicit CTrayIcon(QObject* parent = nullptr);

    QSystemTrayIcon& Icon() { return m_icon; }
    QMenu& Menu() { return m_menu; }

signals:
    void SettingsChosen();
    void ExitChosen();
    void AboutChosen();

private:
    QMenu m_menu;
    QSystemTrayIcon m_icon;
};
