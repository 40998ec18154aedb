// Copies of the program under test, each in its own folder.
#include "tests/windows/e2e/support/ProgramCopy.h"

#include <windows.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

namespace {

// The program this build made, unless HORALET_EXE names another build of it by its Unix path (the
// release is tested as the very file that ships).
std::string ProgramUnixPath() {
    const char* chosen = std::getenv("HORALET_EXE");
    return chosen && *chosen ? chosen : HORALET_EXE_UNIX_PATH;
}

// Wine turns the Unix path into a Windows one.
std::filesystem::path ProgramPath() {
    const std::string unixPath = ProgramUnixPath();
    using PFN_TODOS = WCHAR*(CDECL*)(const char*);
    const auto toDos = reinterpret_cast<PFN_TODOS>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (!toDos)
        return unixPath;
    WCHAR* dosPath = toDos(unixPath.c_str());
    if (!dosPath)
        throw std::runtime_error("no Windows path for " + unixPath);
    std::filesystem::path path(dosPath);
    HeapFree(GetProcessHeap(), 0, dosPath);
    return path;
}

} // namespace

CProgramCopy::CProgramCopy(std::wstring appName)
    : m_strAppName(std::move(appName)), m_path(m_folder.Path() / (m_strAppName + L".exe")) {
    if (!CopyFileW(ProgramPath().c_str(), m_path.c_str(), FALSE))
        throw std::runtime_error("cannot copy the program under test, " + ProgramUnixPath());
}

std::wstring UniqueAppName(const wchar_t* tag) {
    return std::wstring(L"horalet_e2e_") + tag + L"_" + std::to_wstring(GetCurrentProcessId());
}
