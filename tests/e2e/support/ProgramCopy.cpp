// Copies of the program under test, each in its own folder.
#include "tests/e2e/support/ProgramCopy.h"

#include <windows.h>

#include <stdexcept>

namespace {

// The build knows the program by its Unix path; Wine turns that into a Windows path.
std::filesystem::path BuiltProgramPath() {
    using PFN_TODOS = WCHAR*(CDECL*)(const char*);
    const auto toDos = reinterpret_cast<PFN_TODOS>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_dos_file_name")));
    if (!toDos)
        return HORALET_EXE_UNIX_PATH;
    WCHAR* dosPath = toDos(HORALET_EXE_UNIX_PATH);
    if (!dosPath)
        throw std::runtime_error("no Windows path for " HORALET_EXE_UNIX_PATH);
    std::filesystem::path path(dosPath);
    HeapFree(GetProcessHeap(), 0, dosPath);
    return path;
}

} // namespace

CProgramCopy::CProgramCopy(std::wstring appName)
    : m_strAppName(std::move(appName)), m_path(m_folder.Path() / (m_strAppName + L".exe")) {
    if (!CopyFileW(BuiltProgramPath().c_str(), m_path.c_str(), FALSE))
        throw std::runtime_error("cannot copy the program under test");
}

std::wstring UniqueAppName(const wchar_t* tag) {
    return std::wstring(L"horalet_e2e_") + tag + L"_" + std::to_wstring(GetCurrentProcessId());
}
