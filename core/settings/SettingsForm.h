// CSettingsForm: what the settings dialog edits and the rules it keeps, the same for every front
// end: the fields in exchange order with their limits, the swatches, the server rule and the
// controls that follow "時刻を合わせる", over a draft copy of the configuration.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <variant>

#include "core/config/ClockConfig.h"

// Every control of the dialog that the form reads, fills or switches.
enum class SettingsControl {
    Front,
    DrawSecond,
    EndHour,
    EndMinute,
    EndScale,
    EndSecond,
    StartHour,
    StartMinute,
    StartScale,
    StartSecond,
    WidthEdge,
    WidthHour,
    WidthMinute,
    WidthScale,
    WidthSecond,
    NoMove,
    NoSize,
    Transparency,
    SyncEnable,
    SyncStartup,
    SyncHours,
    SyncServer,
    ColorTransparent,
    ColorBackground,
    ColorScale,
    ColorHour,
    ColorMinute,
    ColorSecond,
    ColorEdge,
    SyncServerLabel,
    SyncTimingLabel,
    SyncHoursLabel,
};

// The control's resource name ("IDC_END_HOUR"), which a front end may use to find it.
const char* SettingsControlName(SettingsControl control);

enum class SettingsFieldKind { Check, Integer, Text };

// One exchanged field: its control, how it is read and the member of the configuration it edits.
// Only integers have limits, both accepted.
struct SettingsField {
    using Member = std::variant<int CClockConfig::*, bool CClockConfig::*, CString CClockConfig::*>;
    SettingsControl control;
    SettingsFieldKind kind;
    Member member;
    int low = 0;
    int high = 0;
};

// In exchange order, which is not the order on screen: a refusal names the first of these.
std::span<const SettingsField> SettingsFields();

struct SettingsSwatch {
    SettingsControl control;
    ColorRef CClockConfig::*member;
};
inline constexpr std::size_t kSettingsSwatchCount = 7;
std::span<const SettingsSwatch, kSettingsSwatchCount> SettingsSwatches();

// The dialog's controls as the form sees them. A front end binds each control to its own widget.
class CSettingsView {
public:
    virtual ~CSettingsView() = default;
    virtual bool IsChecked(SettingsControl control) const = 0;
    virtual void SetChecked(SettingsControl control, bool checked) = 0;
    virtual std::wstring Text(SettingsControl control) const = 0;
    virtual void SetText(SettingsControl control, const std::wstring& text) = 0;
    virtual void ShowColor(SettingsControl swatch, ColorRef color) = 0;
    virtual void Enable(SettingsControl control, bool enable) = 0;
};

// What the user must be told, and where the focus goes then; the front end words it.
struct SettingsRefusal {
    enum Kind { NotAnInteger, OutOfRange, NoServer };
    SettingsControl control;
    Kind kind;
    int low = 0; // the field's limits, for OutOfRange
    int high = 0;
};

class CSettingsForm {
public:
    // Takes every edited value as it is, out of range or not: only reading the controls checks.
    void Load(const CClockConfig& config);
    // Fills every control from the draft and switches the synchronisation controls with it.
    void Show(CSettingsView& view) const;
    // Reads the controls into the draft in exchange order and, when every field and the server
    // rule accept, copies the draft's edited values into config (never the window's place). The
    // first refusal stops the reading: the fields before it keep what was read, the rest of the
    // draft and all of config stay as they were.
    std::optional<SettingsRefusal> Store(const CSettingsView& view, CClockConfig& config);

    ColorRef Color(SettingsControl swatch) const;
    // A colour picked for a swatch: into the draft and onto the swatch, not yet into config.
    void PickColor(CSettingsView& view, SettingsControl swatch, ColorRef color);

    const CClockConfig& Draft() const { return m_draft; }

private:
    std::optional<SettingsRefusal> Read(const CSettingsView& view);

    CClockConfig m_draft;
};

// Switches the six controls that follow "時刻を合わせる"; they keep their contents and are still
// read at every store.
void EnableSyncControls(CSettingsView& view, bool enable);
