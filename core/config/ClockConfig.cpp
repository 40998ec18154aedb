// The field table of the configuration and the load and save that walk it.
#include "core/config/ClockConfig.h"

#include <array>

#include "core/config/ProfileStore.h"

namespace {

// Inherits the call operator of every lambda given, so std::visit picks the handler by the type of
// the member pointer. A field type without a handler does not compile.
template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

using C = CClockConfig;

// Read and write order; a host name of the public pool for Japan is the shipped server.
constexpr std::array<ConfigField, 33> kFields{{
    {L"X", &C::m_nX, 0, nullptr},
    {L"Y", &C::m_nY, 0, nullptr},
    {L"W", &C::m_nWidth, kDefaultWindowSide, nullptr},
    {L"H", &C::m_nHeight, kDefaultWindowSide, nullptr},
    {L"CTRANSPARENT", &C::m_crTransparent, 0x000000, nullptr},
    {L"CBACKGROUND", &C::m_crBackground, 0x000000, nullptr},
    {L"CSCALE", &C::m_crScale, 0xFF0000, nullptr},
    {L"CHOUR", &C::m_crHour, 0x00FF80, nullptr},
    {L"CMINUTE", &C::m_crMinute, 0x0080FF, nullptr},
    {L"CSECOND", &C::m_crSecond, 0x0000FF, nullptr},
    {L"CEDGE", &C::m_crEdge, 0x0000FF, nullptr},
    {L"WSCALE", &C::m_nScaleWidth, 15, nullptr},
    {L"WHOUR", &C::m_nHourWidth, 15, nullptr},
    {L"WMINUTE", &C::m_nMinuteWidth, 15, nullptr},
    {L"WSECOND", &C::m_nSecondWidth, 15, nullptr},
    {L"WEDGE", &C::m_nEdge, 8, nullptr},
    {L"PSSCALE", &C::m_nScaleStart, 50, nullptr},
    {L"PESCALE", &C::m_nScaleEnd, 60, nullptr},
    {L"PSHOUR", &C::m_nHourStart, 0, nullptr},
    {L"PEHOUR", &C::m_nHourEnd, 70, nullptr},
    {L"PSMINUTE", &C::m_nMinuteStart, 0, nullptr},
    {L"PEMINUTE", &C::m_nMinuteEnd, 96, nullptr},
    {L"PSSECOND", &C::m_nSecondStart, 68, nullptr},
    {L"PESECOND", &C::m_nSecondEnd, 78, nullptr},
    {L"BFRONT", &C::m_bFront, 1, nullptr},
    {L"BSECOND", &C::m_bSecond, 1, nullptr},
    {L"BNOMOVE", &C::m_bNoMove, 0, nullptr},
    {L"BNOSIZE", &C::m_bNoSize, 0, nullptr},
    {L"TRANSPARENT", &C::m_nTransparency, 0, nullptr},
    {L"SYNC_ENABLE", &C::m_bSyncEnable, 0, nullptr},
    {L"SYNC_SERVER", &C::m_strSyncServer, 0, L"jp.pool.ntp.org"},
    {L"SYNC_ENABLESTARTUP", &C::m_bSyncAtStartup, 0, nullptr},
    {L"SYNC_TICK", &C::m_nSyncHours, 24, nullptr},
}};

} // namespace

// The span views the constant table itself, so it stays valid for the whole run.
std::span<const ConfigField> ConfigFields() {
    return kFields;
}

// Walks the table in order and overwrites each listed member with the stored value or the table's
// default. With no WSCALE entry, for example, the scale width becomes 15.
void CClockConfig::Load(CProfileStore& store) {
    for (const ConfigField& field : kFields) {
        // Called only by the number handlers, so a text field never causes an integer read.
        const auto readInt = [&] {
            return store.ReadInt(kConfigSection, field.name, static_cast<int>(field.defaultValue));
        };
        // The store returns unsigned. An int field is cast back, so a stored X of -5, read as
        // 4294967291, is -5 again; a colour keeps its bits, and for a bool anything but 0 is true.
        std::visit(Overloaded{
                       [&](int C::*m) { this->*m = static_cast<int>(readInt()); },
                       [&](ColorRef C::*m) { this->*m = readInt(); },
                       [&](bool C::*m) { this->*m = readInt() != 0; },
                       [&](CString C::*m) {
                           // Text fields take their default from defaultText, which is nullptr in
                           // the numeric rows.
                           this->*m =
                               store.ReadString(kConfigSection, field.name, field.defaultText);
                       },
                   },
                   field.member);
    }
}

namespace {

// A store with nothing in it: every read gives the default.
class CEmptyStore : public CProfileStore {
public:
    // Converts as a real store's unsigned result would be, so Load's cast gives the default back
    // unchanged, negative ones included.
    unsigned ReadInt(const wchar_t*, const wchar_t*, int defaultValue) override {
        return static_cast<unsigned>(defaultValue);
    }
    CString ReadString(const wchar_t*, const wchar_t*, const wchar_t* defaultValue) override {
        return CString(defaultValue);
    }
    // Nothing is kept, so both writes report failure.
    bool WriteInt(const wchar_t*, const wchar_t*, int) override { return false; }
    bool WriteString(const wchar_t*, const wchar_t*, const wchar_t*) override { return false; }
};

} // namespace

// Runs the ordinary Load against the empty store, so the shipped values come from the table alone:
// a row added there is covered here too, without touching the registry.
CClockConfig ShippedClockConfig() {
    CEmptyStore empty;
    CClockConfig config;
    config.Load(empty);
    return config;
}

// Writes every field in table order, those still at their defaults included, so after a full save
// later changes to the table's defaults no longer reach those entries.
void CClockConfig::Save(CProfileStore& store) const {
    for (const ConfigField& field : kFields) {
        // The write's result is not passed on, and a failed entry does not stop the ones after it.
        const auto writeInt = [&](int value) { store.WriteInt(kConfigSection, field.name, value); };
        // Mirrors the conversions in Load: a colour goes out as an int with the same bits, and a
        // bool as 1 or 0, so a bool loaded from a stored 5 is saved as 1. Text is passed as a
        // pointer into the member's own string.
        std::visit(
            Overloaded{
                [&](int C::*m) { writeInt(this->*m); },
                [&](ColorRef C::*m) { writeInt(static_cast<int>(this->*m)); },
                [&](bool C::*m) { writeInt(this->*m ? 1 : 0); },
                [&](CString C::*m) { store.WriteString(kConfigSection, field.name, this->*m); },
            },
            field.member);
    }
}
