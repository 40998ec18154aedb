// The clock on a scaled screen: the settings stay in logical pixels start after start, while the
// window, its shape and every line of its face are at the screen's own pixels.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/linux/clock-e2e/support/ClockProcess.h"
#include "tests/linux/clock-e2e/support/FaceOnScreen.h"
#include "tests/linux/clock-e2e/support/WaitFor.h"

namespace {

struct ScaleCase {
    const char* name;
    const char* setting; // NAME=value, as a user sets it
    double scale;
};

void PrintTo(const ScaleCase& c, std::ostream* os) {
    *os << c.name;
}

int Device(int logical, double scale) {
    return static_cast<int>(std::lround(logical * scale));
}

XRect DevicePlace(const XRect& logical, double scale) {
    return {Device(logical.x, scale), Device(logical.y, scale), Device(logical.width, scale),
            Device(logical.height, scale)};
}

// The face of scale 1 made finer: every pen and the corner square as wide in the screen's pixels
// as the scale makes them.
CClockConfig AtScale(CClockConfig config, double scale) {
    for (int* size : {&config.m_nScaleWidth, &config.m_nHourWidth, &config.m_nMinuteWidth,
                      &config.m_nSecondWidth, &config.m_nEdge})
        *size = Device(*size, scale);
    return config;
}

class ScaledScreen : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledScreen, KeepsTheSavedPlaceOverThreeStarts) {
    const ScaleCase& c = GetParam();
    const CClockHome home;
    const XRect logical{101, 103, 230, 200};
    const SettingsValues stored{
        {"X", logical.x}, {"Y", logical.y}, {"W", logical.width}, {"H", logical.height}};
    home.Settings().Write(stored);

    CXDisplay display;
    ASSERT_TRUE(display.IsOpen());
    for (int start = 1; start <= 3; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        CClockProcess clock(home, {c.setting});
        const Window window = clock.WaitForWindow();
        ASSERT_NE(window, 0u) << "no clock window";
        EXPECT_TRUE(WaitFor([&] { return display.Place(window) == DevicePlace(logical, c.scale); }))
            << "placed at " << ToString(display.Place(window));
        clock.Signal(SIGTERM);
        ASSERT_EQ(clock.WaitForExit(), 0);
        const SettingsValues saved = home.Settings().Read();
        for (const auto& [name, value] : stored)
            EXPECT_EQ(Find(saved, name), value) << name;
    }
}

TEST_P(ScaledScreen, DrawsAndShapesTheFaceAtDevicePixels) {
    const ScaleCase& c = GetParam();
    const CClockHome home;
    // The shipped colours key the background out: the shape must cut it exactly everywhere.
    const XRect logical{300, 200, 300, 300};
    const SettingsValues stored{
        {"X", logical.x}, {"Y", logical.y}, {"W", logical.width}, {"H", logical.height}};
    home.Settings().Write(stored);
    const XRect device = DevicePlace(logical, c.scale);
    const CClockConfig config = AtScale(LoadedConfig(stored), c.scale);

    CXDisplay display;
    ASSERT_TRUE(display.IsOpen());
    const auto beneath = display.Capture(device);
    CClockProcess clock(home, {c.setting});
    const Window window = clock.WaitForWindow();
    ASSERT_NE(window, 0u) << "no clock window";
    ASSERT_TRUE(WaitFor([&] { return display.Place(window) == device; }))
        << "placed at " << ToString(display.Place(window));

    std::unique_ptr<CXImage> shot;
    std::vector<XRect> shape;
    const FaceMatch match = MatchSomeSecond(device, config, [&]() -> SampleCheck {
        shot = display.Capture(device);
        shape = display.Shape(window);
        return KeyedFaceCheck(
            config.m_crTransparent, [&](int x, int y) { return shot->Pixel(x, y); },
            [&](int x, int y) { return beneath->Pixel(x, y); }, &shape);
    });
    EXPECT_TRUE(match.matched) << Describe(match);

    // The corner square reaches the window's far corner, so the shape must too.
    int right = 0, bottom = 0;
    for (const XRect& r : shape) {
        right = std::max(right, r.x + r.width);
        bottom = std::max(bottom, r.y + r.height);
    }
    EXPECT_EQ(right, device.width);
    EXPECT_EQ(bottom, device.height);

    clock.Signal(SIGTERM);
    EXPECT_EQ(clock.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledScreen,
                         testing::Values(ScaleCase{"Scale1", "QT_SCALE_FACTOR=1", 1.0},
                                         ScaleCase{"Scale125", "QT_SCREEN_SCALE_FACTORS=1.25",
                                                   1.25},
                                         ScaleCase{"Scale15", "QT_SCREEN_SCALE_FACTORS=1.5", 1.5},
                                         ScaleCase{"Scale2", "QT_SCALE_FACTOR=2", 2.0}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

} // namespace
