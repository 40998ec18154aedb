// The running clock's face read back from the screen: every mark and hand where the face geometry
// puts it for the time of the capture, in its exact colour, and the background either painted or,
// in the key colour, showing what lies beneath; and every frame grabbed over many ticks a whole
// face, never one half drawn over the last.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <sstream>

#include "core/clock/ClockFace.h"
#include "tests/support/FaceSamples.h"
#include "tests/windows/e2e/support/ClockProcess.h"
#include "tests/windows/e2e/support/ConfigKey.h"
#include "tests/windows/e2e/support/LoadedConfig.h"
#include "tests/windows/e2e/support/ProgramCopy.h"
#include "tests/windows/e2e/support/Rect.h"
#include "tests/windows/e2e/support/ScreenShot.h"
#include "tests/windows/e2e/support/WindowPlace.h"

namespace {

struct FaceCase {
    const char* name;
    RECT place;
    RegNumbers settings; // besides the place
    bool keyedBackground;
};

void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.name;
}

class FaceOnScreen : public testing::TestWithParam<FaceCase> {};

int SecondOfDay(const SYSTEMTIME& time) {
    return time.wHour * 3600 + time.wMinute * 60 + time.wSecond;
}

FaceTime FaceTimeAt(int secondOfDay) {
    const int s = (secondOfDay % 86400 + 86400) % 86400;
    return {static_cast<std::uint16_t>(s / 3600), static_cast<std::uint16_t>(s / 60 % 60),
            static_cast<std::uint16_t>(s % 60)};
}

// The pixels of one capture that differ from the face drawn for `time`, described.
std::vector<std::string> Mismatches(const CScreenShot& shot, const CScreenShot& beneath,
                                    const ClockFace& face, bool keyedBackground) {
    std::vector<std::string> found;
    for (const FaceSample& sample : FaceSamples(face)) {
        const bool seeThrough = keyedBackground && sample.part == FacePart::Background;
        const ColorRef expected = seeThrough ? beneath.Pixel(sample.x, sample.y) : sample.color;
        const ColorRef actual = shot.Pixel(sample.x, sample.y);
        if (actual == expected)
            continue;
        std::ostringstream text;
        text << FacePartName(sample.part) << (seeThrough ? " (keyed out)" : "") << " at ("
             << sample.x << ", " << sample.y << "): expected 0x" << std::hex << expected
             << ", seen 0x" << actual;
        found.push_back(text.str());
    }
    return found;
}

// A case's settings with its place and size, as the registry is to hold them.
RegNumbers StoredSettings(const FaceCase& c) {
    RegNumbers stored = c.settings;
    stored.insert(stored.end(), {{L"X", c.place.left},
                                 {L"Y", c.place.top},
                                 {L"W", c.place.right - c.place.left},
                                 {L"H", c.place.bottom - c.place.top}});
    return stored;
}

TEST_P(FaceOnScreen, ShowsTheHandsForTheTimeOfTheCapture) {
    const FaceCase& c = GetParam();
    const CProgramCopy program(UniqueAppName(L"face"));
    const CConfigKey key(program.AppName());
    const RegNumbers stored = StoredSettings(c);
    key.WriteNumbers(stored);
    const CClockConfig config = LoadedConfig(stored);

    const CScreenShot beneath(c.place);
    CClockProcess clock(program);
    const HWND hWnd = clock.WaitForClockWindow();
    ASSERT_NE(hWnd, nullptr) << "no clock window";
    ASSERT_EQ(WaitForRect(hWnd, c.place), c.place);

    // The face shows the second of its last repaint, up to a second before the capture and
    // later still on a busy machine; the capture itself can straddle a second.
    std::vector<std::string> best;
    bool matched = false;
    for (int attempt = 0; attempt < 5 && !matched; ++attempt) {
        Sleep(attempt == 0 ? 300 : 700);
        SYSTEMTIME before{}, after{};
        GetLocalTime(&before);
        const CScreenShot shot(c.place);
        GetLocalTime(&after);
        const int first = SecondOfDay(before) - 2;
        int last = SecondOfDay(after);
        if (last < SecondOfDay(before))
            last += 86400; // the capture straddled midnight
        for (int second = first; second <= last && !matched; ++second) {
            const ClockFace face =
                ComputeClockFace(shot.Width(), shot.Height(), FaceTimeAt(second), config);
            auto mismatches = Mismatches(shot, beneath, face, c.keyedBackground);
            matched = mismatches.empty();
            if (best.empty() || mismatches.size() < best.size())
                best = std::move(mismatches);
        }
    }
    std::ostringstream report;
    for (std::size_t i = 0; i < best.size() && i < 12; ++i)
        report << "\n  " << best[i];
    EXPECT_TRUE(matched) << best.size()
                         << " pixels differ from the nearest second's face:" << report.str();

    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(clock.WaitForExit());
}

