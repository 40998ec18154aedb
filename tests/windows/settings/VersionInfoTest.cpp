// Reading version resources through the system's version functions: the program's own, and small
// DLLs built beside this test whose resources pick the strings in the ways that matter.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "HoraletVersion.h"
#include "windows/settings/VersionInfo.h"

#include <winver.h>

namespace {

using Strings = std::array<const wchar_t*, CVersionInfo::kValueCount>;

std::wstring BesideThisTest(const wchar_t* name) {
    wchar_t path[MAX_PATH] = {};
    // Takes the folder from the running executable and not from the current directory, which
    // depends on how the tests were started.
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring dir = path;
    // Keeps the last backslash: "C:\t\a.exe" becomes "C:\t\". With no backslash, npos + 1 wraps to
    // 0 and the whole text is erased, leaving the bare name.
    dir.erase(dir.find_last_of(L'\\') + 1);
    return dir + name;
}

// The project's version in the resource's forms: "2, 0, 0, 0" and "2.0.0.0".
std::wstring VersionNumbers(const wchar_t* separator) {
    return std::to_wstring(HORALET_VERSION_MAJOR) + separator +
           std::to_wstring(HORALET_VERSION_MINOR) + separator +
           std::to_wstring(HORALET_VERSION_PATCH) + separator +
           std::to_wstring(HORALET_VERSION_TWEAK);
}

void ExpectStrings(const CVersionInfo& info, const Strings& expected) {
    for (int i = 0; i < CVersionInfo::kValueCount; ++i) {
        // The starting text shows that GetString really writes its result, even when that is an
        // empty string.
        CString value(L"unset");
        EXPECT_TRUE(info.GetString(i, value));
        EXPECT_EQ(value, expected[static_cast<size_t>(i)]) << "index " << i;
    }
}

// Every entry has to be written out, because an entry left off the end would be a null pointer and
// not an empty string.
constexpr Strings kNone{L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L"", L""};

TEST(VersionInfo, OwnExecutableGivesTheProgramsStrings) {
    CVersionInfo info;
    // Without a path, Read takes the version resource of the running program.
    ASSERT_TRUE(info.Read());
    EXPECT_EQ(info.m_dwTranslation, 0x04B00411u);
    // Kept in a variable because the list below holds only a pointer to its text.
    const std::wstring fileVersion = VersionNumbers(L", ");
    ExpectStrings(info, {L"", L"horalet", L"horalet ｱﾌﾟﾘｹｰｼｮﾝ", L"KESTRELWARE",
                         L"Copyright (C) KESTRELWARE", L"" HORALET_VERSION_TEXT, L"horalet", L"",
                         L"", fileVersion.c_str(), L"horalet.EXE", L""});

    // Upper-case digits find the table the resource keys in lower case.
    const wchar_t* value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(info.QueryString(L"ProductVersion", &value, &length));
    EXPECT_STREQ(value, L"" HORALET_VERSION_TEXT);

    void* data = nullptr;
    ASSERT_TRUE(info.QueryBlock(L"\\", &data, &length));
    // Fatal, since the fields below may be read only if the block is large enough for the
    // structure.
    ASSERT_GE(length, sizeof(VS_FIXEDFILEINFO));
    const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(data);
    // Two numbers share one DWORD, the first in the upper 16 bits: 2 and 0 give 0x00020000.
    constexpr DWORD kHigh = HORALET_VERSION_MAJOR << 16 | HORALET_VERSION_MINOR;
    constexpr DWORD kLow = HORALET_VERSION_PATCH << 16 | HORALET_VERSION_TWEAK;
    EXPECT_EQ(fixed->dwFileVersionMS, kHigh);
    EXPECT_EQ(fixed->dwFileVersionLS, kLow);
    EXPECT_EQ(fixed->dwProductVersionMS, kHigh);
    EXPECT_EQ(fixed->dwProductVersionLS, kLow);
    EXPECT_EQ(fixed->dwFileFlagsMask, 0x3Fu);
    EXPECT_EQ(fixed->dwFileFlags, 0u);
    EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
    EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
}

// The application manifest names the same version as the version resource.
TEST(VersionInfo, ManifestCarriesTheProjectVersion) {
    HRSRC hRes = FindResourceW(nullptr, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(hRes, nullptr);
    const auto* text = static_cast<const char*>(LockResource(LoadResource(nullptr, hRes)));
    // Resource data has no closing zero, so the length must come from SizeofResource.
    const std::string manifest(text, SizeofResource(nullptr, hRes));
    std::string identity = "name=\"Kestrelware.Horalet\" version=\"";
    // Only digits and dots occur here, so narrowing each character loses nothing.
    for (const wchar_t c : VersionNumbers(L"."))
        identity += static_cast<char>(c);
    EXPECT_NE(manifest.find(identity + "\""), std::string::npos) << manifest;
}

struct FileCase {
    const wchar_t* file;
    bool read;
    DWORD translation; // what the list gave, or what an earlier read left
    Strings strings;
};

// One reader for every file in turn: each Read starts from empty, whatever the one before left.
TEST(VersionInfo, OtherFilesInTurn) {
    // The file with all strings comes both before and after a failed read: its strings must not
    // linger, and the failure must not spoil the next read. A failed read leaves the earlier
    // translation in place. The vi_other_key.dll case reads successfully and still gives only
    // empty strings.
    const FileCase cases[] = {
        {L"vi_several_translations.dll",
         true,
         0x04E40409,
         {L"c0", L"c1", L"c2", L"c3", L"c4", L"c5", L"c6", L"c7", L"c8", L"c9", L"c10", L"c11"}},
        {L"vi_no_version.dll", false, 0x04E40409, kNone},
        {L"vi_several_translations.dll",
         true,
         0x04E40409,
         {L"c0", L"c1", L"c2", L"c3", L"c4", L"c5", L"c6", L"c7", L"c8", L"c9", L"c10", L"c11"}},
        {L"vi_other_key.dll", true, 0x04B00411, kNone},
        {L"vi_missing.dll", false, 0x04B00411, kNone},
    };
    CVersionInfo info;
    for (const FileCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.file, c.file + wcslen(c.file)));
        const std::wstring path = BesideThisTest(c.file);
        EXPECT_EQ(info.Read(path.c_str()), c.read);
        EXPECT_EQ(info.m_dwTranslation, c.translation);
        // A block is held exactly when the read succeeded, so a failure must also let go of the
        // one before.
        EXPECT_EQ(info.m_pBlock != nullptr, c.read);
        ExpectStrings(info, c.strings);
    }
}

TEST(VersionInfo, NothingLoadedAnswersNothing) {
    CVersionInfo info;
    // With nothing loaded, GetString still succeeds and gives empty text for every valid index,
    // while the two queries below fail.
    ExpectStrings(info, kNone);
    const wchar_t* value = nullptr;
    void* data = nullptr;
    UINT length = 0;
    EXPECT_FALSE(info.QueryString(L"ProductVersion", &value, &length));
    EXPECT_FALSE(info.QueryBlock(L"\\", &data, &length));

    ASSERT_TRUE(info.Read());
    // Clearing after a successful read must bring back the same answers as a reader that has never
    // read anything.
    info.Clear();
    EXPECT_EQ(info.m_pBlock, nullptr);
    ExpectStrings(info, kNone);
    EXPECT_FALSE(info.QueryBlock(L"\\", &data, &length));

    CString untouched(L"kept");
    // The first index past the end and the one before the start are both refused, and the caller's
    // string keeps its text.
    EXPECT_FALSE(info.GetString(CVersionInfo::kValueCount, untouched));
    EXPECT_FALSE(info.GetString(-1, untouched));
    EXPECT_EQ(untouched, L"kept");
}

} // namespace
