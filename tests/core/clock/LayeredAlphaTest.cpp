// The translucency rule, including values only an edited registry can hold.
#include <gtest/gtest.h>

#include <ostream>

#include "core/clock/LayeredAlpha.h"
#include "tests/CaseName.h"

namespace {

// Checks how AlphaForTransparency turns a transparency percentage into an alpha value and a flag
// for using it. A table holds chosen percentages and both ends of the int range; a loop then
// compares 1 to 100 with the integer formula.
struct AlphaCase {
    int percent;
    int alpha;
    bool useAlpha;
};

void PrintTo(const AlphaCase& c, std::ostream* out) {
    *out << c.percent << "%";
}

class LayeredAlphaTable : public testing::TestWithParam<AlphaCase> {};

TEST_P(LayeredAlphaTable, GivesTheAlphaAndFlags) {
    const AlphaCase c = GetParam();
    const LayeredAlpha result = AlphaForTransparency(c.percent);
    EXPECT_EQ(result.alpha, c.alpha);
    EXPECT_EQ(result.useAlpha, c.useAlpha);
}

INSTANTIATE_TEST_SUITE_P(
    Percentages, LayeredAlphaTable,
    testing::Values(AlphaCase{0, 0, false}, AlphaCase{1, 252, true}, AlphaCase{10, 229, true},
                    AlphaCase{25, 191, true}, AlphaCase{50, 127, true}, AlphaCase{75, 63, true},
                    AlphaCase{90, 25, true}, AlphaCase{99, 2, true}, AlphaCase{100, 0, true},
                    // Out of range: the nearest end of 0 to 100.
                    AlphaCase{-1, 0, false}, AlphaCase{-2147483647 - 1, 0, false},
                    AlphaCase{101, 0, true}, AlphaCase{2147483647, 0, true}),
    [](const testing::TestParamInfo<AlphaCase>& testInfo) {
        return "Percent" + SignedName(testInfo.param.percent);
    });

TEST(LayeredAlpha, MatchesTheIntegerFormulaOverTheWholeRange) {
    // Starts at 1 because 0 percent leaves the formula: it would give 255, while the table wants 0
    // with the flag off. Multiplying comes first: 99 percent gives 1 * 255 / 100 = 2, where
    // dividing first would give 0.
    for (int p = 1; p <= 100; ++p)
        EXPECT_EQ(AlphaForTransparency(p).alpha, (100 - p) * 255 / 100) << p;
}

} // namespace
