// CColorSwatch: a small square painted in one configured colour, which reports a click.
#pragma once

#include <QWidget>

#include "core/config/ClockConfig.h"

class CColorSwatch : public QWidget {
    Q_OBJECT
public:
    explicit CColorSwatch(QWidget* parent = nullptr);

    // All 32 bits as configured; only the low 24 are painted.
    ColorRef m_crColor = 0;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};

QColor ColorFromColorRef(ColorRef color);
ColorRef ColorRefFromColor(const QColor& color);
