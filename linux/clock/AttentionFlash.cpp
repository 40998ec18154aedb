// A child widget over the whole face: the window's shape and its stacking stay as they are, and
// the face underneath is never painted differently.
#include "linux/clock/AttentionFlash.h"

#include <QPainter>

namespace {

// On, off, on, off: long enough to be seen, short enough not to hide the time.
constexpr int kSteps = 4;
constexpr int kStepMs = 150;

} // namespace

CAttentionFlash::CAttentionFlash(QWidget& window) : QWidget(&window), m_timer(this) {
    setObjectName(QStringLiteral("attentionFlash"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
    m_timer.setInterval(kStepMs);
    connect(&m_timer, &QTimer::timeout, this, &CAttentionFlash::Step);
}

void CAttentionFlash::Start() {
    QWidget& window = *parentWidget();
    // The alpha stays, so what the window keys out stays keyed out.
    m_inverted = window.grab().toImage();
    m_inverted.invertPixels(QImage::InvertRgb);
    setGeometry(window.rect());
    raise();
    show();
    m_stepsLeft = kSteps - 1;
    m_timer.start();
}

void CAttentionFlash::Step() {
    setVisible(m_stepsLeft % 2 == 0);
    if (--m_stepsLeft <= 0)
        m_timer.stop();
}

void CAttentionFlash::paintEvent(QPaintEvent*) {
    // Drawn into the widget's whole rectangle, the grab's device pixels land where they came from.
    QPainter(this).drawImage(rect(), m_inverted);
}
