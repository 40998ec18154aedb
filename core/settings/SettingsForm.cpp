// The settings form's tables and its exchange with the controls.
#include "core/settings/SettingsForm.h"

#include <iterator>

#include "core/settings/IntegerInput.h"

namespace {

using C = CClockConfig;
using S = SettingsControl;
using K = SettingsFieldKind;

// The order the members were once declared in, which the refusals still follow.
constexpr SettingsField kFields[] = {
    {S::Front, K::Check, &C::m_bFront},
    {S::DrawSecond, K::Check, &C::m_bSecond},
    {S::EndHour, K::Integer, &C::m_nHourEnd, 0, 100},
    {S::EndMinute, K::Integer, &C::m_nMinuteEnd, 0, 100},
    {S::EndScale, K::Integer, &C::m_nScaleEnd, 0, 100},
    {S::EndSecond, K::Integer, &C::m_nSecondEnd, 0, 100},
    {S::StartHour, K::Integer, &C::m_nHourStart, 0, 100},
    {S::StartMinute, K::Integer, &C::m_nMinuteStart, 0, 100},
    {S::StartScale, K::Integer, &C::m_nScaleStart, 0, 100},
    {S::StartSecond, K::Integer, &C::m_nSecondStart, 0, 100},
    {S::WidthEdge, K::Integer, &C::m_nEdge, 1, 100},
    {S::WidthHour, K::Integer, &C::m_nHourWidth, 1, 100},
    {S::WidthMinute, K::Integer, &C::m_nMinuteWidth, 1, 100},
    {S::WidthScale, K::Integer, &C::m_nScaleWidth, 1, 100},
    {S::WidthSecond, K::Integer, &C::m_nSecondWidth, 1, 100},
    {S::NoMove, K::Check, &C::m_bNoMove},
    {S::NoSize, K::Check, &C::m_bNoSize},
    {S::Transparency, K::Integer, &C::m_nTransparency, 0, 100},
    {S::SyncEnable, K::Check, &C::m_bSyncEnable},
    {S::SyncStartup, K::Check, &C::m_bSyncAtStartup},
    {S::SyncHours, K::Integer, &C::m_nSyncHours, 0, 100},
    {S::SyncServer, K::Text, &C::m_strSyncServer},
};

// Colours stand apart from kFields because no control is read for them: PickColor puts them in the
// draft and Store copies them from there. The list must hold exactly kSettingsSwatchCount entries,
// or the fixed-size span that SettingsSwatches returns does not compile.
constexpr SettingsSwatch kSwatches[] = {
    {S::ColorTransparent, &C::m_crTransparent},
    {S::ColorBackground, &C::m_crBackground},
    {S::ColorScale, &C::m_crScale},
    {S::ColorHour, &C::m_crHour},
    {S::ColorMinute, &C::m_crMinute},
    {S::ColorSecond, &C::m_crSecond},
    {S::ColorEdge, &C::m_crEdge},
};

// The three labels carry no value and so have no entry in kFields; they are listed only to be
// switched along with their inputs.
constexpr SettingsControl kSyncDependent[] = {S::SyncServer,      S::SyncStartup,
                                              S::SyncHours,       S::SyncServerLabel,
                                              S::SyncTimingLabel, S::SyncHoursLabel};

// Indexed by the enumerator's value, so the order must be that of SettingsControl: EndHour is 2
// and finds "IDC_END_HOUR".
constexpr const char* kNames[] = {
    "IDC_FRONT",        "IDC_DRAW_SECOND",       "IDC_END_HOUR",          "IDC_END_MINUTE",
    "IDC_END_SCALE",    "IDC_END_SECOND",        "IDC_START_HOUR",        "IDC_START_MINUTE",
    "IDC_START_SCALE",  "IDC_START_SECOND",      "IDC_WIDTH_EDGE",        "IDC_WIDTH_HOUR",
    "IDC_WIDTH_MINUTE", "IDC_WIDTH_SCALE",       "IDC_WIDTH_SECOND",      "IDC_NOMOVE",
    "IDC_NOSIZE",       "IDC_TRANSPARENCY",      "IDC_SYNC_ENABLE",       "IDC_SYNC_STARTUP",
    "IDC_SYNC_HOURS",   "IDC_SYNC_SERVER",       "IDC_COLOR_TRANSPARENT", "IDC_COLOR_BACKGROUND",
    "IDC_COLOR_SCALE",  "IDC_COLOR_HOUR",        "IDC_COLOR_MINUTE",      "IDC_COLOR_SECOND",
    "IDC_COLOR_EDGE",   "IDC_SYNC_SERVER_LABEL", "IDC_SYNC_TIMING_LABEL", "IDC_SYNC_HOURS_LABEL",
};
// Checks the count only, 31 + 1 = 32 names, not their order. It relies on SyncHoursLabel staying
// the last enumerator.
static_assert(std::size(kNames) == static_cast<std::size_t>(S::SyncHoursLabel) + 1);

// A check box holds any non-zero flag as checked and reads back as 0 or 1.
void ShowValue(CSettingsView& view, const SettingsField& field, int value) {
    // An int member may be a flag or a number, so its type alone cannot tell; the kind in the
    // table decides.
    if (field.kind == K::Check)
        view.SetChecked(field.control, value != 0);
    else
        view.SetText(field.control, std::to_wstring(value));
}

void ShowValue(CSettingsView& view, const SettingsField& field, bool value) {
    view.SetChecked(field.control, value);
}

void ShowValue(CSettingsView& view, const SettingsField& field, const CString& value) {
    view.SetText(field.control, value.Str());
}

// Writes straight into the draft member and returns nothing when the value is accepted. Text that
// is no integer leaves the member as it was, since ParseIntegerInput assigns only on success.
std::optional<SettingsRefusal> ReadValue(const CSettingsView& view, const SettingsField& field,
                                         int& value) {
    if (field.kind == K::Check) {
        value = view.IsChecked(field.control) ? 1 : 0;
        return std::nullopt;
    }
    if (!ParseIntegerInput(view.Text(field.control), value))
        return SettingsRefusal{field.control, SettingsRefusal::NotAnInteger};
    // The value read stays in the draft even when it is refused, as the exchange always left it.
    if (value < field.low || value > field.high)
        return SettingsRefusal{field.control, SettingsRefusal::OutOfRange, field.low, field.high};
    return std::nullopt;
}

std::optional<SettingsRefusal> ReadValue(const CSettingsView& view, const SettingsField& field,
                                         bool& value) {
    value = view.IsChecked(field.control);
    return std::nullopt;
}

// Takes any text, even none: whether an empty server name matters depends on another field, so
// Read decides that once all fields are in.
std::optional<SettingsRefusal> ReadValue(const CSettingsView& view, const SettingsField& field,
                                         CString& value) {
    value = CString(view.Text(field.control));
    return std::nullopt;
}

} // namespace

