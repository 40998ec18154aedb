// The clock window's life over the real registry and real windows: what initialisation makes of
// the stored settings, applying them again, and what every end leaves behind.
#include <gtest/gtest.h>

#include <vector>

#include "tests/windows/clock/DibCanvas.h"
#include "tests/windows/support/ModalRun.h"
#include "tests/windows/support/TestProfile.h"
#include "windows/clock/ClockDlg.h"
#include "windows/config/AppConfig.h"

namespace {

// Each test writes any stored values first, builds a CClockDlg on the stack and gives RunModal a
// lambda that probes the real window while the dialog runs; checks after RunModal see what the end
// left behind. The fixture holds the registry profile and resets g_config and g_layeredCalls,
// which would otherwise carry over between tests. Two recorders watch calls and messages from
// outside the dialog. Being plain function pointers they can't carry state, so they write to
// globals that a test must clear just before the step it measures.
struct LayeredCall {
    HWND hWnd;
    COLORREF key;
    BYTE alpha;
    DWORD flags;
};
std::vector<LayeredCall> g_layeredCalls;

// Has the signature of SetLayeredWindowAttributes so that it fits the dialog's function pointer.
// It reports success without touching the window, so the real attributes stay as they were.
BOOL WINAPI RecordLayered(HWND hWnd, COLORREF key, BYTE alpha, DWORD flags) {
    g_layeredCalls.push_back({hWnd, key, alpha, flags});
    return TRUE;
}

class ClockWindow : public testing::Test {
protected:
    void SetUp() override {
        g_config = CClockConfig();
        g_layeredCalls.clear();
    }

    // Uses EXPECT because ASSERT can't be used in a function that returns a value. After a failure
    // the test therefore goes on with whatever is in value, which starts at 0.
    DWORD StoredDword(const wchar_t* name) const {
        DWORD type = 0, value = 0;
        CString text;
        EXPECT_TRUE(profile.Query(name, type, value, text)) << "missing " << name;
        EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
        return value;
    }

    static RECT WindowRect(const CWnd& wnd) {
        RECT rect{};
        GetWindowRect(wnd.GetSafeHwnd(), &rect);
        return rect;
    }

    // NIM_MODIFY fails when the shell has no such icon, so its result answers the question. The
    // probe is a copy, which leaves the dialog's own flags alone, and rewriting the same tip
    // changes nothing visible.
    static bool TrayIconPresent(CClockDlg& dlg) {
        NOTIFYICONDATAW probe = dlg.m_nid;
        probe.uFlags = NIF_TIP;
        return Shell_NotifyIconW(NIM_MODIFY, &probe);
    }

    ScopedTestProfile profile;
};

TEST_F(ClockWindow, FirstStartIsA413SquareTopmostAtTheOrigin) {
    CClockDlg dlg;
    RunModal(dlg, [&] {
        const RECT rect = WindowRect(dlg);
        EXPECT_EQ(rect.left, 0);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.right, 413);
        EXPECT_EQ(rect.bottom, 413);

        const LONG exStyle = GetWindowLongW(dlg, GWL_EXSTYLE);
        EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW);
        EXPECT_TRUE(exStyle & WS_EX_LAYERED);
        EXPECT_TRUE(exStyle & WS_EX_TOPMOST);
        const auto style = static_cast<DWORD>(GetWindowLongW(dlg, GWL_STYLE));
        // WS_CAPTION and WS_THICKFRAME are in the mask but not in the expected value, so the check
        // also fails if any of their bits is set.
        EXPECT_EQ(style & (WS_POPUP | WS_VISIBLE | DS_SETFONT | WS_CAPTION | WS_THICKFRAME),
                  static_cast<DWORD>(WS_POPUP | WS_VISIBLE | DS_SETFONT));

        // Black background keyed out, no whole-window alpha.
        COLORREF key = 1;
        BYTE alpha = 1;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(dlg, &key, &alpha, &flags));
        // The variable started at 1, so 0 can only have come from the call.
        EXPECT_EQ(key, 0u);
        EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY));

        EXPECT_EQ(dlg.GetWindowText(), L"horalet");
        EXPECT_EQ(dlg.m_strSyncResult, L"-同期していません-");
        EXPECT_TRUE(TrayIconPresent(dlg));
        EXPECT_EQ(dlg.m_nid.uCallbackMessage, WM_TRAYNOTIFY);
        EXPECT_STREQ(dlg.m_nid.szTip, L"horalet");
        EXPECT_EQ(reinterpret_cast<HICON>(dlg.SendMessage(WM_QUERYDRAGICON)), dlg.m_hIcon);
        EXPECT_NE(dlg.m_hIcon, nullptr);
    });
}

