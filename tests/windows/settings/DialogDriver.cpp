// Driving dialogs by messages.
#include "tests/windows/settings/DialogDriver.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// A timer callback gets no pointer of the caller's, so the current watcher is reached through
// this. There is room for one: a second watcher takes over from the first.
CDialogWatcher* g_pWatcher = nullptr;

// Message boxes and the colour chooser have this system class too. A class name longer than the
// buffer is cut to 15 characters and still cannot equal the 7 compared here.
bool IsDialogWindow(HWND hWnd) {
    wchar_t className[16] = {};
    GetClassNameW(hWnd, className, static_cast<int>(std::size(className)));
    return std::wstring(className) == L"#32770";
}

// The callback has no captures, so `f` travels by address in the LPARAM. That works because the
// enumeration ends before this function returns.
template <class F> void ForEachThreadWindow(F f) {
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND hWnd, LPARAM param) -> BOOL {
            (*reinterpret_cast<F*>(param))(hWnd);
            // Goes on to the next window; `f` has no way to stop the enumeration early.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&f));
}

CString WindowText(HWND hWnd) {
    std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hWnd)) + 1, L'\0');
    // One more than the length, for the terminator. The reported length can exceed the real one,
    // so the text is then cut to what was copied.
    text.resize(
        static_cast<size_t>(GetWindowTextW(hWnd, text.data(), static_cast<int>(text.size()))));
    return CString(std::move(text));
}

} // namespace

CString ItemText(HWND hDlg, int id) {
    return WindowText(GetDlgItem(hDlg, id));
}

void SetItemText(HWND hDlg, int id, const wchar_t* text) {
    SetDlgItemTextW(hDlg, id, text);
}

// Sent, not posted: if the click opens a modal dialog, this returns only after that dialog has
// closed. A watcher therefore has to exist before the call.
void Click(HWND hDlg, int id) {
    SendMessageW(GetDlgItem(hDlg, id), BM_CLICK, 0, 0);
}

void PressKeyIn(HWND hDlg, int id, UINT key) {
    HWND hControl = GetDlgItem(hDlg, id);
    SetFocus(hControl);
    // Posted so that the dialog's message loop sees the key and can treat it as dialog navigation;
    // a sent message would go straight to the control.
    PostMessageW(hControl, WM_KEYDOWN, key, 1);
    PostMessageW(hControl, WM_KEYUP, key, 0xC0000001);
}

// Dialogs already open, hidden ones included, are noted first and never handed over. The timer
// belongs to no window, so whichever message loop is running delivers its ticks, including that of
// a dialog just opened.
CDialogWatcher::CDialogWatcher(std::function<void(HWND)> act) : m_act(std::move(act)) {
    ForEachThreadWindow([&](HWND hWnd) {
        if (IsDialogWindow(hWnd))
            m_known.push_back(hWnd);
    });
    g_pWatcher = this;
    m_nTimer = SetTimer(nullptr, 0, 10, &CDialogWatcher::OnTimer);
}

CDialogWatcher::~CDialogWatcher() {
    if (m_nTimer)
        KillTimer(nullptr, m_nTimer);
    // A later watcher may have taken the place, and it must not be cleared.
    if (g_pWatcher == this)
        g_pWatcher = nullptr;
}

// Hidden dialogs are passed over without being noted, so one still being set up is found on a
// later tick. If several are new, the first is taken and the next tick finds another.
HWND CDialogWatcher::FindNewDialog() const {
    HWND found = nullptr;
    ForEachThreadWindow([&](HWND hWnd) {
        if (!found && IsDialogWindow(hWnd) && IsWindowVisible(hWnd) &&
            std::find(m_known.begin(), m_known.end(), hWnd) == m_known.end())
            found = hWnd;
    });
    return found;
}

void CALLBACK CDialogWatcher::OnTimer(HWND, UINT, UINT_PTR, DWORD) {
    CDialogWatcher* pWatcher = g_pWatcher;
    if (!pWatcher || !pWatcher->m_nTimer)
        return;
    HWND hDialog = pWatcher->FindNewDialog();
    if (!hDialog)
        return;
    // Noted before the action runs: if that pumps messages, another tick must not hand over the
    // same dialog again.
    pWatcher->m_known.push_back(hDialog);
    pWatcher->m_act(hDialog);
}

