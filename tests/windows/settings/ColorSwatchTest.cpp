// The settings dialog's colour swatches: a click opens the system's colour chooser at the swatch's
// colour, a confirmed choice repaints that swatch alone, and the configuration learns of it only
// when the dialog stores.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/windows/settings/DialogDriver.h"
#include "tests/support/SettingsTestConfig.h"
#include "tests/windows/support/ModalRun.h"
#include "tests/windows/support/TestProfile.h"
#include "windows/clock/ClockDlg.h"
#include "windows/config/AppConfig.h"
#include "windows/res/resource.h"
#include "windows/settings/SettingsDlg.h"

namespace {

using C = CClockConfig;

// Three different channels, so a swap of red and blue on the way would show.
constexpr COLORREF kPicked = RGB(0x12, 0x34, 0x56);

// The member pointer lets one test body read and change whichever configuration field belongs to
// the control.
struct SwatchCase {
    int id;
    ColorRef C::*field;
};

// googletest finds this by argument-dependent lookup; without it a failure would print the case as
// raw bytes.
void PrintTo(const SwatchCase& c, std::ostream* out) {
    *out << "control " << c.id;
}

class Swatch : public testing::TestWithParam<SwatchCase> {
protected:
    // The configuration is global and the tests store into it, so each one starts again from the
    // sample.
    void SetUp() override { g_config = SampleConfig(); }
    ScopedTestProfile profile;
};

// Follows one colour through all its stages: configuration to swatch, swatch to chooser, chooser
// back to swatch, and only after the click on IDC_SET into the configuration. An ASSERT that fails
// inside the lambda leaves the lambda, not the whole test.
TEST_P(Swatch, ConfirmedPickRepaintsItAndWaitsForTheStore) {
    const SwatchCase c = GetParam();
    // Taken now, because the store at the end overwrites the field.
    const COLORREF old = g_config.*c.field;
    CSettingsDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        HWND hSwatch = GetDlgItem(dlg, c.id);
        ASSERT_EQ(UniformColour(hSwatch), old);

        // Returns only after the chooser has closed, so the checks that follow see the finished
        // pick.
        const ChooserSeen chooser = ClickSwatchAndPick(dlg, c.id, kPicked, IDOK);
        ASSERT_EQ(chooser.count, 1);
        EXPECT_EQ(chooser.preset, old);
        EXPECT_TRUE(chooser.fullyOpen);
        EXPECT_EQ(chooser.hOwner, dlg.GetSafeHwnd());

        EXPECT_EQ(UniformColour(hSwatch), kPicked);
        // The swatch already shows the new colour here, but the configuration must still equal the
        // sample.
        ExpectSameConfig(g_config, SampleConfig());
        Click(dlg, IDC_SET);
    });
    EXPECT_EQ(result, IDC_SET);
    // One field differs from the sample and everything is compared, so a pick stored under another
    // swatch's field fails too.
    CClockConfig expected = SampleConfig();
    expected.*c.field = kPicked;
    ExpectSameConfig(g_config, expected);
}

INSTANTIATE_TEST_SUITE_P(All, Swatch,
                         testing::Values(SwatchCase{IDC_COLOR_TRANSPARENT, &C::m_crTransparent},
                                         SwatchCase{IDC_COLOR_BACKGROUND, &C::m_crBackground},
                                         SwatchCase{IDC_COLOR_SCALE, &C::m_crScale},
                                         SwatchCase{IDC_COLOR_HOUR, &C::m_crHour},
                                         SwatchCase{IDC_COLOR_MINUTE, &C::m_crMinute},
                                         SwatchCase{IDC_COLOR_SECOND, &C::m_crSecond},
                                         SwatchCase{IDC_COLOR_EDGE, &C::m_crEdge}),
                         [](const testing::TestParamInfo<SwatchCase>& testInfo) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique within the suite, so no control may be listed twice.
                             return "Control" + std::to_string(testInfo.param.id);
                         });

class SwatchPick : public testing::Test {
protected:
    void SetUp() override { g_config = SampleConfig(); }
    ScopedTestProfile profile;
};

// The new colour is typed in before the cancel, so there is something to discard. The painted
// pixels and the form's value are checked separately, and the store at the end shows that no trace
// of the pick was kept.
TEST_F(SwatchPick, CancelledChooserLeavesTheSwatchAsItWas) {
    CSettingsDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        const ChooserSeen chooser = ClickSwatchAndPick(dlg, IDC_COLOR_HOUR, kPicked, IDCANCEL);
        ASSERT_EQ(chooser.count, 1);
        EXPECT_EQ(UniformColour(GetDlgItem(dlg, IDC_COLOR_HOUR)), g_config.m_crHour);
        EXPECT_EQ(dlg.m_form.Color(SettingsControl::ColorHour), g_config.m_crHour);
        Click(dlg, IDC_SET);
    });
    EXPECT_EQ(result, IDC_SET);
    ExpectSameConfig(g_config, SampleConfig());
}

// The second dialog is a new object, so a colour kept anywhere but in the first one would show up
// in it.
TEST_F(SwatchPick, AbortAfterAPickKeepsTheOldColourForTheNextOpening) {
    CSettingsDlg first;
    const INT_PTR result = RunModal(first, [&] {
        ClickSwatchAndPick(first, IDC_COLOR_MINUTE, kPicked, IDOK);
        // Makes sure that the pick took effect; otherwise the unchanged configuration below would
        // prove nothing.
        ASSERT_EQ(first.m_form.Color(SettingsControl::ColorMinute), kPicked);
        Click(first, IDC_ABORT);
    });
    EXPECT_EQ(result, IDC_ABORT);
    ExpectSameConfig(g_config, SampleConfig());

    CSettingsDlg second;
    RunModal(second, [&] {
        EXPECT_EQ(UniformColour(GetDlgItem(second, IDC_COLOR_MINUTE)), g_config.m_crMinute);
    });
}

// The face is painted in the picked colour as soon as "適用" returns.
TEST_F(SwatchPick, ApplyRepaintsTheClockInThePickedColour) {
    CClockDlg clock;
    RunModal(clock, [&] {
        // The sample is set again with the clock already up, and the message makes the running
        // window take it over. The ASSERT below confirms the starting colour before anything is
        // picked.
        g_config = SampleConfig();
        clock.SendMessage(WM_APPLYSETTINGS);
        // Between the 10 and 11 o'clock marks: background only.
        const POINT corner{4, 4};
        // Any pending repaint is forced first, since no message loop gets to run between the click
        // and the reading of the pixel.
        const auto facePixel = [&] {
            UpdateWindow(clock);
            HDC hDC = GetDC(clock);
            const COLORREF pixel = GetPixel(hDC, corner.x, corner.y);
            ReleaseDC(clock, hDC);
            return pixel;
        };
        ASSERT_EQ(facePixel(), g_config.m_crBackground);

        // The clock is passed as parent, and this dialog runs modally inside the clock's own modal
        // run.
        CSettingsDlg dlg(&clock);
        RunModal(dlg, [&] {
            ClickSwatchAndPick(dlg, IDC_COLOR_BACKGROUND, kPicked, IDOK);
            Click(dlg, IDC_APPLY);
            EXPECT_EQ(g_config.m_crBackground, kPicked);
            // Checked while the settings dialog is still open, so the new colour comes from
            // applying and not from closing.
            EXPECT_EQ(facePixel(), kPicked);
            Click(dlg, IDC_ABORT);
        });
    });
}

} // namespace