TEST_F(ClockWindow, StoredPlaceSizeAndTranslucencyAreApplied) {
    // Negative positions are stored as their two's complement, here 0xFFFFFFD8, and must come back
    // as -40.
    profile.SetDword(L"X", static_cast<DWORD>(-40));
    profile.SetDword(L"Y", 60);
    profile.SetDword(L"W", 300);
    profile.SetDword(L"H", 200);
    profile.SetDword(L"BFRONT", 0);
    profile.SetDword(L"TRANSPARENT", 50);
    profile.SetDword(L"CTRANSPARENT", 0x123456);
    CClockDlg dlg;
    RunModal(dlg, [&] {
        const RECT rect = WindowRect(dlg);
        EXPECT_EQ(rect.left, -40);
        EXPECT_EQ(rect.top, 60);
        EXPECT_EQ(rect.right - rect.left, 300);
        EXPECT_EQ(rect.bottom - rect.top, 200);
        EXPECT_FALSE(GetWindowLongW(dlg, GWL_EXSTYLE) & WS_EX_TOPMOST);

        COLORREF key = 0;
        BYTE alpha = 0;
        DWORD flags = 0;
        ASSERT_TRUE(GetLayeredWindowAttributes(dlg, &key, &alpha, &flags));
        EXPECT_EQ(key, 0x123456u);
        // 50 percent transparent leaves 255 * (100 - 50) / 100 = 127.5, cut down to 127.
        EXPECT_EQ(alpha, 127);
        EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY | LWA_ALPHA));
    });
}

TEST_F(ClockWindow, ApplyingSettingsReappliesAndSaves) {
    CClockDlg dlg;
    RunModal(dlg, [&] {
        // Swapped in only once the window is up, so the call made during initialisation is not
        // among those recorded.
        dlg.m_pfnSetLayeredWindowAttributes = &RecordLayered;
        g_config.m_bFront = 0;
        g_config.m_crTransparent = 0x00FF00;
        struct Case {
            int percent;
            BYTE alpha;
            DWORD flags;
        };
        // 25 percent gives 255 * 75 / 100 = 191.25, cut to 191. At 0 and below LWA_ALPHA is left
        // out, so the alpha of 0 has no effect and the window stays opaque; above 100 the alpha is
        // held at 0 with the flag set.
        for (const Case c : {Case{25, 191, LWA_COLORKEY | LWA_ALPHA}, Case{0, 0, LWA_COLORKEY},
                             Case{150, 0, LWA_COLORKEY | LWA_ALPHA}, Case{-3, 0, LWA_COLORKEY}}) {
            g_layeredCalls.clear();
            g_config.m_nTransparency = c.percent;
            EXPECT_EQ(dlg.SendMessage(WM_APPLYSETTINGS), 0);
            // Stops the lambda before an empty list is indexed. The list was cleared for this
            // case, so a size of 1 also means one call for each apply.
            ASSERT_EQ(g_layeredCalls.size(), 1u) << c.percent;
            EXPECT_EQ(g_layeredCalls[0].hWnd, dlg.GetSafeHwnd());
            EXPECT_EQ(g_layeredCalls[0].key, 0x00FF00u);
            EXPECT_EQ(g_layeredCalls[0].alpha, c.alpha) << c.percent;
            EXPECT_EQ(g_layeredCalls[0].flags, c.flags) << c.percent;
        }
        EXPECT_FALSE(GetWindowLongW(dlg, GWL_EXSTYLE) & WS_EX_TOPMOST);
        EXPECT_EQ(StoredDword(L"CTRANSPARENT"), 0x00FF00u);
        // The last case's value is saved as it was set; only the alpha derived from it is limited.
        EXPECT_EQ(StoredDword(L"TRANSPARENT"), static_cast<DWORD>(-3));

        // Any non-zero value has to work as on, and 7 is saved as it is, not turned into 1.
        g_config.m_bFront = 7;
        dlg.SendMessage(WM_APPLYSETTINGS);
        EXPECT_TRUE(GetWindowLongW(dlg, GWL_EXSTYLE) & WS_EX_TOPMOST);
        EXPECT_EQ(StoredDword(L"BFRONT"), 7u);
    });
}

