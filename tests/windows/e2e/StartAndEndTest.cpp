// The program's start and end seen from outside: the window of a first start, the settings key
// that every kind of end leaves behind, a session end that saves while the clock runs on, and the
// file name that picks the settings key.
#include <gtest/gtest.h>

#include "tests/windows/e2e/support/ClockProcess.h"
#include "tests/windows/e2e/support/ConfigKey.h"
#include "tests/windows/e2e/support/ProgramCopy.h"
#include "tests/windows/e2e/support/Rect.h"
#include "tests/windows/e2e/support/UnixCommand.h"
#include "tests/windows/e2e/support/WindowPlace.h"
#include "tests/windows/e2e/support/XInput.h"

namespace {

// Runs real copies of the clock and compares their windows and registry values with fixed
// expectations. Each test makes a program copy under a unique name, ties a key object to that name
// and waits for the clock window before doing anything to it. Values are read after the process
// has exited, except in the session-end test, which also reads them while the clock still runs.
// The table of default numbers, the value count and the default rectangle describe one and the
// same first run, so a changed default or an added setting must be carried through all of them.
struct StoredNumber {
    const wchar_t* name;
    DWORD value;
};

// What a run that started without settings leaves in the key.
constexpr StoredNumber kDefaultNumbers[] = {
    {L"X", 0},
    {L"Y", 0},
    {L"W", 413},
    {L"H", 413},
    {L"CTRANSPARENT", 0},
    {L"CBACKGROUND", 0},
    {L"CSCALE", 0xFF0000},
    {L"CHOUR", 0x00FF80},
    {L"CMINUTE", 0x0080FF},
    {L"CSECOND", 0x0000FF},
    {L"CEDGE", 0x0000FF},
    {L"WSCALE", 15},
    {L"WHOUR", 15},
    {L"WMINUTE", 15},
    {L"WSECOND", 15},
    {L"WEDGE", 8},
    {L"PSSCALE", 50},
    {L"PESCALE", 60},
    {L"PSHOUR", 0},
    {L"PEHOUR", 70},
    {L"PSMINUTE", 0},
    {L"PEMINUTE", 96},
    {L"PSSECOND", 68},
    {L"PESECOND", 78},
    {L"BFRONT", 1},
    {L"BSECOND", 1},
    {L"BNOMOVE", 0},
    {L"BNOSIZE", 0},
    {L"TRANSPARENT", 0},
    {L"SYNC_ENABLE", 0},
    {L"SYNC_ENABLESTARTUP", 0},
    {L"SYNC_TICK", 24},
};
// The 32 numbers of the table above and the one string, SYNC_SERVER.
constexpr std::size_t kStoredValueCount = 33;

// The same place and size as X, Y, W and H in the table.
const RECT kDefaultRect = PlaceAndSize(0, 0, 413, 413);

// The clock goes topmost just after it shows, and Wine can report it idle in between.
bool BecomesTopmost(HWND hWnd) {
    // Looks every 20 ms for up to 5 s; the style is tested before the deadline, so a window
    // already topmost passes without a sleep.
    const ULONGLONG deadline = GetTickCount64() + 5000;
    while (!(GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_TOPMOST)) {
        if (GetTickCount64() >= deadline)
            return false;
        Sleep(20);
    }
    return true;
}

// WM_NULL asks nothing of the window, so a non-zero return shows only that its thread still
// handles messages. A hung or destroyed window gives false.
bool Responds(HWND hWnd) {
    DWORD_PTR answer = 0;
    return SendMessageTimeoutW(hWnd, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer) != 0;
}

TEST(ClockStart, FirstStartWithoutSettingsShowsTheDefaultWindowAndSavesEveryValue) {
    const CProgramCopy program(UniqueAppName(L"first"));
    const CConfigKey key(program.AppName());
    // A key left from an earlier run would feed the clock stored values, and the defaults would go
    // untested.
    ASSERT_FALSE(key.Exists());

    CClockProcess clock(program);
    const HWND hWnd = clock.WaitForClockWindow();
    ASSERT_NE(hWnd, nullptr) << "no clock window";

    RECT window{}, client{};
    GetWindowRect(hWnd, &window);
    GetClientRect(hWnd, &client);
    EXPECT_EQ(window, kDefaultRect);
    // A client rectangle starts at 0,0 by definition, so it can equal the window's screen
    // rectangle only because the default place is the origin.
    EXPECT_EQ(client, kDefaultRect) << "a border or caption takes part of the window";
    wchar_t title[64]{};
    GetWindowTextW(hWnd, title, 64);
    EXPECT_STREQ(title, L"horalet");
    const auto style = static_cast<DWORD>(GetWindowLongW(hWnd, GWL_STYLE));
    EXPECT_TRUE(style & WS_POPUP);
    // WS_CAPTION is made of two bits, border and dialog frame; either one alone fails this too.
    EXPECT_FALSE(style & (WS_CAPTION | WS_THICKFRAME));
    const LONG exStyle = GetWindowLongW(hWnd, GWL_EXSTYLE);
    EXPECT_TRUE(exStyle & WS_EX_TOOLWINDOW) << "the clock would get a taskbar button";
    EXPECT_TRUE(exStyle & WS_EX_LAYERED);
    EXPECT_TRUE(BecomesTopmost(hWnd));

    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    // The post returns before the clock has handled it, so the key is read only once the process
    // is gone.
    ASSERT_TRUE(clock.WaitForExit());
    EXPECT_EQ(clock.ExitCode(), 0u);

    const RegValues values = key.ReadAll();
    // The count catches a value too many, which the loop over the expected names would pass over.
    EXPECT_EQ(values.size(), kStoredValueCount);
    for (const auto& [name, value] : kDefaultNumbers) {
        SCOPED_TRACE(testing::Message() << "value " << testing::PrintToString(std::wstring(name)));
        const auto it = values.find(name);
        // An assertion here leaves the whole test, which keeps the next lines from reading through
        // the end iterator.
        ASSERT_NE(it, values.end());
        EXPECT_EQ(it->second.type, static_cast<DWORD>(REG_DWORD));
        EXPECT_EQ(it->second.number, value);
    }
    const auto server = values.find(L"SYNC_SERVER");
    ASSERT_NE(server, values.end());
    EXPECT_EQ(server->second.type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(server->second.text, L"jp.pool.ntp.org");
}

// The first two need real key strokes on the X display; the other three are messages posted
// straight to the window.
enum class EndPath { EscapeKey, EnterKey, CloseMessage, OkCommand, CancelCommand };

struct EndCase {
    const char* name;
    EndPath path;
};

// GoogleTest finds this by argument type and prints the case's name in place of its raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.name;
}

class ClockEnd : public testing::TestWithParam<EndCase> {};

// True means the key or message was sent, not that the clock ended; the caller waits for the exit
// itself.
bool EndBy(HWND hWnd, EndPath path) {
    switch (path) {
    case EndPath::EscapeKey:
        return XTapKey(hWnd, "Escape");
    case EndPath::EnterKey:
        return XTapKey(hWnd, "Return");
    case EndPath::CloseMessage:
        return PostMessageW(hWnd, WM_CLOSE, 0, 0) != 0;
    case EndPath::OkCommand:
        // Built like a button's click: the control's id in the low word, the notification in the
        // high word. The window handle that a real button would send is left null.
        return PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0) != 0;
    case EndPath::CancelCommand:
        return PostMessageW(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0) != 0;
    }
    return false;
}

