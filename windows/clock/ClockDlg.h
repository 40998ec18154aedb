// CClockDlg: the borderless clock window, run modally for the life of the program.
#pragma once

#include "core/sync/SyncQueryThread.h"
#include "windows/framework/Dialog.h"
#include "windows/framework/Gdi.h"
#include "windows/settings/ApplySettingsMessage.h"

#include <shellapi.h>

// The taskbar's re-creation broadcast, registered before the program starts.
extern UINT g_uTaskbarCreatedMsg;

inline constexpr UINT WM_TRAYNOTIFY = WM_USER + 100;
// Posted by the synchronisation's query thread once its outcome waits; wParam and lParam are 0.
inline constexpr UINT WM_SYNCDONE = WM_APP + 1;
inline constexpr UINT_PTR TIMER_TICK = 1000;
inline constexpr UINT_PTR TIMER_SYNC = 1001;

using PFN_SETLAYEREDWINDOWATTRIBUTES = BOOL(WINAPI*)(HWND, COLORREF, BYTE, DWORD);
using PFN_SETLOCALTIME = BOOL(WINAPI*)(const SYSTEMTIME*);

class CClockDlg : public CDialog {
public:
    explicit CClockDlg(CWnd* pParent = nullptr);
    ~CClockDlg() override;

    BOOL DestroyWindow() override;

    // Paints the face for the local time into a context that draws into this window's client area.
    void DrawClock(CDC* pDC);

    void ApplyTopmost();
    void ApplyLayeredAttributes();
    LRESULT OnApplySettings(WPARAM wParam, LPARAM lParam);

    // Arms the periodic synchronisation anew, or stops it when it is off.
    void ScheduleSync();
    // Asks the configured server off the window's thread, unless a query already runs; the clock
    // is set and the result line recorded when the answer comes back as WM_SYNCDONE.
    void SyncNow();
    LRESULT OnSyncDone(WPARAM wParam, LPARAM lParam);

    HICON m_hIcon;
    CHandle<HMODULE, &::FreeLibrary> m_hUser32;
    // Looked up at run time; null where the system has no layered windows. Tests point it at a
    // recorder to see what would be applied.
    PFN_SETLAYEREDWINDOWATTRIBUTES m_pfnSetLayeredWindowAttributes = nullptr;
    // The one way to the computer's clock; tests point it at a recorder.
    PFN_SETLOCALTIME m_pfnSetLocalTime = &::SetLocalTime;
    NOTIFYICONDATAW m_nid{};
    bool m_bShiftDown = false;
    CString m_strSyncResult;
    CSyncQueryThread m_syncQuery;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    bool ProcessWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void OnSysCommand(UINT nID, LPARAM lParam);
    void OnPaint();
    BOOL OnEraseBkgnd(HDC hDC);
    HCURSOR OnQueryDragIcon();
    void OnTimer(UINT_PTR nIDEvent);
    void OnClose();
    void OnEndSession(BOOL bEnding);
    void OnLButtonDown(UINT nFlags, POINT point);
    void OnSize(UINT nType, int cx, int cy);
    void OnMove(int x, int y);
    void OnSizing(UINT fwSide, LPRECT pRect);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnRButtonDown(UINT nFlags, POINT point);
    LRESULT OnTrayNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnTaskbarCreated(WPARAM wParam, LPARAM lParam);
    void OnTraySettings();
    void OnTrayExit();
    // Copies the window's place and size, taken from its client area on the screen (the restored
    // one while minimised), into the configuration.
    void StorePlacement();
};
