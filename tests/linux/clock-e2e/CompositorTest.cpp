// The clock under a compositing manager: the key colour drawn transparent instead of cut out of
// the window's shape every second, clicks on it passing to the window below, and the shape coming
// back whenever the compositor goes away.
#include <gtest/gtest.h>

#include "tests/linux/clock-e2e/support/Backdrop.h"
#include "tests/linux/clock-e2e/support/ClockProcess.h"
#include "tests/linux/clock-e2e/support/Compositor.h"
#include "tests/linux/clock-e2e/support/FaceOnScreen.h"
#include "tests/linux/clock-e2e/support/ShapeChanges.h"
#include "tests/linux/clock-e2e/support/WaitFor.h"
#include "tests/linux/clock-e2e/support/XInput.h"

namespace {

constexpr XRect kPlace{300, 200, 300, 300};
constexpr ColorRef kBackdropColor = 0x20C040;
// A point of the keyed background beyond the reach of every hand and mark.
constexpr int kKeyedX = 12, kKeyedY = 12;

class UnderACompositor : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_display.IsOpen());
        ASSERT_TRUE(m_compositor.Running()) << "picom did not start";
        m_home.Settings().Write(m_stored);
    }

    // The clock's window now: the program makes a new one when the compositor comes or goes.
    Window ClockWindow(CClockProcess& clock) {
        const auto windows = m_display.ClientWindows(clock.Pid());
        return windows.empty() ? 0 : windows.front();
    }

    // What the screen shows in the clock's place is its face, with `beneath` where the key is.
    FaceMatch FaceOverBeneath(const PixelReader& beneath) {
        const CClockConfig config = LoadedConfig(m_stored);
        std::unique_ptr<CXImage> shot;
        return MatchSomeSecond(kPlace, config, [&]() -> SampleCheck {
            shot = m_display.Capture(kPlace);
            return KeyedFaceCheck(
                config.m_crTransparent, [&](int x, int y) { return shot->Pixel(x, y); }, beneath,
                nullptr);
        });
    }

    CXDisplay m_display;
    CCompositor m_compositor;
    CClockHome m_home;
    // The shipped colours: the background is the key.
    const SettingsValues m_stored{
        {"X", kPlace.x}, {"Y", kPlace.y}, {"W", kPlace.width}, {"H", kPlace.height}};
};

TEST_F(UnderACompositor, ShowsAndPassesClicksToTheWindowBehindTheKey) {
    CBackdrop backdrop(kPlace, kBackdropColor);
    ASSERT_TRUE(backdrop.IsOpen());
    CClockProcess clock(m_home);
    const Window window = clock.WaitForWindow();
    ASSERT_NE(window, 0u) << "no clock window";
    ASSERT_TRUE(WaitFor([&] { return m_display.Place(window) == kPlace; }));

    EXPECT_EQ(m_display.Depth(window), 32);
    // No bounding shape: the whole window is there, its key only transparent.
    EXPECT_EQ(m_display.Shape(window), (std::vector<XRect>{{0, 0, kPlace.width, kPlace.height}}));
    const FaceMatch match = FaceOverBeneath([](int, int) { return kBackdropColor; });
    EXPECT_TRUE(match.matched) << Describe(match);

    const std::vector<XRect> input = m_display.InputShape(window);
    EXPECT_FALSE(Contains(input, kKeyedX, kKeyedY));
    EXPECT_TRUE(Contains(input, kPlace.width / 2, kPlace.height / 2)) << "the hands' hub";
    Click(kPlace.x + kKeyedX, kPlace.y + kKeyedY);
    EXPECT_TRUE(WaitFor([&] { return backdrop.TakeClick(); }, 3000))
        << "the click on the key stayed in the clock";

    clock.Signal(SIGTERM);
    EXPECT_EQ(clock.WaitForExit(), 0);
}

TEST_F(UnderACompositor, LeavesTheShapesAloneAsTheSecondsPass) {
    CClockProcess clock(m_home);
    const Window window = clock.WaitForWindow();
    ASSERT_NE(window, 0u) << "no clock window";
    SleepMs(1000);
    CShapeChanges changes(window);
    changes.Take();
    SleepMs(4500);
    // The input shape follows the hands when the minute turns, which may happen once here.
    EXPECT_LE(changes.Take(), 1);

    clock.Signal(SIGTERM);
    EXPECT_EQ(clock.WaitForExit(), 0);
}

TEST_F(UnderACompositor, CutsTheKeyOutWhileNoCompositorRuns) {
    const auto root = m_display.Capture(kPlace);
    CClockProcess clock(m_home);
    ASSERT_NE(clock.WaitForWindow(), 0u) << "no clock window";

    // Transparent pixels with nobody to composite them show black: the shape takes over.
    m_compositor.Stop();
    Window window = 0;
    ASSERT_TRUE(WaitFor([&] {
        window = ClockWindow(clock);
        return window != 0 && m_display.Depth(window) == 24 && m_display.Place(window) == kPlace;
    })) << "still drawn for a compositor";
    EXPECT_FALSE(Contains(m_display.Shape(window), kKeyedX, kKeyedY));
    const FaceMatch shaped = FaceOverBeneath([&](int x, int y) { return root->Pixel(x, y); });
    EXPECT_TRUE(shaped.matched) << Describe(shaped);

    const CCompositor again;
    ASSERT_TRUE(again.Running());
    EXPECT_TRUE(WaitFor([&] {
        window = ClockWindow(clock);
        return window != 0 && m_display.Depth(window) == 32;
    })) << "not drawn for the compositor that came back";

    clock.Signal(SIGTERM);
    EXPECT_EQ(clock.WaitForExit(), 0);
}

} // namespace
