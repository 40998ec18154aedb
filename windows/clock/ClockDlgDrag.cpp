// Moving and resizing the clock window: the system's own move and size loops, started from a press
// on the face or on its corner square, and the configuration kept in step with every change.
#include "windows/clock/ClockDlg.h"

#include "core/clock/WindowRules.h"
#include "windows/config/AppConfig.h"

namespace {
constexpr WPARAM kMoveByCaption = SC_MOVE | HTCAPTION;
constexpr WPARAM kSizeFromBottomRight = SC_SIZE | WMSZ_BOTTOMRIGHT;
} // namespace

// The press itself never reaches default processing; the loops run synchronously in here.
void CClockDlg::OnLButtonDown(UINT, POINT point) {
    RECT client{};
    GetClientRect(&client);
    switch (PressActionAt(point.x, point.y, client.right, client.bottom, g_config)) {
    case PressAction::Move:
        SendMessage(WM_SYSCOMMAND, kMoveByCaption, 0);
        break;
    case PressAction::Resize:
        SendMessage(WM_SYSCOMMAND, kSizeFromBottomRight, SizeCommandPosition(point.x, point.y));
        break;
    case PressAction::None:
        break;
    }
}

void CClockDlg::OnSize(UINT nType, int cx, int cy) {
    Default();
    // Minimised, the window has no size of its own: the one it comes back with is kept, so a
    // save made meanwhile (an apply from the tray's settings) stores the clock the user sees.
    if (nType == SIZE_MINIMIZED)
        return;
    g_config.m_nWidth = cx;
    g_config.m_nHeight = cy;
}

void CClockDlg::OnMove(int x, int y) {
    Default();
    // The place of a minimised window is the system's parking place off screen.
    if (IsIconic())
        return;
    g_config.m_nX = x;
    g_config.m_nY = y;
}

void CClockDlg::OnSizing(UINT, LPRECT pRect) {
    if (m_bShiftDown) {
        const WindowRect square =
            SquareResize(WindowRect{pRect->left, pRect->top, pRect->right, pRect->bottom});
        *pRect = RECT{square.left, square.top, square.right, square.bottom};
    }
    Default();
}

void CClockDlg::OnKeyDown(UINT nChar, UINT, UINT) {
    if (nChar == VK_SHIFT)
        m_bShiftDown = true;
    Default();
}

void CClockDlg::OnKeyUp(UINT nChar, UINT, UINT) {
    if (nChar == VK_SHIFT)
        m_bShiftDown = false;
    Default();
}
