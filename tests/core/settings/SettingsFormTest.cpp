// The settings form's rules, the same for both dialogs: the limits of every field, the order in
// which refusals are found, the server rule, what a store copies and what a refusal leaves alone.
#include <gtest/gtest.h>

#include <cwchar>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/settings/SettingsForm.h"
#include "tests/support/SettingsTestConfig.h"

namespace {

using C = CClockConfig;
using S = SettingsControl;

// Controls as plain state: what the dialog would show, and what the user has typed or ticked.
class CControls : public CSettingsView {
public:
    // A control that was neither filled nor typed into reads as unchecked here and as empty in
    // Text(), through the default that Get returns.
    bool IsChecked(SettingsControl control) const override { return Get(checks, control); }
    void SetChecked(SettingsControl control, bool checked) override { checks[control] = checked; }
    std::wstring Text(SettingsControl control) const override { return Get(texts, control); }
    void SetText(SettingsControl control, const std::wstring& text) override {
        texts[control] = text;
    }
    void ShowColor(SettingsControl swatch, ColorRef color) override { colors[swatch] = color; }
    void Enable(SettingsControl control, bool enable) override { enabled[control] = enable; }

    // The maps are public so that a test can type or tick by assigning to them, without a call to
    // the form. Indexing with [] inserts a missing entry, so a check on the size of a map has to
    // come before such lookups.
    std::map<SettingsControl, bool> checks;
    std::map<SettingsControl, std::wstring> texts;
    std::map<SettingsControl, ColorRef> colors;
    std::map<SettingsControl, bool> enabled;

private:
    // Looks up with find because the reading methods are const and must not add entries, which []
    // would do.
    template <class T> static T Get(const std::map<SettingsControl, T>& values, S control) {
        const auto at = values.find(control);
        return at == values.end() ? T() : at->second;
    }
};

// A form opened over the configuration, with its controls filled as the dialog fills them.
struct Opened {
    // Load comes before Show because Show displays what was loaded. Both work on the copy in this
    // object, so the caller's own configuration stays as it was and serves as the reference after
    // a Store.
    explicit Opened(const CClockConfig& from) : config(from) {
        form.Load(config);
        form.Show(controls);
    }
    CClockConfig config;
    CSettingsForm form;
    CControls controls;
};

// Where a refusal points and what it says, with the limits only where the text names them.
void ExpectRefusal(const std::optional<SettingsRefusal>& refusal, S control,
                   SettingsRefusal::Kind kind, int low = 0, int high = 0) {
    // The ASSERT leaves only this helper, not the calling test, but that is enough to keep the
    // lines below from reading an empty optional.
    ASSERT_TRUE(refusal) << "accepted";
    // Compared by name, so that a mismatch prints two readable controls instead of two enum
    // numbers.
    EXPECT_EQ(SettingsControlName(refusal->control), std::string(SettingsControlName(control)));
    EXPECT_EQ(refusal->kind, kind);
    // For other kinds the limits passed in are ignored, so a caller may hand over a field's limits
    // without looking at the kind first.
    if (kind == SettingsRefusal::OutOfRange) {
        EXPECT_EQ(refusal->low, low);
        EXPECT_EQ(refusal->high, high);
    }
}

TEST(SettingsFields, ExchangeOrderKindsAndLimits) {
    struct Expected {
        S control;
        SettingsFieldKind kind;
        int low, high;
    };
    using K = SettingsFieldKind;
    // Compared by position, so the row order is part of the test: it is the order in which a Store
    // reads the controls and therefore decides which of several wrong fields is reported. A new
    // field needs its row at the same place.
    const Expected expected[] = {
        {S::Front, K::Check, 0, 0},           {S::DrawSecond, K::Check, 0, 0},
        {S::EndHour, K::Integer, 0, 100},     {S::EndMinute, K::Integer, 0, 100},
        {S::EndScale, K::Integer, 0, 100},    {S::EndSecond, K::Integer, 0, 100},
        {S::StartHour, K::Integer, 0, 100},   {S::StartMinute, K::Integer, 0, 100},
        {S::StartScale, K::Integer, 0, 100},  {S::StartSecond, K::Integer, 0, 100},
        {S::WidthEdge, K::Integer, 1, 100},   {S::WidthHour, K::Integer, 1, 100},
        {S::WidthMinute, K::Integer, 1, 100}, {S::WidthScale, K::Integer, 1, 100},
        {S::WidthSecond, K::Integer, 1, 100}, {S::NoMove, K::Check, 0, 0},
        {S::NoSize, K::Check, 0, 0},          {S::Transparency, K::Integer, 0, 100},
        {S::SyncEnable, K::Check, 0, 0},      {S::SyncStartup, K::Check, 0, 0},
        {S::SyncHours, K::Integer, 0, 100},   {S::SyncServer, K::Text, 0, 0},
    };
    const auto fields = SettingsFields();
    // Has to stop the test on a mismatch, since the loop indexes the expected table by the number
    // of actual fields.
    ASSERT_EQ(fields.size(), std::size(expected));
    for (std::size_t i = 0; i < fields.size(); ++i) {
        SCOPED_TRACE(SettingsControlName(expected[i].control));
        EXPECT_EQ(fields[i].control, expected[i].control);
        EXPECT_EQ(fields[i].kind, expected[i].kind);
        // Limits mean something only for integers; the zeros in the check and text rows are never
        // compared.
        if (fields[i].kind == K::Integer) {
            EXPECT_EQ(fields[i].low, expected[i].low);
            EXPECT_EQ(fields[i].high, expected[i].high);
        }
    }
}

// Each field edits its own member: every control changed at once, every member changed, the
// window's place left alone.
TEST(SettingsForm, StoreCopiesEveryFieldAndSwatchButNotThePlace) {
    Opened o(SampleConfig());
    CClockConfig expected = SampleConfig();
    // Raised before each use, so the fifteen integer fields get 11 to 25. These lie within the
    // limits of every field and differ from each other, so two fields wired to the wrong members
    // would show up.
    int value = 10;
    for (const SettingsField& field : SettingsFields()) {
        // The member is a variant of pointers to members, and the lambda is compiled once for each
        // type in it. The text case therefore needs "if constexpr", while integer or check is
        // decided at run time by the kind, because some flags are stored as int too.
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(expected.*member)>;
                if constexpr (std::is_same_v<T, CString>) {
                    expected.*member = L"時刻.example";
                    o.controls.texts[field.control] = L"時刻.example";
                } else if (field.kind == SettingsFieldKind::Integer) {
                    expected.*member = ++value;
                    o.controls.texts[field.control] = std::to_wstring(value);
                } else {
                    expected.*member = !(expected.*member);
                    o.controls.checks[field.control] = expected.*member != 0;
                }
            },
            field.member);
    }
    // Raised before each use like the integers, so the swatches get 0x010204, 0x010205 and so on,
    // and no two share a colour.
    ColorRef color = 0x010203;
    for (const SettingsSwatch& swatch : SettingsSwatches()) {
        o.form.PickColor(o.controls, swatch.control, ++color);
        expected.*swatch.member = color;
    }
    // Flipping every flag must have turned synchronisation on, which makes the store below pass
    // the server rule with the changed name. If the sample ever starts with it on, this test loses
    // that part and says so here.
    ASSERT_TRUE(expected.m_bSyncEnable);
    // Store returns the refusal, so an empty result means accepted.
    EXPECT_FALSE(o.form.Store(o.controls, o.config));
    ExpectSameConfig(o.config, expected);
}