MessageBoxSeen ClickAnsweringMessageBox(HWND hDlg, int id) {
    MessageBoxSeen box;
    CDialogWatcher watcher([&](HWND hBox) {
        // Posted, so the box stays open until the callback has finished reading it.
        PostMessageW(hBox, WM_COMMAND, IDOK, 0);
        // The first box sees 0 and is recorded; a second sees 1, is counted and already answered,
        // and leaves the first one's details alone.
        if (box.count++ > 0)
            return;
        box.title = WindowText(hBox);
        // The system's message box keeps its text in the static with id 0xFFFF.
        box.text = ItemText(hBox, 0xFFFF);
        const auto font =
            reinterpret_cast<HFONT>(SendMessageW(GetDlgItem(hBox, 0xFFFF), WM_GETFONT, 0, 0));
        // A control answers WM_GETFONT with null when it uses the system font.
        GetObjectW(font ? font : GetStockObject(SYSTEM_FONT), sizeof box.textFont, &box.textFont);
        box.hOwner = GetWindow(hBox, GW_OWNER);
    });
    Click(hDlg, id);
    return box;
}

namespace {

// The chooser's red, green and blue edits.
constexpr int kChooserRed = 706;
constexpr int kChooserGreen = 707;
constexpr int kChooserBlue = 708;

} // namespace

ChooserSeen ClickSwatchAndPick(HWND hDlg, int id, COLORREF colour, int answer) {
    ChooserSeen chooser;
    CDialogWatcher watcher([&](HWND hChooser) {
        // A further chooser is counted and cancelled, so it cannot keep the click from returning.
        if (chooser.count++ > 0) {
            PostMessageW(hChooser, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        chooser.hOwner = GetWindow(hChooser, GW_OWNER);
        const auto channel = [&](int edit) {
            return static_cast<BYTE>(GetDlgItemInt(hChooser, edit, nullptr, FALSE));
        };
        chooser.preset = RGB(channel(kChooserRed), channel(kChooserGreen), channel(kChooserBlue));
        // Folded, the chooser keeps its custom-colour part, edits included, outside its window.
        RECT client{};
        RECT edit{};
        GetClientRect(hChooser, &client);
        GetWindowRect(GetDlgItem(hChooser, kChooserBlue), &edit);
        // The edit's rectangle is in screen coordinates; both corners are converted to the
        // chooser's client area to compare with its right edge.
        MapWindowPoints(nullptr, hChooser, reinterpret_cast<POINT*>(&edit), 2);
        chooser.fullyOpen = edit.right <= client.right;

        SetDlgItemInt(hChooser, kChooserRed, GetRValue(colour), FALSE);
        SetDlgItemInt(hChooser, kChooserGreen, GetGValue(colour), FALSE);
        SetDlgItemInt(hChooser, kChooserBlue, GetBValue(colour), FALSE);
        PostMessageW(hChooser, WM_COMMAND, static_cast<WPARAM>(answer), 0);
    });
    HWND hSwatch = GetDlgItem(hDlg, id);
    // The answer comes from the watcher while these messages are being handled, so `chooser` is
    // filled in by the time they return.
    SendMessageW(hSwatch, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    SendMessageW(hSwatch, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    return chooser;
}

// Takes the first pixel as reference and compares the rest with it. A pixel that cannot be read
// gives CLR_INVALID, so a control that is not visible has no colour.
COLORREF UniformColour(HWND hControl) {
    UpdateWindow(GetAncestor(hControl, GA_ROOT));
    RECT client{};
    GetClientRect(hControl, &client);
    HDC hDC = GetDC(hControl);
    COLORREF colour = GetPixel(hDC, 0, 0);
    for (int y = 0; y < client.bottom && colour != CLR_INVALID; ++y)
        for (int x = 0; x < client.right; ++x)
            if (GetPixel(hDC, x, y) != colour) {
                colour = CLR_INVALID;
                // Leaves only the inner loop; the outer one stops because the colour is now
                // CLR_INVALID.
                break;
            }
    ReleaseDC(hControl, hDC);
    return colour;
}
