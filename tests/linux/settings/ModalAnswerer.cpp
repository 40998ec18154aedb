// Polls for a modal window other than the one that was in front when the answerer was made.
#include "tests/linux/settings/ModalAnswerer.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

// Has to be made before the action that opens the window, since a modal loop blocks the caller
// until something inside it answers.
CModalAnswerer::CModalAnswerer(std::function<void(QWidget*)> answer)
    : m_answer(std::move(answer)), m_pIgnore(QApplication::activeModalWidget()) {
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
    m_timer.start(10);
}

CModalAnswerer::~CModalAnswerer() = default;

void CModalAnswerer::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == m_pIgnore || !modal->isVisible())
        return;
    // Counts ticks, not windows: one still open at the next tick is counted and answered again.
    ++m_nSeen;
    m_strTitle = modal->windowTitle();
    m_strClass = QString::fromLatin1(modal->metaObject()->className());
    if (auto* box = qobject_cast<QMessageBox*>(modal))
        m_strText = box->text();
    if (m_answer) {
        m_answer(modal);
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        // A box without a default button is accepted; without an answer function other windows
        // stay open.
        box->defaultButton() ? box->defaultButton()->click() : box->accept();
    }
}
