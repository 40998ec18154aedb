// One clock at a time: a start while one runs ends at once and leaves the settings alone, ten
// starts at the same moment leave exactly one, and the marker goes with the process that held it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/windows/e2e/support/ClockProcess.h"
#include "tests/windows/e2e/support/ConfigKey.h"
#include "tests/windows/e2e/support/ProgramCopy.h"

namespace {

struct SecondStartCase {
    const char* name;
    bool sameFileName; // the same settings key as the running clock, or a key of its own
};

void PrintTo(const SecondStartCase& c, std::ostream* os) {
    *os << c.name;
}

class SecondStart : public testing::TestWithParam<SecondStartCase> {};

TEST_P(SecondStart, EndsAtOnceWritingNothingWhileTheFirstRunsOn) {
    const CProgramCopy first(UniqueAppName(L"running"));
    const CProgramCopy second(GetParam().sameFileName ? first.AppName() : UniqueAppName(L"second"));
    const CConfigKey firstKey(first.AppName());
    const CConfigKey secondKey(second.AppName());

    CClockProcess running(first);
    const HWND hWnd = running.WaitForClockWindow();
    ASSERT_NE(hWnd, nullptr) << "no clock window";
    // The running clock writes nothing before it ends, so anything else here came from the second.
    const RegNumbers marker{{L"W", 123}};
    secondKey.WriteNumbers(marker);

    {
        CClockProcess refused(second);
        ASSERT_TRUE(refused.Started());
        ASSERT_TRUE(refused.WaitForExit()) << "a second clock kept running";
        EXPECT_EQ(refused.ExitCode(), 0u);
    }
    const RegValues afterRefusal = secondKey.ReadAll();
    EXPECT_EQ(afterRefusal.size(), marker.size());
    ASSERT_EQ(afterRefusal.count(L"W"), 1u);
    EXPECT_EQ(afterRefusal.at(L"W").number, 123u);

    DWORD_PTR answer = 0;
    EXPECT_TRUE(SendMessageTimeoutW(hWnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer))
        << "the first clock stopped answering";
    EXPECT_TRUE(running.IsRunning());
    EXPECT_EQ(running.FindClockWindow(), hWnd);
    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(running.WaitForExit());

    // The marker went with the process that held it.
    CClockProcess after(second);
    const HWND hAfter = after.WaitForClockWindow();
    ASSERT_NE(hAfter, nullptr) << "no clock after the first one ended";
    PostMessageW(hAfter, WM_CLOSE, 0, 0);
    EXPECT_TRUE(after.WaitForExit());
}

INSTANTIATE_TEST_SUITE_P(SameOrOtherName, SecondStart,
                         testing::Values(SecondStartCase{"SameFileName", true},
                                         SecondStartCase{"OtherFileName", false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(SimultaneousStarts, TenAtOnceLeaveExactlyOne) {
    constexpr int kStarts = 10;
    const CProgramCopy program(UniqueAppName(L"ten"));
    const CConfigKey key(program.AppName());
    std::vector<std::unique_ptr<CClockProcess>> clocks;
    for (int i = 0; i < kStarts; ++i) {
        clocks.push_back(std::make_unique<CClockProcess>(program, true));
        ASSERT_TRUE(clocks.back()->Started());
    }
    // Created suspended, let go together: they reach the single-instance test at about the same
    // moment.
    for (const auto& clock : clocks)
        clock->Resume();

    const auto runningCount = [&] {
        return std::count_if(clocks.begin(), clocks.end(),
                             [](const auto& clock) { return clock->IsRunning(); });
    };
    const ULONGLONG deadline = GetTickCount64() + 30000;
    while (runningCount() > 1 && GetTickCount64() < deadline)
        Sleep(50);
    ASSERT_EQ(runningCount(), 1);

    const auto survivor = std::find_if(clocks.begin(), clocks.end(),
                                       [](const auto& clock) { return clock->IsRunning(); });
    const HWND hWnd = (*survivor)->WaitForClockWindow();
    ASSERT_NE(hWnd, nullptr) << "the one clock left shows no window";
    for (const auto& clock : clocks) {
        if (clock != *survivor) {
            EXPECT_EQ(clock->ExitCode(), 0u);
        }
    }
    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE((*survivor)->WaitForExit());
}

} // namespace
