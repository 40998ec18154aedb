// CColorSwatch: a dialog's static control that shows one colour as a filled square.
#pragma once

#include "windows/framework/Static.h"

class CColorSwatch : public CStatic {
public:
    CColorSwatch() = default;
    ~CColorSwatch() override;

    // Set by the owner before the swatch first paints; black until then, as the template's
    // black rectangle would be.
    COLORREF m_crColor = RGB(0, 0, 0);

protected:
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void OnPaint();
};