TEST(SettingsForm, ShowFillsEveryControlFromTheConfiguration) {
    // Values a Store would refuse or change are put in on purpose: loading and showing must
    // neither check nor correct them.
    CClockConfig config = SampleConfig();
    config.m_bNoMove = 5;       // any non-zero flag is on
    config.m_nScaleWidth = 101; // out of range from an edited store: shown as it is
    config.m_nSecondStart = -3;
    Opened o(config);
    for (const SettingsField& field : SettingsFields()) {
        SCOPED_TRACE(SettingsControlName(field.control));
        std::visit(
            [&](auto member) {
                using T = std::remove_reference_t<decltype(config.*member)>;
                if constexpr (std::is_same_v<T, CString>)
                    EXPECT_EQ(o.controls.texts[field.control], (config.*member).Str());
                else if (field.kind == SettingsFieldKind::Integer)
                    EXPECT_EQ(o.controls.texts[field.control], std::to_wstring(config.*member));
                else
                    EXPECT_EQ(o.controls.checks[field.control], config.*member != 0);
            },
            field.member);
    }
    for (const SettingsSwatch& swatch : SettingsSwatches())
        EXPECT_EQ(o.controls.colors[swatch.control], config.*swatch.member);
    // Taken as loaded until the controls are read.
    EXPECT_EQ(o.form.Draft().m_bNoMove, 5);
    EXPECT_EQ(o.form.Draft().m_nScaleWidth, 101);
}

