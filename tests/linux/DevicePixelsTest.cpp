// Logical and device pixels: the place saved must be the place the window started from at every
// scale, and a repaint asked for in logical pixels must reach every device pixel that changed.
#include "linux/clock/DevicePixels.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "core/config/ClockConfig.h"

namespace {

constexpr double kScales[] = {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0};

// Qt rounds a scaled coordinate half up; the other common rounding is half away from zero.
int HalfUp(double v) {
    return static_cast<int>(std::floor(v + 0.5));
}
int HalfAway(double v) {
    return static_cast<int>(std::lround(v));
}

TEST(LogicalPlace, UndoesTheScalingOfEveryPlaceAndSize) {
    const QPoint origins[] = {{0, 0}, {1280, 0}, {-1920, -200}};
    for (const double scale : kScales)
        for (const QPoint origin : origins)
            for (int (*round)(double) : {HalfUp, HalfAway})
                for (int v = -300; v <= 3000; ++v) {
                    const QRect logical(origin.x() + v, origin.y() - v, std::abs(v) + 1, 413);
                    const QPoint offset = logical.topLeft() - origin;
                    const QRect device(origin.x() + round(offset.x() * scale),
                                       origin.y() + round(offset.y() * scale),
                                       round(logical.width() * scale),
                                       round(logical.height() * scale));
                    ASSERT_EQ(LogicalPlace(device, scale, origin), logical)
                        << "scale " << scale << ", value " << v;
                }
}

TEST(LogicalCover, HoldsEveryDevicePixelAsQtScalesItBack) {
    for (const double scale : kScales)
        for (int x = 0; x < 40; ++x)
            for (int w = 1; w < 12; ++w) {
                const QRect device(x, 2 * x + 1, w, w + 3);
                // Qt turns each logical rectangle into device pixels to nearest, not outward.
                QRegion repainted;
                for (const QRect& r : LogicalCover(device, scale))
                    repainted += QRect(HalfUp(r.x() * scale), HalfUp(r.y() * scale),
                                       HalfUp(r.width() * scale), HalfUp(r.height() * scale));
                ASSERT_TRUE((QRegion(device) - repainted).isEmpty())
                    << "scale " << scale << ", x " << x << ", width " << w;
            }
}

TEST(DeviceConfig, ScalesEveryPenAndTheCornerWithoutOverflow) {
    CClockConfig config;
    config.m_nScaleWidth = 15;
    config.m_nHourWidth = 1;
    config.m_nMinuteWidth = INT_MAX;
    config.m_nSecondWidth = INT_MIN;
    config.m_nEdge = 8;
    config.m_nWidth = 413; // sizes of the window stay logical
    const CClockConfig device = DeviceConfig(config, 1.5);
    EXPECT_EQ(device.m_nScaleWidth, 23);
    EXPECT_EQ(device.m_nHourWidth, 2);
    EXPECT_EQ(device.m_nMinuteWidth, INT_MAX);
    EXPECT_EQ(device.m_nSecondWidth, INT_MIN);
    EXPECT_EQ(device.m_nEdge, 12);
    EXPECT_EQ(device.m_nWidth, 413);
}

} // namespace
