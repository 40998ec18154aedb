// Answers the next modal window that opens inside a running modal loop (a message box, the
// colour chooser) from a timer, and keeps what it saw.
#pragma once

#include <QColor>
#include <QString>
#include <QTimer>
#include <functional>

class QWidget;

class CModalAnswerer {
public:
    // answer runs on the modal window once it is up; the default presses its default button.
    explicit CModalAnswerer(std::function<void(QWidget*)> answer = {});
    ~CModalAnswerer();

    int m_nSeen = 0;
    QString m_strTitle;
    QString m_strText;
    QString m_strClass;

private:
    void Poll();

    std::function<void(QWidget*)> m_answer;
    QWidget* m_pIgnore;
    QTimer m_timer;
};
