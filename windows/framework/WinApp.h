// CWinApp: the one application object, its entry into the program and its registry profile.
#pragma once

#include "core/CString.h"
#include "windows/framework/Win32.h"

class CWnd;

class CWinApp {
public:
    // With no name the application is named after its executable file.
    explicit CWinApp(const wchar_t* pszAppName = nullptr);
    virtual ~CWinApp();
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Returns FALSE to end the program without running a message loop of its own.
    virtual BOOL InitInstance();
    virtual int ExitInstance();

    // Per-user profile under HKEY_CURRENT_USER\Software\<registry key>\<application name>.
    void SetRegistryKey(const wchar_t* pszRegistryKey);
    UINT GetProfileInt(const wchar_t* section, const wchar_t* entry, int defaultValue) const;
    CString GetProfileString(const wchar_t* section, const wchar_t* entry,
                             const wchar_t* defaultValue = nullptr) const;
    BOOL WriteProfileInt(const wchar_t* section, const wchar_t* entry, int value) const;
    BOOL WriteProfileString(const wchar_t* section, const wchar_t* entry,
                            const wchar_t* value) const;

    // Sets up what the entry point knows: instance handle and application name.
    void InitApplicationObject(HINSTANCE hInstance);

    HINSTANCE m_hInstance = nullptr;
    CString m_strAppName;
    CString m_strRegistryKey;
    CWnd* m_pMainWnd = nullptr;

private:
    CString SectionPath(const wchar_t* section) const;
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
CWnd* AfxGetMainWnd();

// A message box titled with the application name, owned by the main window when there is one.
// Given no icon, OK and OK/Cancel boxes show a warning and the yes/no kinds a question.
int AfxMessageBox(const wchar_t* text, UINT type = MB_OK);
int AfxMessageBox(UINT idPrompt, UINT type = MB_OK);

// The text of a string resource of the program in its resource language, empty when there is
// none.
CString AfxLoadString(UINT id);

// Starts Windows Sockets 1.1 for the rest of the process.
BOOL AfxSocketInit();

// What the entry point does: initialise, run the application object, end.
int AfxWinMain(HINSTANCE hInstance);
