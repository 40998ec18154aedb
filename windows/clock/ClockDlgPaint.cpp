// Painting the clock window: the face once a second, drawn off screen and copied to the window in
// one step so no one sees it half drawn, or the icon while minimised.
#include "windows/clock/ClockDlg.h"

#include "windows/clock/ClockDraw.h"
#include "windows/config/AppConfig.h"

void CClockDlg::DrawClock(CDC* pDC) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    RECT client{};
    GetClientRect(&client);
    DrawClockFace(*pDC, client, FaceTime{now.wHour, now.wMinute, now.wSecond}, g_config);
}

void CClockDlg::OnPaint() {
    CPaintDC dc(this);
    if (!IsIconic()) {
        RECT client{};
        GetClientRect(&client);
        CMemoryDC face(&dc, client.right, client.bottom);
        DrawClock(&face);
        dc.BitBlt(0, 0, client.right, client.bottom, &face, 0, 0, SRCCOPY);
        return;
    }
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int iconWidth = GetSystemMetrics(SM_CXICON);
    const int iconHeight = GetSystemMetrics(SM_CYICON);
    RECT client{};
    GetClientRect(&client);
    const int x = (client.right - client.left - iconWidth + 1) / 2;
    const int y = (client.bottom - client.top - iconHeight + 1) / 2;
    DrawIcon(dc.GetSafeHdc(), x, y, m_hIcon);
}

// The face fills every pixel itself; an erase first would only flash.
BOOL CClockDlg::OnEraseBkgnd(HDC) {
    return FALSE;
}
