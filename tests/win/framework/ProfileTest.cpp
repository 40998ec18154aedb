// The application profile over the real registry: what reads give back for every state of a value.
#include <gtest/gtest.h>

#include "framework/WinApp.h"
#include "tests/win/support/TestProfile.h"

namespace {

// The test framework builds a new fixture for each test, and with it a new scoped profile. The
// application object is shared by the whole process, so a test that changes it must put it back.
class Profile : public testing::Test {
protected:
    ScopedTestProfile profile;
    CWinApp& app = *AfxGetApp();
};

TEST_F(Profile, MissingKeyGivesTheDefaults) {
    EXPECT_EQ(app.GetProfileInt(L"CONFIG", L"W", 413), 413u);
    EXPECT_EQ(app.GetProfileString(L"CONFIG", L"SYNC_SERVER", L"host"), L"host");
}

TEST_F(Profile, MissingValueGivesItsDefault) {
    // An unrelated value is stored first so that the reads below fail at the value and not at the
    // key.
    profile.SetDword(L"OTHER", 1);
    EXPECT_EQ(app.GetProfileInt(L"CONFIG", L"W", -7), static_cast<UINT>(-7));
    EXPECT_EQ(app.GetProfileString(L"CONFIG", L"SYNC_SERVER", L"host"), L"host");
}

TEST_F(Profile, StoredValuesComeBackAsWritten) {
    ASSERT_TRUE(app.WriteProfileInt(L"CONFIG", L"W", -50));
    // The top bit is set, so the number passes through the signed parameter as a negative int and
    // must return with the same bits.
    ASSERT_TRUE(app.WriteProfileInt(L"CONFIG", L"CHOUR", static_cast<int>(0xFF123456u)));
    ASSERT_TRUE(app.WriteProfileString(L"CONFIG", L"SYNC_SERVER", L"時刻.example"));
    EXPECT_EQ(app.GetProfileInt(L"CONFIG", L"W", 0), static_cast<UINT>(-50));
    EXPECT_EQ(app.GetProfileInt(L"CONFIG", L"CHOUR", 0), 0xFF123456u);
    EXPECT_EQ(app.GetProfileString(L"CONFIG", L"SYNC_SERVER", L"x"), L"時刻.example");

    DWORD type = 0, dword = 0;
    CString text;
    // Looks at the stored value itself, since a matching read and write pair could agree on a
    // wrong type.
    ASSERT_TRUE(profile.Query(L"W", type, dword, text));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    ASSERT_TRUE(profile.Query(L"SYNC_SERVER", type, dword, text));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(text, L"時刻.example");
}

TEST_F(Profile, EmptyStringIsNotMissing) {
    profile.SetString(L"SYNC_SERVER", L"");
    EXPECT_EQ(app.GetProfileString(L"CONFIG", L"SYNC_SERVER", L"host"), L"");
}

TEST_F(Profile, ValueOfTheWrongTypeCountsAsUnreadable) {
    // Text that looks like a number must still give the default and not 300.
    profile.SetString(L"W", L"300");
    profile.SetDword(L"SYNC_SERVER", 5);
    const BYTE bytes[2] = {1, 2};
    RegSetKeyValueW(HKEY_CURRENT_USER, profile.ConfigPath(), L"H", REG_BINARY, bytes, sizeof(bytes));
    EXPECT_EQ(app.GetProfileInt(L"CONFIG", L"W", 413), 413u);
    EXPECT_EQ(app.GetProfileInt(L"CONFIG", L"H", 413), 413u);
    EXPECT_EQ(app.GetProfileString(L"CONFIG", L"SYNC_SERVER", L"host"), L"host");
}

TEST_F(Profile, NothingIsReadOrWrittenBeforeTheRootIsSet) {
    ASSERT_TRUE(app.WriteProfileInt(L"CONFIG", L"W", 1));
    const CString root = app.m_strRegistryKey;
    // From here on the checks are EXPECT, so a failure still reaches the call that restores the
    // root.
    app.m_strRegistryKey.Empty();
    EXPECT_FALSE(app.WriteProfileInt(L"CONFIG", L"W", 2));
    EXPECT_EQ(app.GetProfileInt(L"CONFIG", L"W", 9), 9u);
    app.SetRegistryKey(root);
    // The value is still 1, so the write of 2 went nowhere.
    EXPECT_EQ(app.GetProfileInt(L"CONFIG", L"W", 9), 1u);
}

} // namespace
