// What the window manager and a compositor are told about the clock window: no taskbar or pager
// entry, kept above others as the settings say, and the whole-window translucency.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>

#include "core/clock/LayeredAlpha.h"
#include "tests/linux/clock-e2e/support/ClockProcess.h"
#include "tests/linux/clock-e2e/support/WaitFor.h"
#include "tests/linux/clock-e2e/support/XDisplay.h"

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

INSTANTIATE_TEST_SUITE_P(Front, WindowState, testing::Values(0, 1),
                         [](const auto& info) { return info.param ? "Front" : "NotFront"; });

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
                         [](const auto& info) {
                             return info.param < 0 ? "Minus" + std::to_string(-info.param)
                                                   : std::to_string(info.param);
                         });

} // namespace
