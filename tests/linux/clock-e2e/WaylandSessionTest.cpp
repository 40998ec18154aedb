// The real clock in a headless KWin Wayland session, through Xwayland, as a KDE user meets it: at
// its saved place and above other windows, the key transparent over the window behind and clicks
// there reaching it, no trail of old hands, and, with no tray in the session, its menu on a right
// click leading to the settings and the About box; KWin still running after each case.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>

#include <algorithm>

#include "tests/linux/clock-e2e/support/Backdrop.h"
#include "tests/linux/clock-e2e/support/ClockProcess.h"
#include "tests/linux/clock-e2e/support/FaceOnScreen.h"
#include "tests/linux/clock-e2e/support/KWinScreen.h"
#include "tests/linux/clock-e2e/support/WaitFor.h"
#include "tests/linux/clock-e2e/support/XInput.h"

namespace {

constexpr XRect kPlace{300, 200, 300, 300};
constexpr XRect kBackdropPlace{250, 150, 400, 400};
constexpr ColorRef kBackdropColor = 0x20C040;
// A point of the keyed background beyond the reach of every hand and mark.
constexpr int kKeyedX = 12, kKeyedY = 12;

ColorRef ToColorRef(QRgb rgb) {
    return static_cast<ColorRef>(qBlue(rgb) << 16 | qGreen(rgb) << 8 | qRed(rgb));
}

// Kept for people to look at what the session showed.
void KeepScreen(const std::string& name) {
    const QImage shot = CaptureKWinWorkspace();
    QDir().mkpath(QStringLiteral(HORALET_SCREENS_DIR));
    shot.save(QStringLiteral(HORALET_SCREENS_DIR "/") + QString::fromStdString(name) +
              QStringLiteral(".png"));
}

bool HasState(CXDisplay& display, Window window, const std::string& state) {
    const auto states = display.AtomProperty(window, "_NET_WM_STATE");
    return std::find(states.begin(), states.end(), state) != states.end();
}

class InAKWinSession : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_display.IsOpen()) << "no Xwayland";
        ASSERT_TRUE(KWinAnswers()) << "no KWin on the session bus";
        m_home.Settings().Write(m_stored);
    }
    void TearDown() override { EXPECT_TRUE(KWinAnswers()) << "KWin has gone"; }

    // The clock shown over the backdrop, as the compositor puts it on the screen.
    FaceMatch FaceOnTheWorkspace() {
        const CClockConfig config = LoadedConfig(m_stored);
        QImage shot;
        return MatchSomeSecond(kPlace, config, [&]() -> SampleCheck {
            shot = CaptureKWinWorkspace();
            return KeyedFaceCheck(
                config.m_crTransparent,
                [&](int x, int y) {
                    return shot.isNull() ? ~0u : ToColorRef(shot.pixel(kPlace.x + x, kPlace.y + y));
                },
                [](int, int) { return kBackdropColor; }, nullptr);
        });
    }

    // The clock's window with this title, once it shows.
    Window WaitForTitled(CClockProcess& clock, const std::string& prefix) {
        Window found = 0;
        WaitFor([&] {
            for (const Window w : m_display.ClientWindows(clock.Pid()))
                if (m_display.TextProperty(w, "_NET_WM_NAME").rfind(prefix, 0) == 0)
                    found = w;
            return found != 0;
        });
        return found;
    }

    CXDisplay m_display;
    CClockHome m_home;
    // The shipped colours: the background is the key.
    const SettingsValues m_stored{
        {"X", kPlace.x}, {"Y", kPlace.y}, {"W", kPlace.width}, {"H", kPlace.height}};
};

