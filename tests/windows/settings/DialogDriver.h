// Driving a dialog the way a user would, by messages: texts, clicks, keys, and the dialogs it
// opens in turn (message boxes, the colour chooser), which are answered from inside their own
// modal loops.
#pragma once

#include <functional>
#include <vector>

#include "core/CString.h"
#include "windows/framework/Win32.h"

CString ItemText(HWND hDlg, int id);
void SetItemText(HWND hDlg, int id, const wchar_t* text);
// A button's or check box's click, as the mouse makes it.
void Click(HWND hDlg, int id);
// A key pressed while the focus is on the control, as it arrives through the message queue.
void PressKeyIn(HWND hDlg, int id, UINT key);

// Hands every dialog of this thread that comes up after construction to `act`, once each, from
// inside that dialog's own modal loop; so a dialog that should not have come up is answered too
// and cannot hang the test. Stops watching when the object goes.
class CDialogWatcher {
public:
    explicit CDialogWatcher(std::function<void(HWND)> act);
    ~CDialogWatcher();
    CDialogWatcher(const CDialogWatcher&) = delete;
    CDialogWatcher& operator=(const CDialogWatcher&) = delete;

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    HWND FindNewDialog() const;

    std::function<void(HWND)> m_act;
    std::vector<HWND> m_known;
    UINT_PTR m_nTimer = 0;
};

// What a message box said, and to whom.
struct MessageBoxSeen {
    int count = 0; // how many came up, one after the other
    CString text;
    CString title;
    HWND hOwner = nullptr;
    LOGFONTW textFont{}; // the font the system drew the text with
};

// Clicks the button and answers the message boxes it brings up, if any, with OK; tells of the
// first.
MessageBoxSeen ClickAnsweringMessageBox(HWND hDlg, int id);

// What the colour chooser showed when it came up.
struct ChooserSeen {
    int count = 0;
    COLORREF preset = CLR_INVALID;
    bool fullyOpen = false;
    HWND hOwner = nullptr;
};

// Clicks the swatch, types `colour` into the chooser it opens and leaves with `answer` (IDOK or
// IDCANCEL).
ChooserSeen ClickSwatchAndPick(HWND hDlg, int id, COLORREF colour, int answer);

// The one colour every pixel of the control shows once painted, or CLR_INVALID when they differ.
COLORREF UniformColour(HWND hControl);
