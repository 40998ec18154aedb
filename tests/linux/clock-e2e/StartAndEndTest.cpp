// Starting and ending the real clock: the first start's window and the settings file it leaves,
// the place saved by every signal that ends it, and the one clock per user.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/linux/clock-e2e/support/ClockProcess.h"
#include "tests/linux/clock-e2e/support/WaitFor.h"
#include "tests/linux/clock-e2e/support/XDisplay.h"
#include "tests/linux/clock-e2e/support/XInput.h"

namespace {

// Each test drives a real clock process from outside: it prepares the home's settings, starts the
// clock, waits for its window and ends it with a signal. What the clock did is judged by its
// window on the X display, its exit status and the settings file. The file is compared for saved
// values only after the exit, because the clock writes it at its end. PlaceValues and StoredPlace
// bring a rectangle and the file to the same form, so one comparison covers all four numbers.
SettingsValues PlaceValues(const XRect& r) {
    return {{"X", r.x}, {"Y", r.y}, {"W", r.width}, {"H", r.height}};
}

// Keeps the four place entries alone, so other saved values don't upset a comparison. An entry
// missing from the file stays missing here instead of turning into 0, and the comparison then
// fails.
SettingsValues StoredPlace(const CSettingsFile& file) {
    const SettingsValues all = file.Read();
    SettingsValues place;
    for (const char* name : {"X", "Y", "W", "H"})
        if (const auto value = Find(all, name))
            place[name] = *value;
    return place;
}

TEST(StartAndEnd, FirstStartShowsTheDefaultClockAndSavesEveryValueAtTheEnd) {
    const CClockHome home;
    CXDisplay display;
    CClockProcess clock(home);
    const Window window = clock.WaitForWindow();
    ASSERT_NE(window, 0u);
    EXPECT_TRUE(WaitFor([&] {
        return display.Place(window) == XRect{0, 0, 413, 413};
    })) << ToString(display.Place(window));
    EXPECT_EQ(display.TextProperty(window, "WM_NAME"), "horalet");
    // Must be asked while the clock still runs, as its exit leaves the file behind.
    EXPECT_FALSE(home.Settings().Exists()) << "nothing is written before the end";

    clock.Signal(SIGTERM);
    ASSERT_EQ(clock.WaitForExit(), 0);
    const SettingsValues saved = home.Settings().Read();
    EXPECT_EQ(StoredPlace(home.Settings()), PlaceValues({0, 0, 413, 413}));
    // Every number of the record, the server name aside.
    EXPECT_EQ(saved.size(), 32u) << home.Settings().Text();
    EXPECT_EQ(Find(saved, "BFRONT"), 1);
    EXPECT_EQ(Find(saved, "SYNC_TICK"), 24);
    EXPECT_NE(home.Settings().Text().find("SYNC_SERVER=jp.pool.ntp.org"), std::string::npos);
}

class EndedBySignal : public testing::TestWithParam<int> {};

TEST_P(EndedBySignal, SavesThePlaceItWasMovedTo) {
    const CClockHome home;
    home.Settings().Write(PlaceValues({100, 120, 300, 280}));
    CXDisplay display;
    CClockProcess clock(home);
    const Window window = clock.WaitForWindow();
    ASSERT_NE(window, 0u);
    // Waiting for the first place makes the later wait for 200,150 proof of a real move.
    ASSERT_TRUE(WaitFor([&] { return display.Place(window) == XRect{100, 120, 300, 280}; }));

    // The end comes before the clock has read of the move: it is stopped while the window
    // manager moves it, and the signal is waiting when it goes on.
    clock.Signal(SIGSTOP);
    RunProgram({"xdotool", "windowmove", std::to_string(window), "200", "150"});
    // Kept in a variable and asserted only after SIGCONT: a failed ASSERT returns at once and
    // would leave the clock stopped.
    const bool moved = WaitFor([&] { return display.Place(window) == XRect{200, 150, 300, 280}; });
    clock.Signal(GetParam());
    clock.Signal(SIGCONT);
    ASSERT_TRUE(moved) << ToString(display.Place(window));
    ASSERT_EQ(clock.WaitForExit(), 0);
    EXPECT_EQ(StoredPlace(home.Settings()), PlaceValues({200, 150, 300, 280}));
}

// The last branch names anything that is neither SIGTERM nor SIGINT, so a further signal needs a
// branch of its own; two cases of the same name are refused by GoogleTest.
INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal, testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const auto& testInfo) {
                             return std::string(testInfo.param == SIGTERM  ? "SIGTERM"
                                                : testInfo.param == SIGINT ? "SIGINT"
                                                                           : "SIGHUP");
                         });

TEST(SingleInstance, ASecondStartEndsAtOnceShowingAndWritingNothing) {
    const CClockHome home;
    home.Settings().Write(PlaceValues({50, 60, 200, 200}));
    const std::string before = home.Settings().Text();
    CXDisplay display;
    CClockProcess first(home);
    const Window window = first.WaitForWindow();
    ASSERT_NE(window, 0u);

    // Shares the first clock's home, so the text compared below would show anything this start
    // wrote.
    CClockProcess second(home);
    EXPECT_EQ(second.WaitForExit(3000), 0);
    EXPECT_TRUE(display.ClientWindows(second.Pid()).empty());
    EXPECT_EQ(home.Settings().Text(), before);
    EXPECT_FALSE(first.WaitForExit(0)) << "the first clock runs on";
    EXPECT_EQ(display.ClientWindows(first.Pid()), std::vector<Window>{window});

    first.Signal(SIGTERM);
    // The first clock has to be gone before the third starts, or the third would meet a running
    // clock as the second did.
    ASSERT_EQ(first.WaitForExit(), 0);
    CClockProcess third(home);
    EXPECT_NE(third.WaitForWindow(), 0u) << "a start after the end runs";
    third.Signal(SIGTERM);
    EXPECT_EQ(third.WaitForExit(), 0);
}

} // namespace
