// CClockConfig: every user setting of the clock, and its load and save against a profile store.
#pragma once

#include <cstdint>
#include <span>
#include <variant>

#include "core/CString.h"

class CProfileStore;

// 0x00BBGGRR, as the system lays out colours.
using ColorRef = std::uint32_t;

class CClockConfig {
public:
    CClockConfig() = default;
    virtual ~CClockConfig() = default;

    void Load(CProfileStore& store);
    void Save(CProfileStore& store) const;

    int m_bFront = 0;
    int m_bSecond = 0;
    int m_bNoMove = 0;
    int m_bNoSize = 0;
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 0;
    int m_nHeight = 0;
    ColorRef m_crTransparent = 0;
    ColorRef m_crBackground = 0;
    int m_nTransparency = 0;
    int m_nScaleWidth = 0;
    ColorRef m_crScale = 0;
    int m_nScaleStart = 0;
    int m_nScaleEnd = 0;
    int m_nHourWidth = 0;
    ColorRef m_crHour = 0;
    int m_nHourStart = 0;
    int m_nHourEnd = 0;
    int m_nMinuteWidth = 0;
    ColorRef m_crMinute = 0;
    int m_nMinuteStart = 0;
    int m_nMinuteEnd = 0;
    int m_nSecondWidth = 0;
    ColorRef m_crSecond = 0;
    int m_nSecondStart = 0;
    int m_nSecondEnd = 0;
    int m_nEdge = 0;
    ColorRef m_crEdge = 0;
    bool m_bSyncEnable = false;
    CString m_strSyncServer;
    bool m_bSyncAtStartup = false;
    int m_nSyncHours = 0;
};

inline constexpr const wchar_t* kConfigSection = L"CONFIG";

// The width and height of a clock that has never been resized.
inline constexpr int kDefaultWindowSide = 413;

// One stored value: its registry name, the member it fills and the default for a missing value.
struct ConfigField {
    using Member = std::variant<int CClockConfig::*, ColorRef CClockConfig::*, bool CClockConfig::*,
                                CString CClockConfig::*>;
    const wchar_t* name;
    Member member;
    std::uint32_t defaultValue; // numbers, colours and flags
    const wchar_t* defaultText; // the one string
};

// All stored values in the order they are read and written.
std::span<const ConfigField> ConfigFields();

// The record as a first start with nothing stored loads it.
CClockConfig ShippedClockConfig();