TEST_F(ClockWindow, WithoutLayeredSupportNothingIsApplied) {
    CClockDlg dlg;
    RunModal(dlg, [&] {
        dlg.m_pfnSetLayeredWindowAttributes = nullptr;
        g_config.m_nTransparency = 50;
        dlg.SendMessage(WM_APPLYSETTINGS);
        BYTE alpha = 0;
        DWORD flags = 0;
        GetLayeredWindowAttributes(dlg, nullptr, &alpha, &flags);
        // These are still the flags from initialisation. Had the 50 percent been applied,
        // LWA_ALPHA would be set too.
        EXPECT_EQ(flags, static_cast<DWORD>(LWA_COLORKEY));
    });
}

// The requests to erase the icon's background that reach the clock window, seen ahead of it.
struct IconErase {
    bool fromItsOwnContext;
    LPARAM lParam;
};
std::vector<IconErase> g_iconErases;
// Has to hold the window's previous procedure for as long as RecordIconErase is installed, since
// every message is passed on to it.
WNDPROC g_pfnClockProc = nullptr;

LRESULT CALLBACK RecordIconErase(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ICONERASEBKGND)
        g_iconErases.push_back({WindowFromDC(reinterpret_cast<HDC>(wParam)) == hWnd, lParam});
    return CallWindowProcW(g_pfnClockProc, hWnd, message, wParam, lParam);
}

TEST_F(ClockWindow, MinimisedItPaintsTheIconInsteadOfTheFace) {
    profile.SetDword(L"CBACKGROUND", 0x00FF00);
    CClockDlg dlg;
    RunModal(dlg, [&] {
        g_iconErases.clear();
        g_pfnClockProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(dlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordIconErase)));

        // Really minimised, the client area is empty: only the erase request shows which way the
        // paint went.
        ShowWindow(dlg, SW_MINIMIZE);
        ASSERT_TRUE(dlg.IsIconic());
        // Sent directly, because an empty client area gives the system nothing to invalidate and
        // so no paint of its own.
        dlg.SendMessage(WM_PAINT);
        ASSERT_EQ(g_iconErases.size(), 1u);
        EXPECT_TRUE(g_iconErases[0].fromItsOwnContext);
        EXPECT_EQ(g_iconErases[0].lParam, 0);
        ShowWindow(dlg, SW_RESTORE);
        // The condition is never met, so this simply pumps messages for the whole time and lets
        // the restore settle before pixels are compared.
        PumpUntil([] { return false; }, 200);

        // Marked minimised at its full size, the window shows what that paint draws: the icon in
        // the middle over what was there before, and nothing of the face.
        constexpr ColorRef kBefore = RGB(0xFF, 0x00, 0xFF);
        const HDC windowDc = GetDC(dlg);
        RECT client{};
        GetClientRect(dlg, &client);
        const HBRUSH brush = CreateSolidBrush(kBefore);
        FillRect(windowDc, &client, brush);
        DeleteObject(brush);
        // Drops any paint still pending, which could otherwise draw over the fill or add a second
        // erase request.
        ValidateRect(dlg, nullptr);
        // IsIconic only looks at this style bit, so setting it by hand takes the minimised path
        // while the client area keeps its size.
        SetWindowLongW(dlg, GWL_STYLE, GetWindowLongW(dlg, GWL_STYLE) | WS_MINIMIZE);
        g_iconErases.clear();
        // FALSE asks for no background erase, so the fill survives until UpdateWindow sends the
        // paint at once.
        InvalidateRect(dlg, nullptr, FALSE);
        UpdateWindow(dlg);
        EXPECT_EQ(g_iconErases.size(), 1u);

        CDibCanvas shown(client.right, client.bottom);
        BitBlt(shown.Dc().m_hDC, 0, 0, client.right, client.bottom, windowDc, 0, 0, SRCCOPY);
        ReleaseDC(dlg, windowDc);
        CDibCanvas expected(client.right, client.bottom);
        expected.Fill(kBefore);
        // Must round as the window's own paint does, or the icon lands a pixel off and the
        // comparison fails. With a 413 client and a 32 pixel icon, (413 - 32 + 1) / 2 = 191.
        DrawIcon(expected.Dc().m_hDC, (client.right - GetSystemMetrics(SM_CXICON) + 1) / 2,
                 (client.bottom - GetSystemMetrics(SM_CYICON) + 1) / 2, dlg.m_hIcon);
        const std::vector<ColorRef> shownPixels = shown.Pixels();
        const std::vector<ColorRef> expectedPixels = expected.Pixels();
        // Counted first so that a mismatch gives one failure, not one for each pixel.
        std::size_t differing = 0;
        for (std::size_t i = 0; i < shownPixels.size(); ++i)
            differing += shownPixels[i] != expectedPixels[i];
        EXPECT_EQ(differing, 0u) << "pixels unlike the icon over the old contents";
        // Two canvases without an icon would also be equal, so the centre pixel must show that
        // something was drawn.
        EXPECT_NE(shown.At(client.right / 2, client.bottom / 2), kBefore) << "no icon";

        // The style bit and the procedure go back before the lambda returns, so the run ends on an
        // ordinary window.
        SetWindowLongW(dlg, GWL_STYLE, GetWindowLongW(dlg, GWL_STYLE) & ~WS_MINIMIZE);
        SetWindowLongPtrW(dlg, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_pfnClockProc));
    });
}

