// The face painted into real device contexts: pixels read back from a DIB section, the pen life
// cycle as a metafile records it, and paints with pens the system cannot make.
#include "windows/clock/ClockDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "tests/windows/clock/DibCanvas.h"

namespace {

// Colour references hold blue in the high byte, so 0xFF0000 is pure blue. DrawConfig writes only
// the background and the corner colour; the scale, hour, minute and second values here must equal
// the shipped ones, or the pixel checks fail.
constexpr ColorRef kBackground = 0x203040;
constexpr ColorRef kScale = 0xFF0000;
constexpr ColorRef kHour = 0x00FF80;
constexpr ColorRef kMinute = 0x0080FF;
constexpr ColorRef kSecond = 0x0000FF;
constexpr ColorRef kEdge = 0xFF00FF;
// Matches none of the configured colours, so a pixel in it shows that the context's original pen
// drew there.
constexpr ColorRef kOwnPen = 0x808080;

// The shipped face, with a corner colour of its own so every element can be told apart.
CClockConfig DrawConfig() {
    CClockConfig config = ShippedClockConfig();
    config.m_crBackground = kBackground;
    config.m_crEdge = kEdge;
    return config;
}

// At three o'clock the hour hand lies over a scale mark while the minute and second hands share
// the twelve o'clock direction, which brings out the painting order. At 10:10:30 the three hands
// point apart.
constexpr FaceTime kThree{3, 0, 0};
constexpr FaceTime kTenPastTen{10, 10, 30};

// Midpoints of single elements at 10:10:30 in the 413-pixel window, where nothing else passes.
constexpr POINT kMarkAtSix{205, 319};
constexpr POINT kHourMiddle{146, 164};
constexpr POINT kMinuteMiddle{294, 161};
// At 30 seconds the second hand points at six as well, but its sample sits farther out, at y 356,
// than the mark's at y 319.
constexpr POINT kSecondMiddle{205, 356};

struct Pixel {
    int x;
    int y;
    ColorRef color;
};

// Goes on after a mismatch, so one run lists each wrong pixel with its position.
void ExpectPixels(const CDibCanvas& canvas, const std::vector<Pixel>& pixels) {
    for (const Pixel& p : pixels) {
        EXPECT_EQ(canvas.At(p.x, p.y), p.color) << "at (" << p.x << ", " << p.y << ")";
    }
}

ColorRef At(const CDibCanvas& canvas, POINT point) {
    return canvas.At(point.x, point.y);
}

void Draw(CDibCanvas& canvas, FaceTime time, const CClockConfig& config) {
    DrawClockFace(canvas.Dc(), canvas.Client(), time, config);
}

TEST(ClockDraw, EachElementInItsColourLaterOnesOnTop) {
    const struct {
        FaceTime time;
        std::vector<Pixel> pixels;
    } cases[] = {
        {kTenPastTen,
         {
             {30, 30, kBackground},
             {206, 260, kBackground},
             {380, 380, kBackground},
             {404, 404, kBackground},
             {319, 206, kScale}, // 3 o'clock
             {kMarkAtSix.x, kMarkAtSix.y, kScale},
             {92, 205, kScale}, // 9 o'clock
             {206, 92, kScale}, // 12 o'clock
             {kHourMiddle.x, kHourMiddle.y, kHour},
             {kMinuteMiddle.x, kMinuteMiddle.y, kMinute},
             {kSecondMiddle.x, kSecondMiddle.y, kSecond},
             {206, 206, kMinute}, // the minute hand over the hour hand
             {405, 405, kEdge},
             {412, 412, kEdge},
         }},
        {kThree,
         {
             {320, 206, kHour},  // the hour hand over the 3 o'clock mark
             {205, 92, kMinute}, // the minute hand over the 12 o'clock mark
             {205, 55, kSecond}, // the second hand over the minute hand
             {205, 319, kScale},
             {340, 212, kHour}, // inside the pen's width
             {340, 215, kBackground},
             {356, 206, kHour},       // past the end: a round cap, not a flat one
             {356, 212, kBackground}, // the corner a square cap would fill
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time.hour << ":" << c.time.minute);
        CDibCanvas canvas(413, 413);
        // Reading a pixel goes through the bitmap's memory, so a canvas without one must stop the
        // test here.
        ASSERT_TRUE(canvas.IsReady());
        Draw(canvas, c.time, DrawConfig());
        ExpectPixels(canvas, c.pixels);

        // The listed points cannot show smoothing at the edges of lines. This pass reads the whole
        // canvas and accepts only the six configured colours, so a single mixed pixel fails it.
        const std::set<ColorRef> configured{kBackground, kScale, kHour, kMinute, kSecond, kEdge};
        const std::vector<ColorRef> pixels = canvas.Pixels();
        const auto stray = std::find_if(pixels.begin(), pixels.end(), [&](ColorRef color) {
            return configured.count(color) == 0;
        });
        // The streamed text is evaluated only when the check fails, so `stray` is not dereferenced
        // at the end position.
        EXPECT_EQ(stray, pixels.end()) << "a blended pixel " << std::hex << *stray;
    }
}

TEST(ClockDraw, CornerSquareCoversAHandThroughIt) {
    CClockConfig config = DrawConfig();
    // At 150 percent the hand runs past the window's edge, so it is sure to enter the corner. The
    // time 0:22:30 puts it at 22.5 * 6 = 135 degrees clockwise from twelve, straight towards the
    // lower right.
    config.m_nMinuteEnd = 150;
    CDibCanvas canvas(413, 413);
    Draw(canvas, {0, 22, 30}, config); // the minute hand at 45 degrees, into the corner
    ExpectPixels(canvas, {{404, 404, kMinute}, {400, 400, kMinute}});
    // The square is 8 pixels a side: 413 - 8 = 405 is its first row and column, and 412 its last.
    // The hand is still visible at (404, 404), just outside.
    for (int y = 405; y < 413; ++y) {
        for (int x = 405; x < 413; ++x) {
            EXPECT_EQ(canvas.At(x, y), kEdge) << "at (" << x << ", " << y << ")";
        }
    }
}

// The pen records of one paint into a metafile, in the order the system saw them.
std::vector<std::string> RecordPaint(const CClockConfig& config) {
    // Without a file name the metafile is kept in memory, so nothing is left on disk.
    const HDC metafileDc = ::CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    CDC dc(metafileDc);
    DrawClockFace(dc, {0, 0, 413, 413}, kThree, config);
    // Closing the context ends the recording and yields the handle that can be enumerated; it has
    // to come after the paint and before the enumeration.
    const HENHMETAFILE metafile = ::CloseEnhMetaFile(metafileDc);

    std::vector<std::string> records;
    // The system takes a plain function pointer, so the lambda captures nothing and receives the
    // result vector through the context parameter.
    const auto collect = [](HDC, HANDLETABLE*, const ENHMETARECORD* record, int,
                            LPARAM context) -> int {
        auto& out = *reinterpret_cast<std::vector<std::string>*>(context);
        char text[64];
        switch (record->iType) {
        case EMR_CREATEPEN: {
            const auto& pen = *reinterpret_cast<const EMRCREATEPEN*>(record);
            // The pen number is its index in the metafile's handle table, where entry 0 belongs to
            // the metafile itself, so the first pen made is 1.
            std::snprintf(text, sizeof text, "create %lu width %ld colour %06lx", pen.ihPen,
                          pen.lopn.lopnWidth.x, pen.lopn.lopnColor);
            out.push_back(text);
            break;
        }
        case EMR_SELECTOBJECT:
            // Printed in hexadecimal because a stock object is recorded with its high bit set; the
            // black pen appears as 80000007, while a made pen keeps its small index.
            std::snprintf(text, sizeof text, "select %lx",
                          reinterpret_cast<const EMRSELECTOBJECT*>(record)->ihObject);
            out.push_back(text);
            break;
        case EMR_DELETEOBJECT:
            std::snprintf(text, sizeof text, "delete %lu",
                          reinterpret_cast<const EMRDELETEOBJECT*>(record)->ihObject);
            out.push_back(text);
            break;
        case EMR_MOVETOEX:
            out.push_back("move");
            break;
        case EMR_LINETO:
            out.push_back("line");
            break;
        // The solid fills of the background and the corner square arrive as text output records,
        // hence the name given to them.
        case EMR_EXTTEXTOUTW:
            out.push_back("fill");
            break;
        }
        // A nonzero result continues the enumeration. Record types without a case above add
        // nothing to the list.
        return 1;
    };
    ::EnumEnhMetaFile(nullptr, metafile, collect, &records, nullptr);
    ::DeleteEnhMetaFile(metafile);
    return records;
}

// Appends one move and one line for each stroke: {"select 1"} with 2 lines becomes select 1, move,
// line, move, line.
std::vector<std::string> Strokes(std::vector<std::string> records, int lines) {
    for (int i = 0; i < lines; ++i) {
        records.push_back("move");
        records.push_back("line");
    }
    return records;
}

// Takes the first list by value, so joining leaves the caller's list as it was and calls can be
// nested.
std::vector<std::string> Then(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(ClockDraw, PensMadeSelectedAndDeletedOnlyAfterTheOwnPenIsBack) {
    CClockConfig config = DrawConfig();
    config.m_nHourWidth = 7;
    // A negative width must reach the system as 0, which the expected record for pen 3 shows.
    config.m_nMinuteWidth = -3;
    config.m_nSecondWidth = 1;
    const std::string ownPen = "select 80000007"; // the stock black pen a new context holds

    // The twelve scale marks share one pen, and each hand then makes and selects its own just
    // before its single stroke.
    const auto withSecond =
        Then(Then(Then(Strokes({"fill", "create 1 width 15 colour ff0000", "select 1"}, 12),
                       Strokes({"create 2 width 7 colour 00ff80", "select 2"}, 1)),
                  Strokes({"create 3 width 0 colour 0080ff", "select 3"}, 1)),
             Strokes({"create 4 width 1 colour 0000ff", "select 4"}, 1));
    // The corner fill follows the last stroke. The original pen has to be selected back before the
    // deletions, because a pen still selected into a context cannot be deleted properly. The pens
    // then go in reverse order of creation.
    EXPECT_EQ(RecordPaint(config),
              Then(withSecond, {"fill", ownPen, "delete 4", "delete 3", "delete 2", "delete 1"}));

    // With the second hand off, its pen must not be created at all, so the deletions start at pen
    // 3.
    config.m_bSecond = 0;
    const auto withoutSecond =
        Then(Strokes({"fill", "create 1 width 15 colour ff0000", "select 1"}, 12),
             Then(Strokes({"create 2 width 7 colour 00ff80", "select 2"}, 1),
                  Strokes({"create 3 width 0 colour 0080ff", "select 3"}, 1)));
    EXPECT_EQ(RecordPaint(config),
              Then(withoutSecond, {"fill", ownPen, "delete 3", "delete 2", "delete 1"}));
}

TEST(ClockDraw, ContextKeepsItsPenAndNoPenOutlivesThePaint) {
    CDibCanvas canvas(413, 413);
    CPen ownPen;
    ownPen.CreatePen(PS_SOLID, 3, kOwnPen);
    // Keeps the handle of the pen that was selected before, so that it can be put back at the end.
    // `ownPen` is destroyed before the canvas and must not be selected in it by then.
    const HGDIOBJ stock = canvas.Dc().SelectObject(&ownPen);

    // With a leak of even one pen a paint, the few spare handles would be gone long before the
    // last paint.
    constexpr int kSpare = 8;
    {
        // The inner block gives the handles back before the closing checks run.
        CGdiHandleFiller filler(kSpare);
        ASSERT_EQ(CGdiHandleFiller::FreeHandles(), kSpare);
        // The 200 paints far exceed the 8 spare handles: losing one pen a paint would use them up
        // after 8 paints. The changing hour and second vary the positions of the hands.
        for (int i = 0; i < 200; ++i) {
            Draw(canvas,
                 {static_cast<std::uint16_t>(i % 24), 10, static_cast<std::uint16_t>(i % 60)},
                 DrawConfig());
        }
        EXPECT_EQ(CGdiHandleFiller::FreeHandles(), kSpare);
    }
    // The context must hold the very pen selected before the paints, not merely one that looks
    // like it.
    EXPECT_EQ(::GetCurrentObject(canvas.Dc().m_hDC, OBJ_PEN), ownPen.GetSafeHandle());
    canvas.Dc().SelectObject(stock);
}

// With only `free` handles left, the pens after the first `free` cannot be made, and their
// elements are drawn with the pen selected before them. One-pixel pens only: the system's wide
// lines need handles of their own to draw.
struct ScarceCase {
    // The colours are those expected at the midpoints of the scale mark and the three hands at
    // 10:10:30.
    int free;
    ColorRef mark;
    ColorRef hour;
    ColorRef minute;
    ColorRef second;
};

// The test framework finds this by argument type and uses it in failure messages in place of a
// dump of the struct's bytes.
void PrintTo(const ScarceCase& c, std::ostream* out) {
    *out << c.free << " free";
}

class ClockDrawScarce : public testing::TestWithParam<ScarceCase> {};

TEST_P(ClockDrawScarce, ElementsWithoutPenUseThePreviousOne) {
    const ScarceCase& c = GetParam();
    CClockConfig config = DrawConfig();
    config.m_nScaleWidth = config.m_nHourWidth = config.m_nMinuteWidth = config.m_nSecondWidth = 1;
    CDibCanvas canvas(413, 413);
    // The canvas and this pen are made before the filler takes the handles, since with 0 free
    // neither could be made afterwards.
    CPen ownPen;
    ownPen.CreatePen(PS_SOLID, 1, kOwnPen);
    const HGDIOBJ stock = canvas.Dc().SelectObject(&ownPen);
    {
        CGdiHandleFiller filler(c.free);
        ASSERT_EQ(CGdiHandleFiller::FreeHandles(), c.free);
        Draw(canvas, kTenPastTen, config);
        // The count must be back where it was, so the pens that could be made were also deleted
        // when others failed.
        EXPECT_EQ(CGdiHandleFiller::FreeHandles(), c.free);
    }
    EXPECT_EQ(At(canvas, kMarkAtSix), c.mark);
    EXPECT_EQ(At(canvas, kHourMiddle), c.hour);
    EXPECT_EQ(At(canvas, kMinuteMiddle), c.minute);
    EXPECT_EQ(At(canvas, kSecondMiddle), c.second);
    // Filling the square needs no pen, so it shows in its own colour even with 0 handles free.
    EXPECT_EQ(canvas.At(412, 412), kEdge);
    EXPECT_EQ(::GetCurrentObject(canvas.Dc().m_hDC, OBJ_PEN), ownPen.GetSafeHandle());
    canvas.Dc().SelectObject(stock);
}

// With 2 free, the scale and hour pens are made and the minute and second pens fail, so both of
// those hands appear in the hour colour. With 0 free, everything is drawn in the context's own
// pen.
INSTANTIATE_TEST_SUITE_P(PenHandles, ClockDrawScarce,
                         testing::Values(ScarceCase{0, kOwnPen, kOwnPen, kOwnPen, kOwnPen},
                                         ScarceCase{1, kScale, kScale, kScale, kScale},
                                         ScarceCase{2, kScale, kHour, kHour, kHour},
                                         ScarceCase{3, kScale, kHour, kMinute, kMinute},
                                         ScarceCase{4, kScale, kHour, kMinute, kSecond}),
                         [](const testing::TestParamInfo<ScarceCase>& testInfo) {
                             // Test names may hold only letters, digits and underscores, so the
                             // case with 2 free is named "2HandlesFree".
                             return std::to_string(testInfo.param.free) + "HandlesFree";
                         });

// Values only an edited registry can hold, at 03:00:00 in the 413-pixel window.
struct EditedCase {
    const char* name;
    // A plain function pointer suffices, as the lambdas in the table capture nothing. Each edits a
    // fresh DrawConfig, so the cases do not affect one another.
    void (*edit)(CClockConfig&);
    std::vector<Pixel> pixels;
};

void PrintTo(const EditedCase& c, std::ostream* out) {
    *out << c.name;
}

class ClockDrawEdited : public testing::TestWithParam<EditedCase> {};

TEST_P(ClockDrawEdited, DrawnAsTheValuesSay) {
    CClockConfig config = DrawConfig();
    GetParam().edit(config);
    CDibCanvas canvas(413, 413);
    Draw(canvas, kThree, config);
    ExpectPixels(canvas, GetParam().pixels);
}

// At three o'clock the hour hand runs to the right along row 206. The one-pixel cases therefore
// check rows 205 and 207 for background, and the case of minus 50 percent looks for the hand at x
// 150, left of the centre. At 100000 percent, background at x 150 shows that the huge length has
// not turned the hand round.
INSTANTIATE_TEST_SUITE_P(
    Registry, ClockDrawEdited,
    testing::Values(
        EditedCase{"width 0 is one pixel",
                   [](CClockConfig& c) { c.m_nHourWidth = 0; },
                   {{280, 206, kHour}, {280, 207, kBackground}, {280, 205, kBackground}}},
        EditedCase{"negative width is one pixel",
                   [](CClockConfig& c) { c.m_nHourWidth = -5; },
                   {{280, 206, kHour}, {280, 207, kBackground}, {280, 205, kBackground}}},
        EditedCase{"width 10000 covers the window",
                   [](CClockConfig& c) { c.m_nHourWidth = 10000; },
                   {{0, 0, kHour},
                    {412, 0, kHour},
                    {0, 412, kHour},
                    {205, 100, kMinute},
                    {412, 412, kEdge}}},
        EditedCase{"minus 50 percent points the other way",
                   [](CClockConfig& c) { c.m_nHourEnd = -50; },
                   {{150, 206, kHour}, {280, 206, kBackground}}},
        EditedCase{"150 percent is clipped by the window",
                   [](CClockConfig& c) { c.m_nHourEnd = 150; },
                   {{412, 206, kHour}, {380, 206, kHour}}},
        EditedCase{"100000 percent is clipped by the window",
                   [](CClockConfig& c) { c.m_nHourEnd = 100000; },
                   {{412, 206, kHour}, {280, 206, kHour}, {150, 206, kBackground}}},
        EditedCase{"corner 0 draws no square",
                   [](CClockConfig& c) { c.m_nEdge = 0; },
                   {{412, 412, kBackground}}},
        EditedCase{"negative corner draws no square",
                   [](CClockConfig& c) { c.m_nEdge = -8; },
                   {{412, 412, kBackground}, {405, 405, kBackground}}},
        EditedCase{"corner larger than the window covers it",
                   [](CClockConfig& c) { c.m_nEdge = 500; },
                   {{0, 0, kEdge}, {206, 206, kEdge}, {320, 206, kEdge}, {412, 412, kEdge}}},
        EditedCase{"corner of the largest side covers it",
                   [](CClockConfig& c) { c.m_nEdge = INT_MAX; },
                   {{0, 0, kEdge}, {206, 206, kEdge}, {412, 412, kEdge}}}),
    [](const testing::TestParamInfo<EditedCase>& testInfo) {
        // "width 0 is one pixel" becomes "Width0IsOnePixel".
        std::string name;
        // Starts true so that the first letter is raised as well.
        bool wordStart = true;
        for (const char* c = testInfo.param.name; *c; ++c) {
            if (*c == ' ') {
                wordStart = true;
                continue;
            }
            // The cast to unsigned char is needed because toupper is undefined for negative values
            // other than EOF, which a plain char may hold. Digits pass through unchanged.
            name +=
                wordStart ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
            wordStart = false;
        }
        return name;
    });

TEST(ClockDraw, NegativeWidthPaintsExactlyAsWidthZero) {
    CClockConfig config = DrawConfig();
    config.m_nScaleWidth = config.m_nHourWidth = config.m_nMinuteWidth = config.m_nSecondWidth = 0;
    CDibCanvas zero(413, 413);
    Draw(zero, kTenPastTen, config);
    // INT_MIN has no positive counterpart in an int, so it would catch a paint that negates the
    // width to get rid of the sign.
    for (const int width : {-1, INT_MIN}) {
        config.m_nScaleWidth = config.m_nHourWidth = config.m_nMinuteWidth = config.m_nSecondWidth =
            width;
        CDibCanvas negative(413, 413);
        Draw(negative, kTenPastTen, config);
        // Compares all 413 * 413 = 170569 pixels, not just a few chosen points.
        EXPECT_TRUE(negative.Pixels() == zero.Pixels()) << "width " << width;
    }
}

// Colours are handed to the system unchanged, so the flag bits above the 24 colour bits mean to
// the pens what they mean to any fill.
TEST(ClockDraw, ColourFlagBitsReachTheSystemUnchanged) {
    CClockConfig config = DrawConfig();
    config.m_crBackground = 0x80203040;
    config.m_crScale = 0x12FF0000;
    config.m_crHour = 0x01000003; // an index into the system palette
    // The high byte 2 asks for the nearest palette match to the colour in the lower 24 bits.
    config.m_crMinute = 0x020080FF;
    config.m_crSecond = 0xFF0000FF;
    config.m_crEdge = 0x10FF0001;
    // Takes the expected colour from the system itself by filling a single pixel with the same
    // value and reading it back, so the test makes no assumption about what the flag bits do.
    const auto asFilled = [](ColorRef color) {
        CDibCanvas swatch(1, 1);
        swatch.Fill(color);
        return swatch.At(0, 0);
    };

    CDibCanvas canvas(413, 413);
    Draw(canvas, kTenPastTen, config);
    EXPECT_EQ(canvas.At(30, 30), asFilled(config.m_crBackground));
    EXPECT_EQ(At(canvas, kMarkAtSix), asFilled(config.m_crScale));
    EXPECT_EQ(At(canvas, kHourMiddle), asFilled(config.m_crHour));
    EXPECT_EQ(At(canvas, kMinuteMiddle), asFilled(config.m_crMinute));
    EXPECT_EQ(At(canvas, kSecondMiddle), asFilled(config.m_crSecond));
    EXPECT_EQ(canvas.At(412, 412), asFilled(config.m_crEdge));
    // The palette index is not read as the plain colour 0x000003.
    EXPECT_NE(asFilled(config.m_crHour), asFilled(config.m_crHour & 0xFFFFFF));
}

// The canvas is larger than the client area passed in, so paint that spills as far as its opposite
// corner is seen.
TEST(ClockDraw, TinyClientAreasPaintOnlyTheirOwnPixels) {
    constexpr ColorRef kOutside = 0x445566;
    for (const LONG size : {0L, 1L}) {
        SCOPED_TRACE(testing::Message() << "client " << size);
        CDibCanvas canvas(16, 16);
        canvas.Fill(kOutside);
        DrawClockFace(canvas.Dc(), {0, 0, size, size}, kTenPastTen, DrawConfig());
        EXPECT_EQ(canvas.At(15, 15), kOutside);
        // The 8-pixel corner square is larger than this area and is painted last, so the only
        // pixel carries its colour. For size 0 only the outside pixel is checked.
        if (size == 1) {
            EXPECT_EQ(canvas.At(0, 0), kEdge);
        }
    }
}

} // namespace
