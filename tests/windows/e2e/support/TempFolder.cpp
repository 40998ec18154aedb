// A private temporary folder: unique per process and per use, removed at the end.
#include "tests/windows/e2e/support/TempFolder.h"

#include <windows.h>

#include <string>

CTempFolder::CTempFolder() {
    static unsigned s_nCreated = 0;
    const std::wstring name = L"horalet-e2e-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                              std::to_wstring(++s_nCreated);
    m_path = std::filesystem::temp_directory_path() / name;
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
}

CTempFolder::~CTempFolder() {
    // A program that has just ended can keep its file open for a moment longer.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
        if (!std::filesystem::exists(m_path, error))
            return;
        Sleep(50);
    }
}