// Every way the run can end stores the last place and size, saves and removes the icon.
class ClockWindowEnd : public ClockWindow, public testing::WithParamInterface<UINT> {};

TEST_P(ClockWindowEnd, LeavesPlaceAndSizeInTheRegistry) {
    CClockDlg dlg;
    bool iconWasThere = false;
    const INT_PTR result = RunModal(dlg, [&] {
        iconWasThere = TrayIconPresent(dlg);
        dlg.SetWindowPos(nullptr, 120, 130, 222, 111, SWP_NOZORDER | SWP_NOACTIVATE);
        // The parameter is either a command id or the message WM_CLOSE. They can share one type
        // because IDOK is 1, IDCANCEL is 2 and WM_CLOSE is 0x10. Each is posted, so the lambda has
        // returned before the dialog starts to end.
        const UINT how = GetParam();
        if (how == WM_CLOSE)
            dlg.PostMessage(WM_CLOSE);
        else
            dlg.PostMessage(WM_COMMAND, how);
    });
    // Closing the window counts as a cancel; only IDOK yields IDOK.
    EXPECT_EQ(result, GetParam() == IDOK ? IDOK : IDCANCEL);
    EXPECT_TRUE(iconWasThere);
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
    EXPECT_EQ(g_config.m_nX, 120);
    EXPECT_EQ(g_config.m_nWidth, 222);
    EXPECT_EQ(StoredDword(L"X"), 120u);
    EXPECT_EQ(StoredDword(L"Y"), 130u);
    EXPECT_EQ(StoredDword(L"W"), 222u);
    EXPECT_EQ(StoredDword(L"H"), 111u);
    // The dialog object outlives its window and m_nid still names the old icon, so the probe now
    // has to fail.
    EXPECT_FALSE(TrayIconPresent(dlg));
}

INSTANTIATE_TEST_SUITE_P(Paths, ClockWindowEnd, testing::Values(IDOK, IDCANCEL, WM_CLOSE),
                         [](const testing::TestParamInfo<UINT>& testInfo) {
                             // Test names may hold only letters, digits and underscores, and must
                             // differ within the suite.
                             return testInfo.param == IDOK       ? "OkCommand"
                                    : testInfo.param == IDCANCEL ? "CancelCommand"
                                                                 : "CloseMessage";
                         });

TEST_F(ClockWindow, EndOfSessionSavesAndKeepsRunning) {
    CClockDlg dlg;
    RunModal(dlg, [&] {
        dlg.SetWindowPos(nullptr, 10, 20, 150, 160, SWP_NOZORDER | SWP_NOACTIVATE);
        // A cancelled shut-down (FALSE) saves just the same.
        dlg.SendMessage(WM_ENDSESSION, FALSE);
        // SendMessage returns after the handler has finished, so the values can be read at once,
        // with the window still open.
        EXPECT_EQ(StoredDword(L"X"), 10u);
        EXPECT_EQ(StoredDword(L"H"), 160u);
        EXPECT_TRUE(IsWindowVisible(dlg));
        EXPECT_TRUE(TrayIconPresent(dlg));
    });
}

} // namespace