TEST_F(InAKWinSession, ShowsAtItsPlaceAboveTheWindowBehindAndLeavesNoTrail) {
    CBackdrop backdrop(kBackdropPlace, kBackdropColor, CBackdrop::Kind::Managed);
    ASSERT_TRUE(backdrop.IsOpen());
    CClockProcess clock(m_home);
    const Window window = clock.WaitForWindow();
    ASSERT_NE(window, 0u) << "no clock window";
    EXPECT_TRUE(WaitFor([&] { return m_display.Place(window) == kPlace; }))
        << "placed at " << ToString(m_display.Place(window));
    EXPECT_TRUE(HasState(m_display, window, "_NET_WM_STATE_ABOVE"));
    // An owner that is never shown is what weston's shell did not survive.
    EXPECT_EQ(m_display.WindowProperty(window, "WM_TRANSIENT_FOR"), std::nullopt)
        << "the clock has an owner";

    // The window behind is the active one, and still the clock shows above it.
    ASSERT_TRUE(RunProgram({"xdotool", "windowactivate", "--sync", std::to_string(backdrop.Id())}));
    const XRect behind = m_display.Place(backdrop.Id());
    ASSERT_TRUE(behind.x <= kPlace.x && behind.y <= kPlace.y &&
                behind.x + behind.width >= kPlace.x + kPlace.width &&
                behind.y + behind.height >= kPlace.y + kPlace.height)
        << "the window behind is at " << ToString(behind);
    const FaceMatch shown = FaceOnTheWorkspace();
    EXPECT_TRUE(shown.matched) << Describe(shown);

    // Every second hand of more than a minute is gone again, whatever the compositor kept.
    SleepMs(70000);
    const FaceMatch later = FaceOnTheWorkspace();
    EXPECT_TRUE(later.matched) << Describe(later);
    KeepScreen("clock-after-70s");

    clock.Signal(SIGTERM);
    EXPECT_EQ(clock.WaitForExit(), 0);
}

TEST_F(InAKWinSession, PassesAClickOnTheKeyToTheWindowBehind) {
    CBackdrop backdrop(kBackdropPlace, kBackdropColor, CBackdrop::Kind::Managed);
    ASSERT_TRUE(backdrop.IsOpen());
    CClockProcess clock(m_home);
    const Window window = clock.WaitForWindow();
    ASSERT_NE(window, 0u) << "no clock window";
    ASSERT_TRUE(WaitFor([&] { return m_display.Place(window) == kPlace; }));
    SleepMs(500);
    backdrop.TakeClick();

    Click(kPlace.x + kKeyedX, kPlace.y + kKeyedY);
    EXPECT_TRUE(WaitFor([&] { return backdrop.TakeClick(); }, 3000))
        << "the click on the key stayed in the clock";

    clock.Signal(SIGTERM);
    EXPECT_EQ(clock.WaitForExit(), 0);
}

TEST_F(InAKWinSession, RightClickMenuLeadsToTheSettingsAndTheAboutBox) {
    CClockProcess clock(m_home);
    const Window window = clock.WaitForWindow();
    ASSERT_NE(window, 0u) << "no clock window";
    ASSERT_TRUE(WaitFor([&] { return m_display.Place(window) == kPlace; }));

    struct Choice {
        const char* key; // the menu's first item is the settings, its last the About box
        const char* title;
    };
    for (const Choice& choice :
         {Choice{"Down", "環境設定 - horalet"}, Choice{"Up", "horaletのﾊﾞｰｼﾞｮﾝ情報"}}) {
        SCOPED_TRACE(choice.title);
        // The hands' hub, which a click always hits.
        Click(kPlace.x + kPlace.width / 2, kPlace.y + kPlace.height / 2, 3);
        ASSERT_TRUE(WaitFor([&] { return !m_display.PopupMenus(clock.Pid()).empty(); }))
            << "no menu";
        SleepMs(300);
        KeepScreen(std::string("menu-") + choice.key);
        RunProgram({"xdotool", "key", choice.key, "Return"});
        const Window opened = WaitForTitled(clock, choice.title);
        ASSERT_NE(opened, 0u) << "not opened";
        SleepMs(500);
        KeepScreen(std::string("opened-") + choice.key);
        RunProgram({"xdotool", "key", "Escape"});
        EXPECT_TRUE(WaitFor([&] {
            const auto windows = m_display.ClientWindows(clock.Pid());
            return std::find(windows.begin(), windows.end(), opened) == windows.end();
        })) << "not closed by Escape";
    }

    clock.Signal(SIGTERM);
    EXPECT_EQ(clock.WaitForExit(), 0);
}

} // namespace

int main(int argc, char** argv) {
    // The session bus, for KWin's screenshots, wants an application object.
    QCoreApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