TEST(SettingsForm, SyncControlsFollowTheConfigurationAndTheCheckBox) {
    // The three edit controls and their labels, which have no field of their own and so appear in
    // no exchange table.
    const S six[] = {S::SyncServer,      S::SyncStartup,     S::SyncHours,
                     S::SyncServerLabel, S::SyncTimingLabel, S::SyncHoursLabel};
    for (const bool on : {false, true}) {
        CClockConfig config = SampleConfig();
        config.m_bSyncEnable = on;
        Opened o(config);
        // Counts the controls that Show enabled or disabled, so a seventh would fail. It must stay
        // ahead of the loop, whose [] lookups would add missing entries and hide a control that
        // was never touched.
        EXPECT_EQ(o.controls.enabled.size(), std::size(six));
        for (const S control : six)
            EXPECT_EQ(o.controls.enabled[control], on) << SettingsControlName(control);
        // Called directly with the opposite state, as after a click on the check box, so each
        // round covers both the initial state and the change from it.
        EnableSyncControls(o.controls, !on);
        for (const S control : six)
            EXPECT_EQ(o.controls.enabled[control], !on) << SettingsControlName(control);
    }
}

// A flag edited by hand is shown checked and stored back as 1.
TEST(SettingsForm, CheckedFlagIsStoredAsOne) {
    CClockConfig config = SampleConfig();
    config.m_bNoMove = 5;
    Opened o(config);
    EXPECT_FALSE(o.form.Store(o.controls, o.config));
    EXPECT_EQ(o.config.m_bNoMove, 1);
}

// The parameter points at an entry of the field table, so the limits under test are the ones the
// form itself uses.
class SettingsFormLimits : public testing::TestWithParam<const SettingsField*> {};

