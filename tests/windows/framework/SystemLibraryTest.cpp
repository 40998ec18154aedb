// System DLLs on a Windows whose loader refuses the system-folder flag: the full path in the
// system folder is taken instead, and never the bare name.
#include <gtest/gtest.h>

#include <cwctype>
#include <string>
#include <vector>

#include "windows/clock/ClockDlg.h"
#include "windows/config/AppConfig.h"
#include "windows/framework/SystemLibrary.h"
#include "windows/settings/VersionInfo.h"
#include "tests/windows/support/ModalRun.h"
#include "tests/windows/support/TestProfile.h"

namespace {

struct LoadCall {
    std::wstring name;
    DWORD flags;
};
std::vector<LoadCall> g_loads;
DWORD g_refusal = ERROR_INVALID_PARAMETER;

// A loader as old as Vista's or Windows 7's before its 2011 update: it knows no search flags.
HMODULE WINAPI RefuseSearchFlags(LPCWSTR name, HANDLE file, DWORD flags) {
    g_loads.push_back({name, flags});
    if (flags & LOAD_LIBRARY_SEARCH_SYSTEM32) {
        SetLastError(g_refusal);
        return nullptr;
    }
    return LoadLibraryExW(name, file, flags);
}

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text)
        c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

std::wstring InSystemFolder(const wchar_t* name) {
    wchar_t folder[MAX_PATH] = {};
    GetSystemDirectoryW(folder, MAX_PATH);
    return Lower(std::wstring(folder) + L"\\" + name);
}

class RefusedSearchFlag : public testing::Test {
protected:
    void SetUp() override {
        g_loads.clear();
        g_refusal = ERROR_INVALID_PARAMETER;
        g_pfnLoadLibraryExW = &RefuseSearchFlags;
    }
    void TearDown() override { g_pfnLoadLibraryExW = &::LoadLibraryExW; }

    // The flag first, then the full path in the system folder, and nothing else.
    static void ExpectFullPathAfterTheFlag(const wchar_t* name) {
        ASSERT_EQ(g_loads.size(), 2u) << testing::PrintToString(Lower(name));
        EXPECT_EQ(g_loads[0].name, name);
        EXPECT_EQ(g_loads[0].flags, static_cast<DWORD>(LOAD_LIBRARY_SEARCH_SYSTEM32));
        EXPECT_EQ(Lower(g_loads[1].name), InSystemFolder(name));
        EXPECT_EQ(g_loads[1].flags & LOAD_LIBRARY_SEARCH_SYSTEM32, 0u);
    }
};

TEST_F(RefusedSearchFlag, EachSystemLibraryComesByFullPath) {
    for (const wchar_t* name : {L"user32.dll", L"version.dll"}) {
        g_loads.clear();
        const HMODULE hModule = LoadSystemLibrary(name);
        ASSERT_NE(hModule, nullptr);
        ExpectFullPathAfterTheFlag(name);
        wchar_t path[MAX_PATH] = {};
        GetModuleFileNameW(hModule, path, MAX_PATH);
        EXPECT_EQ(Lower(path), InSystemFolder(name));
        FreeLibrary(hModule);
    }
}

TEST_F(RefusedSearchFlag, AnyOtherFailureIsNotRetried) {
    g_refusal = ERROR_MOD_NOT_FOUND;
    EXPECT_EQ(LoadSystemLibrary(L"user32.dll"), nullptr);
    EXPECT_EQ(g_loads.size(), 1u);
}

TEST_F(RefusedSearchFlag, TheClockIsStillLayered) {
    g_config = CClockConfig();
    ScopedTestProfile profile;
    CClockDlg clock;
    RunModal(clock, [&] {
        EXPECT_NE(clock.m_pfnSetLayeredWindowAttributes, nullptr);
        EXPECT_TRUE(GetWindowLongW(clock, GWL_EXSTYLE) & WS_EX_LAYERED);
        clock.PostMessage(WM_CLOSE);
    });
    ExpectFullPathAfterTheFlag(L"user32.dll");
}

// The version functions are loaded once per process: this is the one test here that reads a
// version resource.
TEST_F(RefusedSearchFlag, TheVersionIsStillRead) {
    CVersionInfo info;
    ASSERT_TRUE(info.Read());
    CString version;
    EXPECT_TRUE(info.GetString(5, version));
    EXPECT_FALSE(version.IsEmpty());
    ExpectFullPathAfterTheFlag(L"version.dll");
}

} // namespace
