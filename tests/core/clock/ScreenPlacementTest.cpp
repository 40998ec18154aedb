// The start-up place rule: which saved places stay, and where a lost clock comes back.
#include "core/clock/ScreenPlacement.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>
#include <vector>

#include "tests/CaseName.h"

void PrintTo(const WindowPlace& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << ") " << p.width << "x" << p.height;
}

namespace {

// One 1024x768 monitor with a 32-pixel task bar along its bottom.
const std::vector<ScreenArea> kOneScreen{{{0, 0, 1024, 768}, {0, 0, 1024, 736}}};

// A second 800x600 monitor to the left of the primary one, its top 100 pixels lower, with a
// 20-pixel bar along its top.
const std::vector<ScreenArea> kTwoScreens{
    {{0, 0, 1024, 768}, {0, 0, 1024, 736}},
    {{-800, 100, 0, 700}, {-800, 120, 0, 700}},
};

struct PlaceCase {
    const char* what;
    WindowPlace saved;
    WindowPlace placed;
};

void PrintTo(const PlaceCase& c, std::ostream* out) {
    *out << c.what;
}

std::string CaseWords(const testing::TestParamInfo<PlaceCase>& info) {
    return WordsName(info.param.what);
}

class OneScreen : public testing::TestWithParam<PlaceCase> {};

TEST_P(OneScreen, PlacesTheSavedPlace) {
    EXPECT_EQ(PlaceOnScreen(GetParam().saved, kOneScreen), GetParam().placed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, OneScreen,
    testing::Values(
        PlaceCase{"on screen", {100, 50, 413, 413}, {100, 50, 413, 413}},
        // Any visible pixel keeps the place exactly as saved.
        PlaceCase{"partly off the left", {-412, 100, 413, 413}, {-412, 100, 413, 413}},
        PlaceCase{"partly off the top", {100, -412, 413, 413}, {100, -412, 413, 413}},
        PlaceCase{"partly off the right", {1023, 100, 413, 413}, {1023, 100, 413, 413}},
        PlaceCase{"partly off the bottom", {100, 735, 413, 413}, {100, 735, 413, 413}},
        // Touching an edge shows nothing: the shortest move brings it just inside.
        PlaceCase{"wholly off the left", {-413, 100, 413, 413}, {0, 100, 413, 413}},
        PlaceCase{"wholly off the top", {100, -413, 413, 413}, {100, 0, 413, 413}},
        PlaceCase{"wholly off the right", {1024, 100, 413, 413}, {611, 100, 413, 413}},
        PlaceCase{"on the task bar only", {100, 736, 413, 413}, {100, 323, 413, 413}},
        PlaceCase{"wholly below", {100, 768, 413, 413}, {100, 323, 413, 413}},
        PlaceCase{"off a corner", {-5000, -5000, 200, 100}, {0, 0, 200, 100}},
        PlaceCase{"far away", {5000, 5000, 413, 413}, {611, 323, 413, 413}},
        PlaceCase{
            "at the end of the int range", {INT_MAX, INT_MAX, 413, 413}, {611, 323, 413, 413}},
        PlaceCase{"at the start of the int range",
                  {INT_MIN, INT_MIN, INT_MAX, INT_MAX},
                  {0, 0, 1024, 736}},
        // A size of 0 or below takes the default, then the place rule applies to that size.
        PlaceCase{"no size", {100, 50, 0, 0}, {100, 50, 413, 413}},
        PlaceCase{"negative width", {100, 50, -20, 300}, {100, 50, 413, 300}},
        PlaceCase{"negative height", {100, 50, 300, INT_MIN}, {100, 50, 300, 413}},
        PlaceCase{"no size, brought back by the default", {-300, 50, 0, 0}, {-300, 50, 413, 413}},
        PlaceCase{"no size, far away", {5000, -5000, 0, -1}, {611, 0, 413, 413}},
        // Too large: kept while it shows, shrunk to the work area when it has to move.
        PlaceCase{
            "larger than the screen, showing", {-100, -100, 2000, 2000}, {-100, -100, 2000, 2000}},
        PlaceCase{"larger than the screen, lost", {3000, 0, 2000, 2000}, {0, 0, 1024, 736}},
        PlaceCase{"wider than the screen, lost", {0, 900, 2000, 100}, {0, 636, 1024, 100}}),
    CaseWords);

class TwoScreens : public testing::TestWithParam<PlaceCase> {};

TEST_P(TwoScreens, PlacesTheSavedPlace) {
    EXPECT_EQ(PlaceOnScreen(GetParam().saved, kTwoScreens), GetParam().placed);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TwoScreens,
    testing::Values(
        PlaceCase{"on the second screen", {-700, 200, 413, 413}, {-700, 200, 413, 413}},
        PlaceCase{"across both", {-200, 200, 413, 413}, {-200, 200, 413, 413}},
        // Left of the second screen: nearer to it than to the primary one.
        PlaceCase{"left of the second", {-2000, 200, 413, 413}, {-800, 200, 413, 413}},
        // Above the second screen but in its bar; the monitor it touches decides.
        PlaceCase{"on the second screen's bar only", {-700, 100, 300, 20}, {-700, 120, 300, 20}},
        // The second monitor reaches lower, so a clock below both is nearer to it.
        PlaceCase{"below the second", {-600, 900, 100, 100}, {-600, 600, 100, 100}},
        PlaceCase{"right of the primary", {3000, 200, 413, 413}, {611, 200, 413, 413}},
        PlaceCase{"larger than the second, lost to its left",
                  {-5000, 0, 1000, 1000},
                  {-800, 120, 800, 580}}),
    CaseWords);

TEST(NearestScreen, LargestOverlapWinsOverAnyGap) {
    // Mostly on the second monitor, a little on the primary one.
    EXPECT_EQ(NearestScreen({-400, 200, 413, 100}, kTwoScreens), 1u);
    EXPECT_EQ(NearestScreen({-13, 200, 413, 100}, kTwoScreens), 0u);
}

TEST(NearestScreen, ShortestGapWhenNothingOverlaps) {
    EXPECT_EQ(NearestScreen({-900, 0, 50, 50}, kTwoScreens), 1u);
    EXPECT_EQ(NearestScreen({1100, 800, 50, 50}, kTwoScreens), 0u);
}

TEST(NearestScreen, GapsAreMeasuredStraight) {
    // 150 right and 150 down of the first is nearer than 250 straight above the second, though
    // the steps along the axes add up to more.
    const std::vector<ScreenArea> screens{{{0, 0, 100, 100}, {0, 0, 100, 100}},
                                          {{0, 510, 300, 600}, {0, 510, 300, 600}}};
    EXPECT_EQ(NearestScreen({250, 250, 10, 10}, screens), 0u);
}

TEST(PlaceOnScreen, WithoutScreensOnlyTheSizeIsMended) {
    EXPECT_EQ(PlaceOnScreen({5000, 5000, 0, 0}, {}), (WindowPlace{5000, 5000, 413, 413}));
}

TEST(MoveIntoWorkArea, AnEmptyWorkAreaLeavesNoSize) {
    EXPECT_EQ(MoveIntoWorkArea({5000, 5000, 413, 413}, {10, 20, 10, 20}),
              (WindowPlace{10, 20, 0, 0}));
}

} // namespace
