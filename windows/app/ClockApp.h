// CClockApp: start-up and shutdown of the program around the clock window's modal run.
#pragma once

#include "windows/framework/WinApp.h"

class CClockApp : public CWinApp {
public:
    CClockApp() = default;
    ~CClockApp() override = default;

    BOOL InitInstance() override;
    int ExitInstance() override;
};