TEST_P(ClockEnd, LeavesTheFinalPlaceAndSizeInTheKey) {
    const EndPath path = GetParam().path;
    // Only the two key cases are skipped without an X display, and before any process is started.
    if ((path == EndPath::EscapeKey || path == EndPath::EnterKey) && !CanRunUnixCommands())
        GTEST_SKIP() << "keys are typed on the X display, which only Wine reaches";
    const CProgramCopy program(UniqueAppName(L"end"));
    const CConfigKey key(program.AppName());
    CClockProcess clock(program);
    const HWND hWnd = clock.WaitForClockWindow();
    ASSERT_NE(hWnd, nullptr) << "no clock window";
    // All four numbers differ from the default 0, 0, 413, 413, so a key holding the defaults
    // cannot pass for a saved place.
    const RECT moved = PlaceAndSize(150, 120, 280, 230);
    ASSERT_TRUE(PlaceWindow(hWnd, moved));

    ASSERT_TRUE(EndBy(hWnd, path));
    ASSERT_TRUE(clock.WaitForExit()) << "the clock did not end";
    EXPECT_EQ(clock.ExitCode(), 0u);

    const RegValues values = key.ReadAll();
    EXPECT_EQ(values.size(), kStoredValueCount);
    EXPECT_EQ(StoredRect(values), moved);
}

