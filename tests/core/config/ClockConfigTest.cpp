// The configuration record against an in-memory store: defaults, order and conversions.
#include <gtest/gtest.h>

#include <ios>
#include <map>
#include <string>
#include <vector>

#include "core/config/ClockConfig.h"
#include "core/config/ProfileStore.h"

namespace {

// Records every access in order; values present in `ints`/`strings` are what the store holds.
class MemoryStore : public CProfileStore {
public:
    // Logs the access before the lookup, so entries that are missing also count in the order.
    // Values are looked up by entry name alone; the section shows only in the log.
    unsigned ReadInt(const wchar_t* section, const wchar_t* entry, int defaultValue) override {
        reads.push_back(Key(section, entry));
        const auto it = ints.find(entry);
        // A negative default goes out as its unsigned bit pattern, just as a stored negative
        // number does.
        return it == ints.end() ? static_cast<unsigned>(defaultValue) : it->second;
    }
    CString ReadString(const wchar_t* section, const wchar_t* entry,
                       const wchar_t* defaultValue) override {
        // Strings share the log with the numbers, so the place of the server among them can be
        // checked too.
        reads.push_back(Key(section, entry));
        const auto it = strings.find(entry);
        return it == strings.end() ? CString(defaultValue) : CString(it->second);
    }
    bool WriteInt(const wchar_t* section, const wchar_t* entry, int value) override {
        writes.push_back(Key(section, entry));
        // Keeps the bits of a negative value, so -1 is held as 0xFFFFFFFF and ReadInt would hand
        // the same bits back.
        ints[entry] = static_cast<unsigned>(value);
        return true;
    }
    bool WriteString(const wchar_t* section, const wchar_t* entry, const wchar_t* value) override {
        writes.push_back(Key(section, entry));
        strings[entry] = value;
        return true;
    }

    static std::wstring Key(const wchar_t* section, const wchar_t* entry) {
        // The section must become a wstring first, since two plain pointers cannot be added;
        // CONFIG and X give CONFIG\X.
        return std::wstring(section) + L"\\" + entry;
    }