// Every integer field at and beyond both of its limits, and with text that is no integer.
TEST_P(SettingsFormLimits, AcceptsTheLimitsAndRefusesBeyondThem) {
    const SettingsField& field = *GetParam();
    // std::get throws if the member is not an int. IntegerFields lets only integer fields through,
    // which keeps this valid.
    const auto member = std::get<int C::*>(field.member);
    // An empty "refused" means the text is accepted. For a width with limits 1 to 100 the first
    // four rows are 0, 1, 100 and 101; for a field starting at 0 the first is -1, which parses and
    // is therefore out of range rather than no integer. 99999999999 does not fit an int, so it
    // fails in the parse and counts as no integer.
    const struct {
        std::wstring text;
        std::optional<SettingsRefusal::Kind> refused;
    } cases[] = {
        {std::to_wstring(field.low - 1), SettingsRefusal::OutOfRange},
        {std::to_wstring(field.low), std::nullopt},
        {std::to_wstring(field.high), std::nullopt},
        {std::to_wstring(field.high + 1), SettingsRefusal::OutOfRange},
        {L"", SettingsRefusal::NotAnInteger},
        {L"abc", SettingsRefusal::NotAnInteger},
        {L"12abc", SettingsRefusal::NotAnInteger},
        {L"1x", SettingsRefusal::NotAnInteger},
        {L"1 2", SettingsRefusal::NotAnInteger},
        {L"-", SettingsRefusal::NotAnInteger},
        {L"99999999999", SettingsRefusal::NotAnInteger},
        {L"１２", SettingsRefusal::NotAnInteger},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "text of " << c.text.size() << " characters");
        CClockConfig config = SampleConfig();
        config.m_bSyncEnable = true; // the rule of the server must not hide anything
        Opened o(config);
        o.controls.texts[field.control] = c.text;
        const std::optional<SettingsRefusal> refusal = o.form.Store(o.controls, o.config);
        if (!c.refused) {
            EXPECT_FALSE(refusal);
            // Only the two limits get here, so std::stoi is never given text it would throw on.
            EXPECT_EQ(o.config.*member, std::stoi(c.text));
            continue;
        }
        ExpectRefusal(refusal, field.control, *c.refused, field.low, field.high);
        ExpectSameConfig(o.config, config);
    }
}

// Keeps addresses of table entries, not copies, and the tests use them long after this function
// has returned. SettingsFields() must therefore refer to storage that lives as long as the
// program's tests.
std::vector<const SettingsField*> IntegerFields() {
    std::vector<const SettingsField*> fields;
    for (const SettingsField& field : SettingsFields()) {
        if (field.kind == SettingsFieldKind::Integer)
            fields.push_back(&field);
    }
    return fields;
}

INSTANTIATE_TEST_SUITE_P(EachIntegerField, SettingsFormLimits, testing::ValuesIn(IntegerFields()),
                         [](const testing::TestParamInfo<const SettingsField*>& testInfo) {
                             std::string name = SettingsControlName(testInfo.param->control);
                             // Drops the first four characters of the control's name. What remains
                             // must be unique among the fields and made of letters and digits for
                             // GoogleTest to take it as a test name, and substr throws for a name
                             // shorter than four characters.
                             return name.substr(4);
                         });

// With several fields wrong, the first in exchange order is reported although another comes
// first on screen; the fields before it have been read, those after it have not.
TEST(SettingsForm, FirstRefusalInExchangeOrderIsReported) {
    Opened o(SampleConfig());
    o.controls.checks[S::DrawSecond] = true; // read before the failure
    o.controls.texts[S::WidthScale] = L"0";  // first on screen
    o.controls.texts[S::EndHour] = L"101";   // first in exchange order
    o.controls.texts[S::EndMinute] = L"55";  // after it
    // The walk reads the tick of DrawSecond, then stops at EndHour. The refused 101 is already in
    // the draft, while EndMinute still has the loaded 94 although 55 is typed; the configuration
    // has seen none of it.
    ExpectRefusal(o.form.Store(o.controls, o.config), S::EndHour, SettingsRefusal::OutOfRange, 0,
                  100);
    EXPECT_EQ(o.form.Draft().m_bSecond, 1);
    EXPECT_EQ(o.form.Draft().m_nHourEnd, 101);
    EXPECT_EQ(o.form.Draft().m_nMinuteEnd, 94);
    ExpectSameConfig(o.config, SampleConfig());

    // With the first error gone the next Store walks from the start again: it takes 100 and 55,
    // then stops at WidthScale. The width of the second hand comes later and keeps its loaded 1.
    o.controls.texts[S::EndHour] = L"100";
    ExpectRefusal(o.form.Store(o.controls, o.config), S::WidthScale, SettingsRefusal::OutOfRange, 1,
                  100);
    EXPECT_EQ(o.form.Draft().m_nHourEnd, 100);
    EXPECT_EQ(o.form.Draft().m_nMinuteEnd, 55);
    EXPECT_EQ(o.form.Draft().m_nSecondWidth, 1);
    ExpectSameConfig(o.config, SampleConfig());
}

