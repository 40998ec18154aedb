// The application profile over the real registry: what reads give back for every state of a value.
#include <gtest/gtest.h>

#include "windows/framework/WinApp.h"
#include "tests/windows/support/TestProfile.h"

namespace {

// googletest builds a fresh fixture for each test, so every test starts with its own
// ScopedTestProfile. The application object is the process's one instance and outlives the test,
// so whatever a test changes in it carries over unless it is put back.
class Profile : public testing::Test {
protected:
    ScopedTestProfile profile;
    // The pointer is dereferenced at once, so the application object must exist before the first
    // fixture is built.
    CWinApp& app = *AfxGetApp();
};

TEST_F(Profile, MissingKeyGivesTheDefaults) {
    EXPECT_EQ(app.GetProfileInt(L"CONFIG", L"W", 413), 413u);
    EXPECT_EQ(app.GetProfileString(L"CONFIG", L"SYNC_SERVER", L"host"), L"host");
}

// A value with another name is stored first, and the defaults still have to come back. The default
// -7 returns as 4294967289, because the read gives a UINT with the same bits.
TEST_F(Profile, MissingValueGivesItsDefault) {
    profile.SetDword(L"OTHER", 1);
    EXPECT_EQ(app.GetProfileInt(L"CONFIG", L"W", -7), static_cast<UINT>(-7));
    EXPECT_EQ(app.GetProfileString(L"CONFIG", L"SYNC_SERVER", L"host"), L"host");
}

// Reading back through the same class would not show a change of storage format, so the test also
// asks the registry for the raw types.
TEST_F(Profile, StoredValuesComeBackAsWritten) {
    ASSERT_TRUE(app.WriteProfileInt(L"CONFIG", L"W", -50));
    // 0xFF123456 is above INT_MAX, so it goes in as a negative int and must come out with the same
    // 32 bits.
    ASSERT_TRUE(app.WriteProfileInt(L"CONFIG", L"CHOUR", static_cast<int>(0xFF123456u)));
    ASSERT_TRUE(app.WriteProfileString(L"CONFIG", L"SYNC_SERVER", L"時刻.example"));
    EXPECT_EQ(app.GetProfileInt(L"CONFIG", L"W", 0), static_cast<UINT>(-50));
    EXPECT_EQ(app.GetProfileInt(L"CONFIG", L"CHOUR", 0), 0xFF123456u);
    EXPECT_EQ(app.GetProfileString(L"CONFIG", L"SYNC_SERVER", L"x"), L"時刻.example");

    DWORD type = 0, dword = 0;
    CString text;
    ASSERT_TRUE(profile.Query(L"W", type, dword, text));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    ASSERT_TRUE(profile.Query(L"SYNC_SERVER", type, dword, text));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(text, L"時刻.example");
}

// The default differs from the stored empty text, so the result tells which of the two was
// returned.
TEST_F(Profile, EmptyStringIsNotMissing) {
    profile.SetString(L"SYNC_SERVER", L"");
    EXPECT_EQ(app.GetProfileString(L"CONFIG", L"SYNC_SERVER", L"host"), L"");
}

TEST_F(Profile, ValueOfTheWrongTypeCountsAsUnreadable) {
    // An ASSERT that fails in here leaves only this lambda; the test body goes on to the next
    // call.
    const auto set = [&](const wchar_t* name, DWORD type, const void* data, DWORD size) {
        ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, profile.ConfigPath(), name, type, data, size),
                  ERROR_SUCCESS);
    };
    // Four bytes each, the size of a number, so only the type tells them from one.
    const wchar_t five[] = L"5";
    const BYTE four[4] = {1, 2, 3, 4};
    // In memory the bytes are 00 00 01 2C, which is 300 when read as big-endian.
    const DWORD bigEndian = 0x2C010000;
    set(L"W", REG_SZ, five, sizeof(five));
    set(L"H", REG_BINARY, four, sizeof(four));
    set(L"X", REG_DWORD_BIG_ENDIAN, &bigEndian, sizeof(bigEndian));
    set(L"Y", REG_EXPAND_SZ, five, sizeof(five));
    // Sizes no number has.
    set(L"CHOUR", REG_SZ, L"300", sizeof(L"300"));
    set(L"CSCALE", REG_BINARY, four, 2);
    for (const wchar_t* name : {L"W", L"H", L"X", L"Y", L"CHOUR", L"CSCALE"})
        EXPECT_EQ(app.GetProfileInt(L"CONFIG", name, 413), 413u) << name;

    // Neither a number nor bytes that happen to spell a name are a server name.
    const DWORD number = 5;
    set(L"SYNC_SERVER", REG_DWORD, &number, sizeof(number));
    set(L"BINARY_SERVER", REG_BINARY, L"ntp.example", sizeof(L"ntp.example"));
    for (const wchar_t* name : {L"SYNC_SERVER", L"BINARY_SERVER"})
        EXPECT_EQ(app.GetProfileString(L"CONFIG", name, L"host"), L"host");
}

// The last read tells two things apart: it gives 1, so the refused write of 2 changed nothing, and
// the 9 before it came from the missing root and not from a lost value.
TEST_F(Profile, NothingIsReadOrWrittenBeforeTheRootIsSet) {
    ASSERT_TRUE(app.WriteProfileInt(L"CONFIG", L"W", 1));
    // A copy, because Empty() below clears the member itself.
    const CString root = app.m_strRegistryKey;
    app.m_strRegistryKey.Empty();
    EXPECT_FALSE(app.WriteProfileInt(L"CONFIG", L"W", 2));
    EXPECT_EQ(app.GetProfileInt(L"CONFIG", L"W", 9), 9u);
    app.SetRegistryKey(root);
    EXPECT_EQ(app.GetProfileInt(L"CONFIG", L"W", 9), 1u);
}

} // namespace