    std::map<std::wstring, unsigned> ints;
    std::map<std::wstring, std::wstring> strings;
    std::vector<std::wstring> reads;
    std::vector<std::wstring> writes;
};

// The expected order for both Load and Save: 33 entries, of which SYNC_SERVER is the only string.
const std::vector<std::wstring> kOrder = {L"X",
                                          L"Y",
                                          L"W",
                                          L"H",
                                          L"CTRANSPARENT",
                                          L"CBACKGROUND",
                                          L"CSCALE",
                                          L"CHOUR",
                                          L"CMINUTE",
                                          L"CSECOND",
                                          L"CEDGE",
                                          L"WSCALE",
                                          L"WHOUR",
                                          L"WMINUTE",
                                          L"WSECOND",
                                          L"WEDGE",
                                          L"PSSCALE",
                                          L"PESCALE",
                                          L"PSHOUR",
                                          L"PEHOUR",
                                          L"PSMINUTE",
                                          L"PEMINUTE",
                                          L"PSSECOND",
                                          L"PESECOND",
                                          L"BFRONT",
                                          L"BSECOND",
                                          L"BNOMOVE",
                                          L"BNOSIZE",
                                          L"TRANSPARENT",
                                          L"SYNC_ENABLE",
                                          L"SYNC_SERVER",
                                          L"SYNC_ENABLESTARTUP",
                                          L"SYNC_TICK"};

// Puts the section in front of each name in the form that MemoryStore::Key logs, so whole lists
// can be compared at once.
std::vector<std::wstring> InConfigSection(const std::vector<std::wstring>& names) {
    std::vector<std::wstring> keys;
    for (const auto& name : names)
        keys.push_back(L"CONFIG\\" + name);
    return keys;
}

// Zero and empty are not the defaults: the width is 0 here but 413 after loading from an empty
// store.
TEST(ClockConfig, StartsZeroUntilLoaded) {
    const CClockConfig config;
    EXPECT_EQ(config.m_nWidth, 0);
    EXPECT_EQ(config.m_bFront, 0);
    EXPECT_EQ(config.m_nSyncHours, 0);
    EXPECT_FALSE(config.m_bSyncEnable);
    EXPECT_TRUE(config.m_strSyncServer.IsEmpty());
}

// With nothing stored, each read returns the default that Load passed in, so this pins those
// defaults one by one.
TEST(ClockConfig, EmptyStoreGivesTheDefaults) {
    MemoryStore store;
    CClockConfig config;
    config.Load(store);

    EXPECT_EQ(config.m_bFront, 1);
    EXPECT_EQ(config.m_bSecond, 1);
    EXPECT_EQ(config.m_bNoMove, 0);
    EXPECT_EQ(config.m_bNoSize, 0);
    EXPECT_EQ(config.m_nX, 0);
    EXPECT_EQ(config.m_nY, 0);
    EXPECT_EQ(config.m_nWidth, 413);
    EXPECT_EQ(config.m_nHeight, 413);
    EXPECT_EQ(config.m_crTransparent, 0x000000u);
    EXPECT_EQ(config.m_crBackground, 0x000000u);
    EXPECT_EQ(config.m_nTransparency, 0);
    EXPECT_EQ(config.m_nScaleWidth, 15);
    EXPECT_EQ(config.m_crScale, 0xFF0000u);
    EXPECT_EQ(config.m_nScaleStart, 50);
    EXPECT_EQ(config.m_nScaleEnd, 60);
    EXPECT_EQ(config.m_nHourWidth, 15);
    EXPECT_EQ(config.m_crHour, 0x00FF80u);
    EXPECT_EQ(config.m_nHourStart, 0);
    EXPECT_EQ(config.m_nHourEnd, 70);
    EXPECT_EQ(config.m_nMinuteWidth, 15);
    // 33023 is 0x0080FF, the minute colour that the face tests expect.
    EXPECT_EQ(config.m_crMinute, 33023u);
    EXPECT_EQ(config.m_nMinuteStart, 0);
    EXPECT_EQ(config.m_nMinuteEnd, 96);
    EXPECT_EQ(config.m_nSecondWidth, 15);
    EXPECT_EQ(config.m_crSecond, 0x0000FFu);
    EXPECT_EQ(config.m_nSecondStart, 68);
    EXPECT_EQ(config.m_nSecondEnd, 78);
    EXPECT_EQ(config.m_nEdge, 8);
    EXPECT_EQ(config.m_crEdge, 0x0000FFu);
    EXPECT_FALSE(config.m_bSyncEnable);
    EXPECT_EQ(config.m_strSyncServer, L"jp.pool.ntp.org");
    EXPECT_FALSE(config.m_bSyncAtStartup);
    EXPECT_EQ(config.m_nSyncHours, 24);
}

TEST(ClockConfig, LoadAndSaveWalkTheValuesInOrder) {
    MemoryStore store;
    CClockConfig config;
    config.Load(store);
    EXPECT_EQ(store.reads, InConfigSection(kOrder));
    // Reads and writes are logged apart, so saving into the same store does not disturb the list
    // just checked.
    config.Save(store);
    EXPECT_EQ(store.writes, InConfigSection(kOrder));
    // The maps hold each name once, so 32 numbers and one string also show that none of the 33
    // entries shares a name or goes to the wrong kind.
    EXPECT_EQ(store.ints.size(), 32u);
    EXPECT_EQ(store.strings.size(), 1u);
}

TEST(ClockConfig, NumbersTravelUnchangedAndOneByteFlagsAsOneOrZero) {
    MemoryStore store;
    // BFRONT and SYNC_ENABLE both hold 5 to show the difference: the first is kept as a number and
    // saved as 5, the second becomes a bool and is saved as 1.
    store.ints = {{L"BFRONT", 5},
                  {L"SYNC_ENABLE", 5},
                  {L"SYNC_ENABLESTARTUP", 0},
                  {L"CHOUR", 0xFF123456u},
                  {L"WSCALE", 0xFFFFFFFFu},
                  {L"W", 0},
                  {L"PEHOUR", 150},
                  {L"X", static_cast<unsigned>(-50)}};
    store.strings = {{L"SYNC_SERVER", L""}};
    CClockConfig config;
    config.Load(store);

    EXPECT_EQ(config.m_bFront, 5);
    EXPECT_TRUE(config.m_bSyncEnable);
    EXPECT_FALSE(config.m_bSyncAtStartup);
    EXPECT_EQ(config.m_crHour, 0xFF123456u);
    // 0xFFFFFFFF read as a signed number is -1; Load does not correct it.
    EXPECT_EQ(config.m_nScaleWidth, -1);
    // A stored width of 0 is kept, and 413 comes only for a missing entry. Replacing a size of 0
    // is left to PlaceOnScreen.
    EXPECT_EQ(config.m_nWidth, 0);
    EXPECT_EQ(config.m_nX, -50);
    // An existing empty server stays empty; only a missing one takes the default.
    EXPECT_TRUE(config.m_strSyncServer.IsEmpty());

    // A fresh store, because the first one already holds the loaded values and would show them
    // even if Save wrote nothing.
    MemoryStore saved;
    config.Save(saved);
    EXPECT_EQ(saved.ints[L"BFRONT"], 5u);
    EXPECT_EQ(saved.ints[L"SYNC_ENABLE"], 1u);
    EXPECT_EQ(saved.ints[L"SYNC_ENABLESTARTUP"], 0u);
    // The top byte survives the round trip, so colours are not masked to 24 bits.
    EXPECT_EQ(saved.ints[L"CHOUR"], 0xFF123456u);
    EXPECT_EQ(saved.ints[L"WSCALE"], 0xFFFFFFFFu);
    EXPECT_EQ(saved.ints[L"PEHOUR"], 150u);
    EXPECT_EQ(saved.ints[L"X"], static_cast<unsigned>(-50));
    EXPECT_EQ(saved.strings[L"SYNC_SERVER"], L"");
}

// Any non-zero value sets a one-byte flag, whichever of its 32 bits are set.
TEST(ClockConfig, OneByteFlagsAreSetByAnyNonZeroValue) {
    // From 0x100 on the low byte is zero, so a plain cut to one byte would turn these into off;
    // the whole number has to be compared with zero.
    for (const unsigned stored : {0u, 1u, 2u, 5u, 0xFFu, 0x100u, 0x10000u, 0x80000000u}) {
        SCOPED_TRACE(testing::Message() << "stored 0x" << std::hex << stored);
        // New store and record in each round, so no flag carries over from the value before.
        MemoryStore store;
        store.ints = {{L"SYNC_ENABLE", stored}, {L"SYNC_ENABLESTARTUP", stored}};
        CClockConfig config;
        config.Load(store);
        EXPECT_EQ(config.m_bSyncEnable, stored != 0);
        EXPECT_EQ(config.m_bSyncAtStartup, stored != 0);

        MemoryStore saved;
        config.Save(saved);
        // Saving gives 1 and not the number that was read: 0x80000000 comes back as 1.
        EXPECT_EQ(saved.ints[L"SYNC_ENABLE"], stored != 0 ? 1u : 0u);
        EXPECT_EQ(saved.ints[L"SYNC_ENABLESTARTUP"], stored != 0 ? 1u : 0u);
    }
}

} // namespace
