// CAttentionFlash: the clock's face blinks in inverted colours, twice, where the user sees it.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>

class CAttentionFlash : public QWidget {
    Q_OBJECT
public:
    // Over `window`, which it never outlives; hidden until started.
    explicit CAttentionFlash(QWidget& window);

    // Starts the blinks again from the face as it is now.
    void Start();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Step();

    QTimer m_timer;
    QImage m_inverted;
    int m_stepsLeft = 0;
};
