// The settings tests' starting configuration and its comparison.
#include "tests/support/SettingsTestConfig.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Keeps the low byte of each character, so only ASCII names come out readable; the text must not
// be null.
std::string Narrow(const wchar_t* text) {
    std::string out;
    for (; *text; ++text)
        out += static_cast<char>(*text);
    return out;
}

} // namespace

CClockConfig SampleConfig() {
    CClockConfig c;
    c.m_bFront = 1;
    c.m_bSecond = 0;
    c.m_bNoMove = 0;
    c.m_bNoSize = 1;
    c.m_nX = 31;
    c.m_nY = 32;
    c.m_nWidth = 233;
    c.m_nHeight = 234;
    // The three bytes differ, so swapped red and blue would show up in a comparison.
    c.m_crTransparent = 0x302010;
    c.m_crBackground = 0x605040;
    c.m_nTransparency = 40;
    c.m_nScaleWidth = 2;
    c.m_crScale = 0x0000C0;
    c.m_nScaleStart = 51;
    c.m_nScaleEnd = 61;
    c.m_nHourWidth = 12;
    c.m_crHour = 0x00C000;
    c.m_nHourStart = 3;
    c.m_nHourEnd = 72;
    c.m_nMinuteWidth = 9;
    c.m_crMinute = 0xC00000;
    c.m_nMinuteStart = 4;
    c.m_nMinuteEnd = 94;
    c.m_nSecondWidth = 1;
    c.m_crSecond = 0x008080;
    c.m_nSecondStart = 66;
    c.m_nSecondEnd = 80;
    c.m_nEdge = 7;
    c.m_crEdge = 0x808000;
    c.m_bSyncEnable = false;
    c.m_strSyncServer = L"ntp.example.jp";
    c.m_bSyncAtStartup = true;
    c.m_nSyncHours = 24;
    return c;
}

// Walks the ConfigFields() table and visits each member pointer with its own type, so a member
// absent from that table is not compared. EXPECT_EQ lets the loop go on after a difference, so one
// run reports them all.
void ExpectSameConfig(const CClockConfig& actual, const CClockConfig& expected) {
    for (const ConfigField& field : ConfigFields()) {
        std::visit(
            [&](auto member) { EXPECT_EQ(actual.*member, expected.*member) << Narrow(field.name); },
            field.member);
    }
}