const char* SettingsControlName(SettingsControl control) {
    return kNames[static_cast<std::size_t>(control)];
}

std::span<const SettingsField> SettingsFields() {
    return kFields;
}

std::span<const SettingsSwatch, kSettingsSwatchCount> SettingsSwatches() {
    return kSwatches;
}

void EnableSyncControls(CSettingsView& view, bool enable) {
    for (const SettingsControl control : kSyncDependent)
        view.Enable(control, enable);
}

// Copies the whole record, the window's place included, although only the members named in the two
// tables are edited.
void CSettingsForm::Load(const CClockConfig& config) {
    m_draft = config;
}

void CSettingsForm::Show(CSettingsView& view) const {
    for (const SettingsSwatch& swatch : kSwatches)
        view.ShowColor(swatch.control, m_draft.*swatch.member);
    EnableSyncControls(view, m_draft.m_bSyncEnable);
    // The visit gives each member pointer its own type, which picks the ShowValue overload. A new
    // member type in SettingsField needs a ShowValue and a ReadValue of its own.
    for (const SettingsField& field : kFields)
        std::visit([&](auto member) { ShowValue(view, field, m_draft.*member); }, field.member);
}

// Fills the draft field by field with no way back, so after a refusal it holds a mix of new and
// former values.
std::optional<SettingsRefusal> CSettingsForm::Read(const CSettingsView& view) {
    for (const SettingsField& field : kFields) {
        const std::optional<SettingsRefusal> refusal = std::visit(
            [&](auto member) { return ReadValue(view, field, m_draft.*member); }, field.member);
        if (refusal)
            return refusal;
    }
    // Blanks count as a server: only an empty name is refused.
    if (m_draft.m_bSyncEnable && m_draft.m_strSyncServer.IsEmpty())
        return SettingsRefusal{S::SyncServer, SettingsRefusal::NoServer};
    return std::nullopt;
}

std::optional<SettingsRefusal> CSettingsForm::Store(const CSettingsView& view,
                                                    CClockConfig& config) {
    // Nothing may be written to config before the whole reading has succeeded; otherwise a refusal
    // halfway would leave it partly changed.
    if (std::optional<SettingsRefusal> refusal = Read(view))
        return refusal;
    // Member by member rather than the whole draft at once: that would also overwrite the window's
    // place in config with the one copied at Load.
    for (const SettingsField& field : kFields)
        std::visit([&](auto member) { config.*member = m_draft.*member; }, field.member);
    // The view can show a colour but not give one back, so the draft is the only source for these.
    for (const SettingsSwatch& swatch : kSwatches)
        config.*swatch.member = m_draft.*swatch.member;
    return std::nullopt;
}

// Gives the draft's colour, which may be picked but not yet stored. A control that is no swatch
// gives 0, the same value as black.
ColorRef CSettingsForm::Color(SettingsControl swatch) const {
    for (const SettingsSwatch& s : kSwatches) {
        if (s.control == swatch)
            return m_draft.*s.member;
    }
    return 0;
}

// A control that is no swatch changes neither the draft nor the view.
void CSettingsForm::PickColor(CSettingsView& view, SettingsControl swatch, ColorRef color) {
    for (const SettingsSwatch& s : kSwatches) {
        if (s.control == swatch) {
            m_draft.*s.member = color;
            view.ShowColor(swatch, color);
        }
    }
}
