// CNumberEdit: a line edit into which only digits can be typed, as the Windows dialog's number
// edits; text set by the program is shown as it is, so an out-of-range or negative value from an
// edited settings file is still seen and refused on reading.
#pragma once

#include <QLineEdit>

class CNumberEdit : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