// Refusing each integer field in turn, with every field changed: the draft holds what was typed
// before it and what was loaded after it; the server, read last, is never reached.
TEST(SettingsForm, RefusalStopsTheReadingInExchangeOrder) {
    CClockConfig config = SampleConfig();
    Opened o(config);
    // What the configuration would be if everything typed were accepted. The server is left out
    // until the end, because no refused pass may reach it.
    CClockConfig typed = config;
    // Gives 31 to 45 to the fifteen integer fields, again distinct and within all limits.
    int value = 30;
    for (const SettingsField& field : SettingsFields()) {
        // Flags come both as int and as bool members, so an int member alone does not tell a
        // number from a check box; the kind decides. The text member matches neither branch and is
        // typed separately below.
        if (const auto* number = std::get_if<int C::*>(&field.member)) {
            if (field.kind == SettingsFieldKind::Integer) {
                typed.*(*number) = ++value;
                o.controls.texts[field.control] = std::to_wstring(value);
            } else {
                // Goes to 0 or 1 rather than to a changed number, because a check box can only
                // give back these two.
                typed.*(*number) = config.*(*number) ? 0 : 1;
                o.controls.checks[field.control] = typed.*(*number) != 0;
            }
        } else if (const auto* flag = std::get_if<bool C::*>(&field.member)) {
            typed.*(*flag) = !(config.*(*flag));
            o.controls.checks[field.control] = typed.*(*flag);
        }
    }
    o.controls.texts[S::SyncServer] = L"時刻.example";

    const auto fields = SettingsFields();
    // Goes upwards so that each pass reads further than the one before. The fields after the
    // refused one have then not been read in any pass, and the draft must still hold their loaded
    // values.
    for (std::size_t refused = 0; refused < fields.size(); ++refused) {
        if (fields[refused].kind != SettingsFieldKind::Integer)
            continue;
        SCOPED_TRACE(SettingsControlName(fields[refused].control));
        const std::wstring before = o.controls.texts[fields[refused].control];
        // One above the upper limit, which is 100 for all integer fields, so the same text is
        // refused everywhere.
        o.controls.texts[fields[refused].control] = L"101";
        ExpectRefusal(o.form.Store(o.controls, o.config), fields[refused].control,
                      SettingsRefusal::OutOfRange, fields[refused].low, 100);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // The refused field is left out because its draft value is neither the typed nor the
            // loaded one but the refused number, as the test before this one shows.
            if (i == refused)
                continue;
            const CClockConfig& want = i < refused ? typed : config;
            std::visit(
                [&](auto member) {
                    EXPECT_EQ(o.form.Draft().*member, want.*member)
                        << SettingsControlName(fields[i].control);
                },
                fields[i].member);
        }
        EXPECT_EQ(o.form.Draft().m_strSyncServer, L"ntp.example.jp");
        ExpectSameConfig(o.config, config);
        // Puts the good text back, so that the next pass gets beyond this field and the final
        // Store finds nothing to refuse.
        o.controls.texts[fields[refused].control] = before;
    }
    // The same form is accepted after all those refusals, and only now does the typed server reach
    // the configuration.
    EXPECT_FALSE(o.form.Store(o.controls, o.config));
    typed.m_strSyncServer = L"時刻.example";
    ExpectSameConfig(o.config, typed);
}

