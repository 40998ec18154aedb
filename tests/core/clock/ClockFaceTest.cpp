// The face geometry against hand-checked pixel positions, including the one-pixel lean of the
// degree factor and truncation toward zero.
#include "core/clock/ClockFace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iomanip>
#include <ostream>
#include <string>
#include <vector>

#include "tests/CaseName.h"

// Checks the lines, colours and corner square that ComputeClockFace works out from a client size,
// a time and a configuration. The expected points follow one pattern: half the client size in
// whole pixels, plus a percentage of that half along the angle, cut toward zero. Tests start from
// the shipped configuration, some change a few fields, and whole segments are compared through
// Hand and ExpectSegment. GoogleTest finds the PrintTo functions by argument type, so each stands
// in the namespace of its type.
void PrintTo(const FacePoint& point, std::ostream* out) {
    *out << "(" << point.x << ", " << point.y << ")";
}

// The fill character stays on the stream, but a width holds for one insertion only, hence a setw
// before each number: 3, 0, 5 prints as 03:00:05.
void PrintTo(const FaceTime& time, std::ostream* out) {
    *out << std::setfill('0') << std::setw(2) << time.hour << ':' << std::setw(2) << time.minute
         << ':' << std::setw(2) << time.second;
}

namespace {

// Geometry only; pen widths and colours are checked apart. The order of the ends matters: from
// lies at the start percentage, to at the end percentage.
struct Segment {
    FacePoint from;
    FacePoint to;
};

// Both checks are EXPECTs, so a wrong start does not hide a wrong end.
void ExpectSegment(const FaceLine& line, const Segment& expected) {
    EXPECT_EQ(line.from, expected.from) << "start";
    EXPECT_EQ(line.to, expected.to) << "end";
}

// Gives the first line of that kind, or null when the face has none, as with the second hand
// switched off. For Scale it would stop at the first of the twelve marks, so it suits the hands,
// which occur once.
const FaceLine* Find(const ClockFace& face, FaceElement element) {
    const auto lines = face.Lines();
    const auto found = std::find_if(lines.begin(), lines.end(),
                                    [&](const FaceLine& line) { return line.element == element; });
    return found == lines.end() ? nullptr : &*found;
}

// Returns a copy, so it can be called on a temporary face. A missing hand fails the test but still
// yields an empty line: ASSERT cannot be used in a function that returns a value, and the null
// pointer must not be followed.
FaceLine Hand(const ClockFace& face, FaceElement element) {
    const FaceLine* line = Find(face, element);
    EXPECT_NE(line, nullptr);
    return line ? *line : FaceLine{};
}

// The hour hand lies along the x axis and the other two point straight up, which keeps the
// expected numbers easy to work out.
constexpr FaceTime kThree{3, 0, 0};

TEST(ClockFace, TwelveMarksClockwiseFromThreeOClock) {
    // 413 halves to 206 in whole pixels. The first mark runs from 50 to 60 percent: 206 + 103 =
    // 309, and 206 + 123.6 = 329.6, cut to 329.
    const ClockFace face = ComputeClockFace(413, 413, kThree, ShippedClockConfig());
    // Each step turns 30 degrees and y grows downward, so step 3 is at six o'clock and step 9 at
    // twelve. Step 3 has x 205 where step 9 has 206: a coordinate a hair under 206 loses a whole
    // pixel when it is cut.
    const Segment expected[ClockFace::kMarkCount] = {
        {{309, 206}, {329, 206}}, {{295, 257}, {313, 267}}, {{257, 295}, {267, 313}},
        {{205, 309}, {205, 329}}, {{154, 295}, {144, 313}}, {{116, 257}, {98, 267}},
        {{103, 205}, {82, 205}},  {{116, 154}, {98, 144}},  {{154, 116}, {144, 98}},
        {{206, 103}, {206, 82}},  {{257, 116}, {267, 98}},  {{295, 154}, {313, 144}},
    };
    // An ASSERT, because the loop below must not index a face with fewer lines.
    ASSERT_EQ(face.lineCount, ClockFace::kMarkCount + 3);
    for (std::size_t step = 0; step < ClockFace::kMarkCount; ++step) {
        SCOPED_TRACE(testing::Message() << "mark at step " << step);
        const FaceLine& mark = face.lines[step];
        EXPECT_EQ(mark.element, FaceElement::Scale);
        EXPECT_EQ(mark.penWidth, 15);
        EXPECT_EQ(mark.color, 0xFF0000u);
        ExpectSegment(mark, expected[step]);
    }
}

TEST(ClockFace, PaintsBackgroundMarksHandsInOrderAndCornerLast) {
    CClockConfig config = ShippedClockConfig();
    config.m_crBackground = 0x123456;
    // Three different widths, since the shipped ones are all 15 and would not show two hands
    // swapping their settings.
    config.m_nHourWidth = 7;
    config.m_nMinuteWidth = 5;
    config.m_nSecondWidth = 3;
    const ClockFace face = ComputeClockFace(413, 413, kThree, config);

    EXPECT_EQ(face.right, 413);
    EXPECT_EQ(face.bottom, 413);
    EXPECT_EQ(face.background, 0x123456u);
    ASSERT_EQ(face.lineCount, 15u);
    // The marks fill indexes 0 to 11, so the hands follow at 12, 13 and 14.
    const FaceLine& hour = face.lines[12];
    const FaceLine& minute = face.lines[13];
    const FaceLine& second = face.lines[14];
    EXPECT_EQ(hour.element, FaceElement::Hour);
    EXPECT_EQ(hour.penWidth, 7);
    EXPECT_EQ(hour.color, 0x00FF80u);
    EXPECT_EQ(minute.element, FaceElement::Minute);
    EXPECT_EQ(minute.penWidth, 5);
    EXPECT_EQ(minute.color, 0x0080FFu);
    EXPECT_EQ(second.element, FaceElement::Second);
    EXPECT_EQ(second.penWidth, 3);
    EXPECT_EQ(second.color, 0x0000FFu);
    // Columns and rows 405 to 412.
    EXPECT_EQ(face.corner.left, 405);
    EXPECT_EQ(face.corner.top, 405);
    EXPECT_EQ(face.corner.side, 8);
    EXPECT_EQ(face.corner.color, 0x0000FFu);
}

struct HandsCase {
    FaceTime time;
    Segment hour;
    Segment minute;
    Segment second;
};

void PrintTo(const HandsCase& c, std::ostream* out) {
    PrintTo(c.time, out);
}

// "At10_10_30" for 10:10:30.
std::string TimeName(const FaceTime& time) {
    // std::to_string does not pad, so a single digit gets its zero here: 0:00:00 gives At00_00_00.
    const auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    return "At" + two(time.hour) + "_" + two(time.minute) + "_" + two(time.second);
}

class ClockFaceHands : public testing::TestWithParam<HandsCase> {};

// At 10:10:30 the hour hand stands at 10 * 30 + 10 / 2 = 305 degrees from twelve. The seconds do
// not move it: a further quarter of a degree would end it in column 88, not 87. The minute hand
// does follow the seconds, 10 * 6 + 30 / 10 = 63 degrees, which takes its end to column 382; at 60
// degrees it would be 377.
TEST_P(ClockFaceHands, StandWhereTheTimePutsThem) {
    const HandsCase& c = GetParam();
    const ClockFace face = ComputeClockFace(413, 413, c.time, ShippedClockConfig());
    ExpectSegment(Hand(face, FaceElement::Hour), c.hour);
    ExpectSegment(Hand(face, FaceElement::Minute), c.minute);
    ExpectSegment(Hand(face, FaceElement::Second), c.second);
}

INSTANTIATE_TEST_SUITE_P(
    WorkedTimes, ClockFaceHands,
    testing::Values(
        HandsCase{
            {3, 0, 0}, {{206, 206}, {350, 206}}, {{206, 206}, {205, 8}}, {{205, 65}, {205, 45}}},
        HandsCase{{10, 10, 30},
                  {{206, 206}, {87, 123}},
                  {{206, 206}, {382, 116}},
                  {{205, 346}, {205, 366}}},
        HandsCase{
            {12, 0, 0}, {{206, 206}, {205, 61}}, {{206, 206}, {205, 8}}, {{205, 65}, {205, 45}}},
        HandsCase{
            {0, 0, 0}, {{206, 206}, {205, 61}}, {{206, 206}, {205, 8}}, {{205, 65}, {205, 45}}},
        // Halfway between the 3 and 4 o'clock marks.
        HandsCase{{3, 30, 0},
                  {{206, 206}, {345, 243}},
                  {{206, 206}, {205, 403}},
                  {{205, 65}, {205, 45}}}),
    [](const testing::TestParamInfo<HandsCase>& testInfo) {
        return TimeName(testInfo.param.time);
    });

// Each axis uses its own half, here 150 and 100. The hour hand at 70 percent reaches 150 + 105 =
// 255 across, and the minute hand at 96 percent rises to 100 - 96 = 4.
TEST(ClockFace, WindowThatIsNotSquareGivesAnEllipse) {
    const ClockFace face = ComputeClockFace(300, 200, kThree, ShippedClockConfig());
    ExpectSegment(face.lines[0], {{225, 100}, {240, 100}});
    // Step 9 is the mark at twelve. It keeps column 150, while the hands pointing the same way
    // below fall in column 149.
    ExpectSegment(face.lines[9], {{150, 50}, {150, 40}});
    ExpectSegment(Hand(face, FaceElement::Hour), {{150, 100}, {255, 100}});
    ExpectSegment(Hand(face, FaceElement::Minute), {{150, 100}, {149, 4}});
    ExpectSegment(Hand(face, FaceElement::Second), {{149, 32}, {149, 22}});
    EXPECT_EQ(face.corner.left, 292);
    EXPECT_EQ(face.corner.top, 192);
}

TEST(ClockFace, HandStraightUpLeansOneColumnLeftOfTruncatedCentre) {
    CClockConfig config = ShippedClockConfig();
    // With the shipped start of 0 the minute hand would begin exactly at the centre, in column
    // 206. Starting at 10 percent puts both its ends on the ray, so both lean.
    config.m_nMinuteStart = 10;
    // Both sizes halve to 206, so the same points are expected from an even and an odd client
    // size.
    for (const int size : {412, 413}) {
        SCOPED_TRACE(testing::Message() << "client " << size);
        const ClockFace face = ComputeClockFace(size, size, {0, 0, 0}, config);
        ExpectSegment(Hand(face, FaceElement::Hour), {{206, 206}, {205, 61}});
        const FaceLine minute = Hand(face, FaceElement::Minute);
        EXPECT_EQ(minute.from.x, 205);
        EXPECT_EQ(minute.to.x, 205);
    }
}

TEST(ClockFace, HoursTwelveApartDrawTheSameHourHand) {
    for (std::uint16_t hour = 0; hour < 12; ++hour) {
        SCOPED_TRACE(testing::Message() << "hour " << hour);
        const FaceTime morning{hour, 17, 42};
        // Adding 12 makes an int, and braces refuse to narrow it back without the cast.
        const FaceTime evening{static_cast<std::uint16_t>(hour + 12), 17, 42};
        // The face is a temporary that is gone after this statement; the reference keeps alive the
        // copy that Hand returned.
        const FaceLine& am =
            Hand(ComputeClockFace(413, 413, morning, ShippedClockConfig()), FaceElement::Hour);
        const FaceLine& pm =
            Hand(ComputeClockFace(413, 413, evening, ShippedClockConfig()), FaceElement::Hour);
        EXPECT_EQ(am.from, pm.from);
        EXPECT_EQ(am.to, pm.to);
    }
}

// The second hand is the last line, so dropping it moves no other index and the two faces can be
// compared line by line up to the shorter count.
TEST(ClockFace, SecondHandOffLeavesEverythingElseAsItWas) {
    CClockConfig config = ShippedClockConfig();
    const ClockFace with = ComputeClockFace(413, 413, {10, 10, 30}, config);
    config.m_bSecond = 0;
    const ClockFace without = ComputeClockFace(413, 413, {10, 10, 30}, config);

    ASSERT_EQ(without.lineCount, 14u);
    EXPECT_EQ(Find(without, FaceElement::Second), nullptr);
    for (std::size_t i = 0; i < without.lineCount; ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        EXPECT_EQ(without.lines[i].element, with.lines[i].element);
        EXPECT_EQ(without.lines[i].from, with.lines[i].from);
        EXPECT_EQ(without.lines[i].to, with.lines[i].to);
    }
}

// The flag is a BOOL: an edited registry may hold any non-zero value for "on".
TEST(ClockFace, AnyNonZeroSecondFlagDrawsTheSecondHand) {
    CClockConfig config = ShippedClockConfig();
    const ClockFace shipped = ComputeClockFace(413, 413, {10, 10, 30}, config);
    // 0x100 and INT_MIN have a low byte of zero, so a flag cut down to one byte would be taken for
    // off; -1 guards against a test for greater than zero.
    for (const int on : {2, -1, 0x100, INT_MIN}) {
        SCOPED_TRACE(testing::Message() << "flag " << on);
        config.m_bSecond = on;
        const ClockFace face = ComputeClockFace(413, 413, {10, 10, 30}, config);
        ASSERT_EQ(face.lineCount, 15u);
        ExpectSegment(Hand(face, FaceElement::Second), {Hand(shipped, FaceElement::Second).from,
                                                        Hand(shipped, FaceElement::Second).to});
    }
}

TEST(ClockFace, EqualStartAndEndDrawAPoint) {
    CClockConfig config = ShippedClockConfig();
    // 55 percent of 206 is 113.3, so the first mark becomes the single point 206 + 113 = 319, 206.
    config.m_nScaleStart = config.m_nScaleEnd = 55;
    config.m_nHourStart = config.m_nHourEnd = 40;
    const ClockFace face = ComputeClockFace(413, 413, {10, 10, 30}, config);
    for (const FaceLine& line : face.Lines()) {
        if (line.element == FaceElement::Scale || line.element == FaceElement::Hour) {
            EXPECT_EQ(line.from, line.to);
        }
    }
    ExpectSegment(face.lines[0], {{319, 206}, {319, 206}});
    // The minute hand kept its shipped percentages, so it must still have a length.
    EXPECT_NE(Hand(face, FaceElement::Minute).from, Hand(face, FaceElement::Minute).to);
}

// Percentages that only an edited registry can hold are used as they are; the window clips.
struct PercentCase {
    int endPercent;
    FaceTime time;
    FacePoint end;
};

void PrintTo(const PercentCase& c, std::ostream* out) {
    *out << c.endPercent << "% at ";
    PrintTo(c.time, out);
}

class ClockFaceOutsidePercent : public testing::TestWithParam<PercentCase> {};

// The start stays at 0 percent, so only the end moves. For 150 percent at nine o'clock it is 206 -
// 309 = -103. With INT_MAX percent the tiny error in the angle grows along the ray to more than a
// pixel, which is why the row there is 204 and not 205.
TEST_P(ClockFaceOutsidePercent, HourHandEndsWhereTheRayTakesIt) {
    CClockConfig config = ShippedClockConfig();
    config.m_nHourEnd = GetParam().endPercent;
    const ClockFace face = ComputeClockFace(413, 413, GetParam().time, config);
    const FaceLine hour = Hand(face, FaceElement::Hour);
    EXPECT_EQ(hour.from, (FacePoint{206, 206}));
    EXPECT_EQ(hour.to, GetParam().end);
}

INSTANTIATE_TEST_SUITE_P(EditedRegistry, ClockFaceOutsidePercent,
                         testing::Values(PercentCase{150, {9, 0, 0}, {-103, 205}},
                                         // -105.06 truncates toward zero, not down to -106.
                                         PercentCase{151, {9, 0, 0}, {-105, 205}},
                                         // A negative percentage points the hand the other way.
                                         PercentCase{-50, {3, 0, 0}, {103, 206}},
                                         PercentCase{100000, {3, 0, 0}, {206206, 206}},
                                         // Past the int range the point stops at its ends.
                                         PercentCase{INT_MAX, {3, 0, 0}, {INT_MAX, 206}},
                                         PercentCase{INT_MAX, {9, 0, 0}, {INT_MIN, 204}}),
                         [](const testing::TestParamInfo<PercentCase>& testInfo) {
                             // INT_MAX occurs at two times, so the name needs both parts to be
                             // unique; -50 at three o'clock gives PercentMinus50At03_00_00.
                             return "Percent" + SignedName(testInfo.param.endPercent) +
                                    TimeName(testInfo.param.time);
                         });

// A negative edge must become 0 before it is subtracted: 413 - 0 puts the empty square at 413,
// where 413 + 8 would place it outside the client area.
TEST(ClockFace, NegativeWidthsAndCornerDrawAsZero) {
    CClockConfig config = ShippedClockConfig();
    config.m_nScaleWidth = -1;
    config.m_nHourWidth = -15;
    config.m_nMinuteWidth = INT_MIN;
    config.m_nSecondWidth = 0;
    config.m_nEdge = -8;
    const ClockFace face = ComputeClockFace(413, 413, kThree, config);
    for (const FaceLine& line : face.Lines()) {
        EXPECT_EQ(line.penWidth, 0);
    }
    EXPECT_EQ(face.corner.side, 0);
    EXPECT_EQ(face.corner.left, 413);
    EXPECT_EQ(face.corner.top, 413);
}

TEST(ClockFace, CornerLargerThanTheWindowCoversItAll) {
    CClockConfig config = ShippedClockConfig();
    config.m_nEdge = INT_MAX;
    const ClockFace face = ComputeClockFace(300, 200, kThree, config);
    // The edge is not cut to the window. Both differences still fit an int, and left plus side
    // comes back to 300.
    EXPECT_EQ(face.corner.left, 300 - INT_MAX);
    EXPECT_EQ(face.corner.top, 200 - INT_MAX);
    EXPECT_EQ(face.corner.side, INT_MAX);
}

// 0 and 1 both halve to 0, so any percentage of the half is 0 and all fifteen lines shrink to the
// origin.
TEST(ClockFace, TinyWindowsPutEveryPointOnTheOrigin) {
    for (const int size : {0, 1}) {
        SCOPED_TRACE(testing::Message() << "client " << size);
        const ClockFace face = ComputeClockFace(size, size, {10, 10, 30}, ShippedClockConfig());
        ASSERT_EQ(face.lineCount, 15u);
        for (const FaceLine& line : face.Lines()) {
            EXPECT_EQ(line.from, (FacePoint{0, 0}));
            EXPECT_EQ(line.to, (FacePoint{0, 0}));
        }
        // The corner does not depend on the half size, so it starts left of the window: at -8 for
        // size 0 and at -7 for size 1.
        EXPECT_EQ(face.corner.left, size - 8);
    }
}

} // namespace
