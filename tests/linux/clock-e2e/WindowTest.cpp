// What the window manager and a compositor are told about the clock window: no taskbar or pager
// entry, kept above others as the settings say, and the whole-window translucency.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>

#include "core/clock/LayeredAlpha.h"
#include "tests/linux/clock-e2e/support/ClockProcess.h"
#include "tests/linux/clock-e2e/support/WaitFor.h"
#include "tests/linux/clock-e2e/support/XDisplay.h"
#include "tests/linux/clock-e2e/support/XInput.h"

namespace {

bool Has(const std::vector<std::string>& atoms, const std::string& name) {
    return std::find(atoms.begin(), atoms.end(), name) != atoms.end();
}

class WindowState : public testing::TestWithParam<int> {};

TEST_P(WindowState, SkipsTaskbarAndPagerAndIsAboveOnlyWhenFront) {
    const CClockHome home;
    home.Settings().Write({{"BFRONT", GetParam()}});
    CXDisplay display;
    CClockProcess clock(home);
    const Window window = clock.WaitForWindow();
    ASSERT_NE(window, 0u);
    std::vector<std::string> state;
    WaitFor([&] {
        state = display.AtomProperty(window, "_NET_WM_STATE");
        return Has(state, "_NET_WM_STATE_SKIP_TASKBAR") && Has(state, "_NET_WM_STATE_SKIP_PAGER");
    });
    EXPECT_TRUE(Has(state, "_NET_WM_STATE_SKIP_TASKBAR"));
    EXPECT_TRUE(Has(state, "_NET_WM_STATE_SKIP_PAGER"));
    EXPECT_EQ(Has(state, "_NET_WM_STATE_ABOVE"), GetParam() != 0);
    clock.Signal(SIGTERM);
    EXPECT_EQ(clock.WaitForExit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Front, WindowState, testing::Values(0, 1), [](const auto& testInfo) {
    return testInfo.param ? "Front" : "NotFront";
});

// Qt centres a dialog over its parent by the place Qt believes the parent has: a clock started
// away from 0,0 whose place Qt took while the window manager was still framing it would get its
// settings dialog in the top-left corner.
TEST(SettingsDialog, OpensCentredOverAClockStartedAwayFromTheOrigin) {
    constexpr XRect kClock{600, 500, 201, 201};
    const CClockHome home;
    home.Settings().Write({{"X", kClock.x},
                           {"Y", kClock.y},
                           {"W", kClock.width},
                           {"H", kClock.height},
                           {"CTRANSPARENT", 0xFFFFFF}});
    CXDisplay display;
    CClockProcess clock(home);
    const Window window = clock.WaitForWindow();
    ASSERT_NE(window, 0u);
    ASSERT_TRUE(WaitFor([&] { return display.Place(window) == kClock; }));
    Click(kClock.x + 100, kClock.y + 60, 3);
    const Window dialog = clock.WaitForOtherWindow(window);
    ASSERT_NE(dialog, 0u) << "no settings dialog";
    const XRect place = display.Place(dialog);
    const XOffset off = CentreOffset(place, kClock);
    // The window manager's frame moves the dialog's client area by its title bar and border.
    EXPECT_LE(std::abs(off.dx), 30) << "dialog at " << ToString(place);
    EXPECT_LE(std::abs(off.dy), 30) << "dialog at " << ToString(place);
    clock.Signal(SIGTERM);
    EXPECT_EQ(clock.WaitForExit(), 0);
}

class Translucency : public testing::TestWithParam<int> {};

// A compositor dims the window by _NET_WM_WINDOW_OPACITY, 0xFFFFFFFF being opaque; Xvfb has
// none, so the value asked for is what can be seen.
TEST_P(Translucency, AsksForTheAlphaOfTheTranslucencyRule) {
    const CClockHome home;
    home.Settings().Write({{"TRANSPARENT", GetParam()}});
    CXDisplay display;
    CClockProcess clock(home);
    const Window window = clock.WaitForWindow();
    ASSERT_NE(window, 0u);
    const LayeredAlpha rule = AlphaForTransparency(GetParam());
    const unsigned long expected = rule.useAlpha ? rule.alpha * 0x01010101UL : 0xFFFFFFFFUL;
    std::optional<unsigned long> opacity;
    WaitFor([&] {
        opacity = display.CardinalProperty(window, "_NET_WM_WINDOW_OPACITY");
        return opacity.value_or(0xFFFFFFFFUL) == expected;
    });
    // Opaque may be said by leaving the property out.
    const unsigned long seen = opacity.value_or(0xFFFFFFFFUL);
    EXPECT_LE(seen > expected ? seen - expected : expected - seen, 1u)
        << std::hex << "expected 0x" << expected << ", seen 0x" << seen;
    clock.Signal(SIGTERM);
    EXPECT_EQ(clock.WaitForExit(), 0);
}

// Out of range values come only from a file edited by hand and count as the nearest end.
INSTANTIATE_TEST_SUITE_P(Percent, Translucency, testing::Values(0, 1, 50, 99, 100, 150, -20),
                         [](const auto& testInfo) {
                             return testInfo.param < 0 ? "Minus" + std::to_string(-testInfo.param)
                                                       : std::to_string(testInfo.param);
                         });

} // namespace