// The names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(EveryWay, ClockEnd,
                         testing::Values(EndCase{"EscapeKey", EndPath::EscapeKey},
                                         EndCase{"EnterKey", EndPath::EnterKey},
                                         EndCase{"CloseMessage", EndPath::CloseMessage},
                                         EndCase{"OkCommand", EndPath::OkCommand},
                                         EndCase{"CancelCommand", EndPath::CancelCommand}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

struct SessionEndCase {
    const char* name;
    BOOL ending; // FALSE: the shut-down was cancelled after all
};

void PrintTo(const SessionEndCase& c, std::ostream* os) {
    *os << c.name;
}

class SessionEnd : public testing::TestWithParam<SessionEndCase> {};

// Sent as the system sends them at log-off, without the kill that follows a real one.
TEST_P(SessionEnd, SavesThePlaceAndTheClockRunsOn) {
    const CProgramCopy program(UniqueAppName(L"session"));
    const CConfigKey key(program.AppName());
    CClockProcess clock(program);
    const HWND hWnd = clock.WaitForClockWindow();
    ASSERT_NE(hWnd, nullptr) << "no clock window";
    const RECT moved = PlaceAndSize(90, 70, 260, 240);
    ASSERT_TRUE(PlaceWindow(hWnd, moved));

    DWORD_PTR answer = 0;
    // The return value tells that the window replied in time, the answer what it replied; zero
    // would refuse the end of the session.
    ASSERT_TRUE(
        SendMessageTimeoutW(hWnd, WM_QUERYENDSESSION, 0, 0, SMTO_ABORTIFHUNG, 5000, &answer));
    EXPECT_NE(answer, 0u) << "the clock held up the end of the session";
    // Both cases expect the same save, whether the session really ends or not.
    ASSERT_TRUE(SendMessageTimeoutW(hWnd, WM_ENDSESSION, static_cast<WPARAM>(GetParam().ending), 0,
                                    SMTO_ABORTIFHUNG, 5000, &answer));

    // Saved before the message returned: after a real session end nothing more runs.
    const RegValues saved = key.ReadAll();
    EXPECT_EQ(saved.size(), kStoredValueCount);
    EXPECT_EQ(StoredRect(saved), moved);

    ASSERT_TRUE(Responds(hWnd)) << "the clock window is gone";
    EXPECT_EQ(clock.FindClockWindow(), hWnd);
    // Another place than the one just saved, so the last check fails if the normal end does not
    // save again.
    const RECT later = PlaceAndSize(130, 110, 300, 200);
    ASSERT_TRUE(PlaceWindow(hWnd, later));
    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(clock.WaitForExit());
    EXPECT_EQ(clock.ExitCode(), 0u);
    EXPECT_EQ(StoredRect(key.ReadAll()), later);
}

INSTANTIATE_TEST_SUITE_P(EndingOrCancelled, SessionEnd,
                         testing::Values(SessionEndCase{"Ending", TRUE},
                                         SessionEndCase{"Cancelled", FALSE}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ClockSettingsKey, EachFileNameKeepsSettingsOfItsOwn) {
    const CProgramCopy stored(UniqueAppName(L"stored"));
    const CProgramCopy fresh(UniqueAppName(L"fresh"));
    const CConfigKey storedKey(stored.AppName());
    const CConfigKey freshKey(fresh.AppName());
    // Only four values, so that a foreign run writing its full set of 33 would show in the count.
    const RegNumbers storedPlace{{L"X", 310}, {L"Y", 220}, {L"W", 250}, {L"H", 180}};
    storedKey.WriteNumbers(storedPlace);
    const RECT storedRect = PlaceAndSize(310, 220, 250, 180);

    {
        CClockProcess clock(fresh);
        const HWND hWnd = clock.WaitForClockWindow();
        ASSERT_NE(hWnd, nullptr) << "no clock window";
        RECT window{};
        GetWindowRect(hWnd, &window);
        EXPECT_EQ(window, kDefaultRect) << "started from another name's settings";
        PostMessageW(hWnd, WM_CLOSE, 0, 0);
        // This clock must be gone before the next one starts, since a start while another clock
        // runs ends at once.
        ASSERT_TRUE(clock.WaitForExit());
    }
    EXPECT_EQ(freshKey.ReadAll().size(), kStoredValueCount);
    EXPECT_EQ(StoredRect(freshKey.ReadAll()), kDefaultRect);
    // Read before the stored copy runs, because that copy's own end writes to this key.
    const RegValues untouched = storedKey.ReadAll();
    EXPECT_EQ(untouched.size(), storedPlace.size()) << "another name's run wrote into this key";
    EXPECT_EQ(StoredRect(untouched), storedRect);

    CClockProcess clock(stored);
    const HWND hWnd = clock.WaitForClockWindow();
    ASSERT_NE(hWnd, nullptr) << "no clock window";
    EXPECT_EQ(WaitForRect(hWnd, storedRect), storedRect);
    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    ASSERT_TRUE(clock.WaitForExit());
}

} // namespace