// Distinct colours for every element, on an opaque background, with the key set to a colour
// drawn nowhere; hands of different lengths, two of them segments away from the centre, on a face
// that is wider than high.
const FaceCase kDistinct{"DistinctColoursOpaqueBackground",
                         PlaceAndSize(360, 260, 341, 261),
                         {{L"CBACKGROUND", 0x402010},
                          {L"CTRANSPARENT", 0xFFFFFF},
                          {L"CSCALE", 0x00C0C0},
                          {L"WSCALE", 5},
                          {L"PSSCALE", 75},
                          {L"PESCALE", 95},
                          {L"CHOUR", 0x00FF00},
                          {L"WHOUR", 9},
                          {L"PSHOUR", 0},
                          {L"PEHOUR", 50},
                          {L"CMINUTE", 0xFF00FF},
                          {L"WMINUTE", 7},
                          {L"PSMINUTE", 15},
                          {L"PEMINUTE", 85},
                          {L"CSECOND", 0xFFFF00},
                          {L"WSECOND", 5},
                          {L"PSSECOND", 40},
                          {L"PESECOND", 95},
                          {L"CEDGE", 0x0080FF},
                          {L"WEDGE", 14}},
                         false};

// The shipped colours: background and key both black, so the face's background is see-through.
const FaceCase kDefaults{"DefaultsKeyOutTheBackground", PlaceAndSize(420, 300, 413, 413), {}, true};

INSTANTIATE_TEST_SUITE_P(Settings, FaceOnScreen, testing::Values(kDistinct, kDefaults),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Frames grabbed one after the other for 20 s: each must be the whole face of one second. A face
// painted piece by piece on the window shows, for some milliseconds at a tick, a new background
// with the hands still missing, which no second's face has. The face is opaque: with a colour key,
// Wine reshapes the X window after it has put the new picture, and about one grab in 250 falls in
// between and sees the new second hand as the desktop beneath, however the picture was drawn.
TEST(FaceFrames, NoGrabbedFrameMixesTwoFaces) {
    constexpr ULONGLONG kGrabForMs = 20000;
    const FaceCase& c = kDistinct;
    const CProgramCopy program(UniqueAppName(L"frames"));
    const CConfigKey key(program.AppName());
    const RegNumbers stored = StoredSettings(c);
    key.WriteNumbers(stored);
    const CClockConfig config = LoadedConfig(stored);
    const CScreenShot beneath(c.place);
    CClockProcess clock(program);
    const HWND hWnd = clock.WaitForClockWindow();
    ASSERT_NE(hWnd, nullptr) << "no clock window";
    ASSERT_EQ(WaitForRect(hWnd, c.place), c.place);
    Sleep(1500); // past the first paints while the window manager maps the window

    std::map<int, ClockFace> faces; // by second of the day
    const auto faceAt = [&](int second) -> const ClockFace& {
        auto found = faces.find(second);
        if (found == faces.end())
            found = faces
                        .emplace(second, ComputeClockFace(beneath.Width(), beneath.Height(),
                                                          FaceTimeAt(second), config))
                        .first;
        return found->second;
    };
    int frames = 0, mixed = 0;
    std::map<int, int> framesPerSecond;
    std::vector<std::string> firstMixed;
    for (const ULONGLONG start = GetTickCount64(); GetTickCount64() - start < kGrabForMs;) {
        SYSTEMTIME before{}, after{};
        GetLocalTime(&before);
        const CScreenShot shot(c.place);
        GetLocalTime(&after);
        ++frames;
        int last = SecondOfDay(after);
        if (last < SecondOfDay(before))
            last += 86400;
        bool whole = false;
        std::vector<std::string> nearest;
        for (int second = last; second >= SecondOfDay(before) - 2 && !whole; --second) {
            auto mismatches = Mismatches(shot, beneath, faceAt(second), c.keyedBackground);
            whole = mismatches.empty();
            if (whole)
                ++framesPerSecond[second];
            else if (nearest.empty() || mismatches.size() < nearest.size())
                nearest = std::move(mismatches);
        }
        if (!whole && mixed++ == 0)
            firstMixed = nearest;
    }
    std::printf("%d frames grabbed in %llu ms, %zu seconds' faces seen, %d frames of no one face\n",
                frames, kGrabForMs, framesPerSecond.size(), mixed);
    std::ostringstream report;
    for (std::size_t i = 0; i < firstMixed.size() && i < 12; ++i)
        report << "\n  " << firstMixed[i];
    EXPECT_EQ(mixed, 0) << "the first such frame, against the nearest second's face:"
                        << report.str();
    // The face went on ticking all along, and was grabbed many times in each second.
    EXPECT_GE(framesPerSecond.size(), kGrabForMs / 1000 - 1);
    EXPECT_GE(frames, 200);

    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    EXPECT_TRUE(clock.WaitForExit());
}

} // namespace
