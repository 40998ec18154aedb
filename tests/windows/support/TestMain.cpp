// The test programs' entry: the program-wide objects the windows expect, then the tests.
#include <gtest/gtest.h>

#include "windows/clock/ClockDlg.h"
#include "windows/config/AppConfig.h"
#include "windows/framework/WinApp.h"

CClockConfig g_config;
UINT g_uTaskbarCreatedMsg = RegisterWindowMessageW(L"TaskbarCreated");

namespace {
CWinApp g_testApp;
}

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    g_testApp.InitApplicationObject(GetModuleHandleW(nullptr));
    g_testApp.SetRegistryKey(L"KESTRELWARE");
    AfxSocketInit();
    return RUN_ALL_TESTS();
}
