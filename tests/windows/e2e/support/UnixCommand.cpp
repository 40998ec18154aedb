// Running a Linux program and waiting for it through a status file.
#include "tests/windows/e2e/support/UnixCommand.h"

#include <windows.h>

#include <fstream>
#include <optional>
#include <sstream>

#include "tests/windows/e2e/support/TempFolder.h"

namespace {

// A command that hangs (waiting on a window that never changes) is cut off well before the
// test's own timeout.
constexpr int kCommandSeconds = 20;
// Ten seconds longer than the command may run, so that after a cut-off at 20 seconds the shell
// still has time to write the status file.
constexpr DWORD kWaitMs = (kCommandSeconds + 10) * 1000;

using PFN_TOUNIX = char*(CDECL*)(LPCWSTR);

// Looked up at run time because only Wine's kernel32 exports it; elsewhere the result is null.
PFN_TOUNIX ToUnixFunction() {
    return reinterpret_cast<PFN_TOUNIX>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
}

std::optional<std::string> UnixPath(const std::filesystem::path& path) {
    const PFN_TOUNIX toUnix = ToUnixFunction();
    char* unixPath = toUnix ? toUnix(path.c_str()) : nullptr;
    if (!unixPath)
        return std::nullopt;
    std::string result(unixPath);
    HeapFree(GetProcessHeap(), 0, unixPath);
    return result;
}

// UTF-8 never has fewer bytes than UTF-16 has units, so the first size is always enough; "é" takes
// two bytes but one unit, and the resize cuts the rest.
std::wstring Wide(const std::string& utf8) {
    std::wstring wide(utf8.size(), L'\0');
    wide.resize(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()),
                                    wide.data(), static_cast<int>(wide.size())));
    return wide;
}

// Inside single quotes the shell treats every character literally except the quote itself, which
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

bool CanRunUnixCommands() {
    return ToUnixFunction() != nullptr;
}

// Every early return leaves finished false and status -1. The folder goes away on return, so the
// output is read into the result first.
UnixCommandResult RunUnixCommand(const std::vector<std::string>& argv) {
    UnixCommandResult result;
    const CTempFolder folder;
    const auto unixFolder = UnixPath(folder.Path());
    if (!unixFolder)
        return result;
    const std::string output = ShellQuoted(*unixFolder + "/output");
    const std::string partial = ShellQuoted(*unixFolder + "/status.part");
    const std::string status = ShellQuoted(*unixFolder + "/status");

    std::string command = "timeout " + std::to_string(kCommandSeconds);
    for (const std::string& arg : argv)
        command += " " + ShellQuoted(arg);
    {
        // Binary mode keeps line ends as a bare \n, as the shell expects; the enclosing block
        // closes the file, so the script is fully written before the shell starts.
        std::ofstream script(folder.Path() / "run.sh", std::ios::binary);
        // Renamed into place only when complete, so the file never appears half written.
        script << command << " >" << output << " 2>&1\n"
               << "echo $? >" << partial << "\n"
               << "mv " << partial << " " << status << "\n";
    }

    std::wstring commandLine = L"/bin/sh \"" + Wide(*unixFolder + "/run.sh") + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION info{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &info))
        return result;
    // Wine fills in no handles for a Linux program; close whatever it did give.
    if (info.hThread)
        CloseHandle(info.hThread);
    if (info.hProcess)
        CloseHandle(info.hProcess);

    const auto statusFile = folder.Path() / "status";
    const ULONGLONG deadline = GetTickCount64() + kWaitMs;
    // The status file is made only after the command has ended, so the output is complete once it
    // exists.
    while (!std::filesystem::exists(statusFile)) {
        if (GetTickCount64() >= deadline)
            return result;
        Sleep(10);
    }
    result.finished = true;
    // The leading zero keeps stoi from throwing on an empty file and changes no value: "0124"
    // still reads as 124, the status timeout gives for a command it cut off, which therefore
    // counts as finished.
    result.status = std::stoi("0" + ReadFile(statusFile));
    result.output = ReadFile(folder.Path() / "output");
    return result;
}
