// The running clock's face read back from the X server: every mark and hand where the face
// geometry puts it for the time of the capture, in its exact colour, and the background either
// painted or, in the key colour, cut out of the window's shape so the desktop shows through.
#include <gtest/gtest.h>

#include "tests/linux/clock-e2e/support/ClockProcess.h"
#include "tests/linux/clock-e2e/support/FaceOnScreen.h"
#include "tests/linux/clock-e2e/support/WaitFor.h"

namespace {

struct FaceCase {
    const char* name;
    XRect place;
    SettingsValues settings; // besides the place
};

void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.name;
}

class FaceOnScreen : public testing::TestWithParam<FaceCase> {};

TEST_P(FaceOnScreen, ShowsTheHandsForTheTimeOfTheCapture) {
    const FaceCase& c = GetParam();
    const CClockHome home;
    SettingsValues stored = c.settings;
    stored.insert(
        {{"X", c.place.x}, {"Y", c.place.y}, {"W", c.place.width}, {"H", c.place.height}});
    home.Settings().Write(stored);
    const CClockConfig config = LoadedConfig(stored);

    CXDisplay display;
    ASSERT_TRUE(display.IsOpen());
    const auto beneath = display.Capture(c.place);
    CClockProcess clock(home);
    const Window window = clock.WaitForWindow();
    ASSERT_NE(window, 0u) << "no clock window";
    ASSERT_TRUE(WaitFor([&] { return display.Place(window) == c.place; }))
        << "placed at " << ToString(display.Place(window));

    std::unique_ptr<CXImage> shot;
    std::vector<XRect> shape;
    const FaceMatch match = MatchSomeSecond(c.place, config, [&]() -> SampleCheck {
        shot = display.Capture(c.place);
        shape = display.Shape(window);
        return KeyedFaceCheck(
            config.m_crTransparent, [&](int x, int y) { return shot->Pixel(x, y); },
            [&](int x, int y) { return beneath->Pixel(x, y); }, &shape);
    });
    EXPECT_TRUE(match.matched) << Describe(match);

    clock.Signal(SIGTERM);
    EXPECT_EQ(clock.WaitForExit(), 0);
}

// Distinct colours for every element on an opaque background, the key set to a colour drawn
// nowhere; hands of different lengths, two of them segments away from the centre, on a face that
// is wider than high.
const FaceCase kDistinct{"DistinctColoursOpaqueBackground",
                         {360, 260, 341, 261},
                         {{"CBACKGROUND", 0x402010},
                          {"CTRANSPARENT", 0xFFFFFF},
                          {"CSCALE", 0x00C0C0},
                          {"WSCALE", 5},
                          {"PSSCALE", 75},
                          {"PESCALE", 95},
                          {"CHOUR", 0x00FF00},
                          {"WHOUR", 9},
                          {"PSHOUR", 0},
                          {"PEHOUR", 50},
                          {"CMINUTE", 0xFF00FF},
                          {"WMINUTE", 7},
                          {"PSMINUTE", 15},
                          {"PEMINUTE", 85},
                          {"CSECOND", 0xFFFF00},
                          {"WSECOND", 5},
                          {"PSSECOND", 40},
                          {"PESECOND", 95},
                          {"CEDGE", 0x0080FF},
                          {"WEDGE", 14}}};

// The shipped colours: background and key both black, so the face's background is see-through.
const FaceCase kDefaults{"DefaultsKeyOutTheBackground", {420, 300, 413, 413}, {}};

// A key of the hour hand's colour cuts the hand out and leaves the background painted.
const FaceCase kKeyedHand{"KeyCutsTheHourHandOut",
                          {100, 500, 300, 300},
                          {{"CBACKGROUND", 0x402010}, {"CTRANSPARENT", 0x00FF80}}};

INSTANTIATE_TEST_SUITE_P(Settings, FaceOnScreen, testing::Values(kDistinct, kDefaults, kKeyedHand),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
