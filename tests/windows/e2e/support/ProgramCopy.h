// CProgramCopy: the built horalet.exe copied under a file name of the test's choosing, since the
// program keeps its settings under its own file name.
#pragma once

#include <filesystem>
#include <string>

#include "tests/windows/e2e/support/TempFolder.h"

class CProgramCopy {
public:
    // appName is the file name without ".exe", and so the name of the settings key.
    explicit CProgramCopy(std::wstring appName);

    const std::wstring& AppName() const { return m_strAppName; }
    const std::filesystem::path& Path() const { return m_path; }
    const std::filesystem::path& Folder() const { return m_folder.Path(); }

private:
    CTempFolder m_folder;
    std::wstring m_strAppName;
    std::filesystem::path m_path;
};

// An application name that no other test run uses at the same time: tag plus this process's id.
std::wstring UniqueAppName(const wchar_t* tag);
