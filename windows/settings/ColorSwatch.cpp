// Painting a colour swatch: its colour over the whole control, nothing else.
#include "windows/settings/ColorSwatch.h"

#include "windows/framework/Gdi.h"
#include "windows/framework/MessageMap.h"

// Fills the control's client area with one colour on WM_PAINT; messages the map does not handle go
// on to CStatic.
CColorSwatch::~CColorSwatch() = default;

bool CColorSwatch::ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                        LRESULT& result) {
    static constexpr MessageEntry<CColorSwatch> map[] = {
        OnMessage<WM_PAINT, &CColorSwatch::OnPaint>(),
    };
    return DispatchMessageMap(*this, map, message, wParam, lParam, result) ||
           CStatic::ProcessWindowMessage(message, wParam, lParam, result);
}

void CColorSwatch::OnPaint() {
    CPaintDC dc(this);
    RECT client{};
    GetClientRect(&client);
    // The colour is read at paint time, so a change shows only after the control is invalidated.
    dc.FillSolidRect(&client, m_crColor);
}
