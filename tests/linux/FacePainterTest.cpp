// The face painted into an image: along every line its colour, nowhere else but background and
// the corner square, nothing blended, and lines centred on the pixels the geometry names.
#include "linux/clock/FacePainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "core/clock/ClockFace.h"

namespace {

constexpr ColorRef kBackground = 0x203040;
constexpr ColorRef kEdge = 0xFF00FF;

CClockConfig DrawConfig() {
    CClockConfig config = ShippedClockConfig();
    config.m_crBackground = kBackground;
    config.m_crEdge = kEdge;
    return config;
}

QImage Paint(const ClockFace& face) {
    QImage image(face.right, face.bottom, QImage::Format_RGB32);
    image.fill(Qt::white); // not a face colour: a pixel the paint misses shows
    QPainter painter(&image);
    PaintClockFace(painter, face);
    return image;
}

ColorRef At(const QImage& image, int x, int y) {
    const QRgb p = image.pixel(x, y);
    return static_cast<ColorRef>(qRed(p) | (qGreen(p) << 8) | (qBlue(p) << 16));
}

double Distance(double x, double y, const FaceLine& line) {
    const double ax = line.from.x, ay = line.from.y;
    const double dx = line.to.x - ax, dy = line.to.y - ay;
    const double length2 = dx * dx + dy * dy;
    const double t =
        length2 == 0 ? 0 : std::clamp(((x - ax) * dx + (y - ay) * dy) / length2, 0.0, 1.0);
    return std::hypot(x - (ax + t * dx), y - (ay + t * dy));
}

bool InCorner(int x, int y, const FaceSquare& c) {
    return c.side > 0 && x >= c.left && y >= c.top;
}

// Rasterisers may differ by a pixel at a pen's edge; inside and outside that band they may not.
constexpr double kEdgeBand = 1.0;

std::string Where(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

// Every pixel well inside a line that nothing later covers has its colour; every pixel well away
// from all lines and outside the corner square is background; the square is its colour.
void ExpectFaceMatchesGeometry(const QImage& image, const ClockFace& face) {
    const auto lines = face.Lines();
    int wrong = 0;
    for (int y = 0; y < face.bottom && wrong < 10; ++y) {
        for (int x = 0; x < face.right && wrong < 10; ++x) {
            const ColorRef actual = At(image, x, y);
            if (InCorner(x, y, face.corner)) {
                wrong += actual != face.corner.color;
                EXPECT_EQ(actual, face.corner.color) << "corner at " << Where(x, y);
                continue;
            }
            // The topmost line that surely covers the pixel, and whether any line may touch it.
            const FaceLine* top = nullptr;
            bool maybeTouched = false;
            for (const FaceLine& line : lines) {
                const double half = std::max(line.penWidth, 1) / 2.0;
                const double d = Distance(x, y, line);
                if (d <= half + kEdgeBand)
                    maybeTouched = true;
                if (d <= half - kEdgeBand)
                    top = &line;
                else if (top && d <= half + kEdgeBand)
                    top = nullptr; // a later line's uncertain edge over it
            }
            if (top) {
                wrong += actual != top->color;
                EXPECT_EQ(actual, top->color)
                    << "line " << static_cast<int>(top->element) << " at " << Where(x, y);
            } else if (!maybeTouched) {
                wrong += actual != face.background;
                EXPECT_EQ(actual, face.background) << "background at " << Where(x, y);
            }
        }
    }
}

void ExpectOnlyFaceColours(const QImage& image, const ClockFace& face) {
    std::set<ColorRef> colours{face.background, face.corner.color};
    for (const FaceLine& line : face.Lines())
        colours.insert(line.color);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ASSERT_TRUE(colours.count(At(image, x, y))) << "blended pixel at " << Where(x, y);
}

TEST(FacePainter, EveryLineAndFillWhereTheGeometryPutsIt) {
    CClockConfig thin = DrawConfig();
    thin.m_nHourWidth = 0; // one pixel, as width 0 draws
    thin.m_nMinuteWidth = 1;
    thin.m_nScaleWidth = 4; // even: no middle pixel
    CClockConfig noSecond = DrawConfig();
    noSecond.m_bSecond = 0;
    CClockConfig noCorner = DrawConfig();
    noCorner.m_nEdge = 0;
    const struct {
        const char* name;
        int width, height;
        FaceTime time;
        CClockConfig config;
    } cases[] = {
        {"10:10:30", 413, 413, {10, 10, 30}, DrawConfig()},
        {"03:00:00", 413, 413, {3, 0, 0}, DrawConfig()},
        {"ellipse", 300, 200, {3, 0, 0}, DrawConfig()},
        {"thin pens", 413, 413, {7, 41, 13}, thin},
        {"no second hand", 413, 413, {10, 10, 30}, noSecond},
        {"no corner", 120, 121, {23, 59, 59}, noCorner},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ClockFace face = ComputeClockFace(c.width, c.height, c.time, c.config);
        const QImage image = Paint(face);
        ExpectFaceMatchesGeometry(image, face);
        ExpectOnlyFaceColours(image, face);
    }
}

TEST(FacePainter, LinesCentredOnTheirPixelsWithRoundCaps) {
    // At 03:00 the hour hand runs along row 206 from column 206 to 350 with a 15-pixel pen:
    // exactly rows 199 to 213, seven on either side, and a round end to column 357.
    const ClockFace face = ComputeClockFace(413, 413, {3, 0, 0}, DrawConfig());
    const QImage image = Paint(face);
    const ColorRef hour = ShippedClockConfig().m_crHour;
    const struct {
        int x, y;
        ColorRef colour;
    } pixels[] = {
        {340, 199, hour}, {340, 213, hour},        {340, 198, kBackground}, {340, 214, kBackground},
        {357, 206, hour}, {358, 206, kBackground}, {356, 212, kBackground}, // round, not square
    };
    for (const auto& p : pixels)
        EXPECT_EQ(At(image, p.x, p.y), p.colour) << Where(p.x, p.y);
}

TEST(FacePainter, ColourBitsAboveTheColourAreNotDrawn) {
    CClockConfig config = DrawConfig();
    config.m_crBackground = 0xFF123456u;
    const QImage image = Paint(ComputeClockFace(50, 50, {0, 0, 0}, config));
    EXPECT_EQ(At(image, 2, 2), 0x123456u);
}

} // namespace