TEST(SettingsForm, ServerMayBeEmptyOnlyWithSyncOff) {
    // Only a truly empty text counts as no server. Three blanks pass with synchronisation on and
    // are stored as typed, without trimming.
    const struct {
        bool syncOn;
        const wchar_t* server;
        bool accepted;
    } cases[] = {{true, L"", false}, {false, L"", true}, {true, L"   ", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "sync " << c.syncOn << ", server of " << wcslen(c.server) << " blanks");
        Opened o(SampleConfig());
        o.controls.checks[S::SyncEnable] = c.syncOn;
        o.controls.texts[S::SyncServer] = c.server;
        const std::optional<SettingsRefusal> refusal = o.form.Store(o.controls, o.config);
        if (c.accepted) {
            EXPECT_FALSE(refusal);
            EXPECT_EQ(o.config.m_bSyncEnable, c.syncOn);
            EXPECT_EQ(o.config.m_strSyncServer, c.server);
        } else {
            ExpectRefusal(refusal, S::SyncServer, SettingsRefusal::NoServer);
            // The server is read last, so by now all other fields have been taken into the draft,
            // and still nothing may have reached the configuration.
            ExpectSameConfig(o.config, SampleConfig());
        }
    }
}

// The hours are read whatever "時刻を合わせる" says: a wrong value there blocks until corrected.
TEST(SettingsForm, HoursAreCheckedWithSyncOff) {
    CClockConfig config = SampleConfig();
    config.m_bSyncEnable = true;
    Opened o(config);
    o.controls.texts[S::SyncHours] = L"101";
    o.controls.checks[S::SyncEnable] = false;
    ExpectRefusal(o.form.Store(o.controls, o.config), S::SyncHours, SettingsRefusal::OutOfRange, 0,
                  100);
    // The cleared check box was read before the hours, yet the configuration still has
    // synchronisation on: a refusal stores no part of the input. Once the hours are corrected,
    // both changes arrive together.
    ExpectSameConfig(o.config, config);
    o.controls.texts[S::SyncHours] = L"0";
    EXPECT_FALSE(o.form.Store(o.controls, o.config));
    EXPECT_EQ(o.config.m_nSyncHours, 0);
    EXPECT_FALSE(o.config.m_bSyncEnable);
}

// Only an edited store holds values out of range: shown, and refused until corrected.
TEST(SettingsForm, LoadedValueOutOfRangeBlocksUntilCorrected) {
    // Two bad values show that correcting one leads to the next: the edge width precedes the
    // transparency in exchange order, so 250 is reported first and -3 only after the width is 100.
    CClockConfig config = SampleConfig();
    config.m_nEdge = 250;
    config.m_nTransparency = -3;
    Opened o(config);
    ExpectRefusal(o.form.Store(o.controls, o.config), S::WidthEdge, SettingsRefusal::OutOfRange, 1,
                  100);
    o.controls.texts[S::WidthEdge] = L"100";
    ExpectRefusal(o.form.Store(o.controls, o.config), S::Transparency, SettingsRefusal::OutOfRange,
                  0, 100);
    // Still 250 and -3 here: the corrected width waits in the form until the whole input is
    // accepted.
    ExpectSameConfig(o.config, config);
}

// A picked colour reaches the swatch at once and the configuration only with a store that is
// accepted.
TEST(SettingsForm, PickedColourWaitsForAnAcceptedStore) {
    Opened o(SampleConfig());
    o.form.PickColor(o.controls, S::ColorHour, 0x563412);
    EXPECT_EQ(o.controls.colors[S::ColorHour], 0x563412u);
    // Color answers from the form's draft, so it already gives the new colour while the
    // configuration has the old one.
    EXPECT_EQ(o.form.Color(S::ColorHour), 0x563412u);
    EXPECT_EQ(o.config.m_crHour, SampleConfig().m_crHour);
    // A width of 0 is below the limit of 1 and makes the next Store fail. The picked colour has to
    // survive that refusal in the form, because it is not picked again before the Store that
    // succeeds.
    o.controls.texts[S::WidthHour] = L"0";
    EXPECT_TRUE(o.form.Store(o.controls, o.config));
    EXPECT_EQ(o.config.m_crHour, SampleConfig().m_crHour);
    o.controls.texts[S::WidthHour] = L"1";
    EXPECT_FALSE(o.form.Store(o.controls, o.config));
    EXPECT_EQ(o.config.m_crHour, 0x563412u);
}

} // namespace
