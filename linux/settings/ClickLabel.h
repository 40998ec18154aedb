// CClickLabel: a text label that reports a click, for the notice line that opens the home page.
#pragma once

#include <QLabel>

class CClickLabel : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};
