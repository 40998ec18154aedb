// Rounding as Qt's high-DPI scaling rounds, and its inverse.
#include "linux/clock/DevicePixels.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/config/ClockConfig.h"

namespace {

// A hand-edited width may be anything an int holds; scaled, it stays one.
int Scaled(int value, double scale) {
    // Clamped while still a double, since converting one beyond int's range is undefined. Halves
    // round away from zero: 3 at scale 1.5 is 4.5 and becomes 5.
    return static_cast<int>(std::clamp(std::round(value * scale), static_cast<double>(INT_MIN),
                                       static_cast<double>(INT_MAX)));
}

int Unscaled(int value, double scale) {
    // Undoes Scaled for scales of 1 and up, where its rounding shifts the quotient by less than
    // half: 5 / 1.5 is 3.33, back to 3.
    return static_cast<int>(std::lround(value / scale));
}

QRect Cover(const QRect& r, double factor) {
    const int left = static_cast<int>(std::floor(r.x() * factor));
    const int top = static_cast<int>(std::floor(r.y() * factor));
    const int right = static_cast<int>(std::ceil((r.x() + r.width()) * factor));
    const int bottom = static_cast<int>(std::ceil((r.y() + r.height()) * factor));
    return QRect(left, top, right - left, bottom - top);
}

QRegion CoverAll(const QRegion& region, double factor) {
    if (factor == 1.0)
        return region;
    QRegion cover;
    for (const QRect& r : region)
        cover += Cover(r, factor);
    return cover;
}

} // namespace

QSize DeviceSize(const QSize& logical, double scale) {
    return {Scaled(logical.width(), scale), Scaled(logical.height(), scale)};
}

CClockConfig DeviceConfig(const CClockConfig& config, double scale) {
    if (scale == 1.0)
        return config;
    CClockConfig device = config;
    // The pointers lead into the copy, so the caller's configuration keeps its logical sizes.
    for (int* size : {&device.m_nScaleWidth, &device.m_nHourWidth, &device.m_nMinuteWidth,
                      &device.m_nSecondWidth, &device.m_nEdge})
        *size = Scaled(*size, scale);
    return device;
}

QRect LogicalPlace(const QRect& device, double scale, const QPoint& screenOrigin) {
    // Only the distance from the origin scales: with origin 1920 and scale 1.5, device x 2070 is
    // 150 in, so logical 2020.
    const QPoint offset = device.topLeft() - screenOrigin;
    return QRect(screenOrigin + QPoint(Unscaled(offset.x(), scale), Unscaled(offset.y(), scale)),
                 QSize(Unscaled(device.width(), scale), Unscaled(device.height(), scale)));
}

QRegion LogicalCover(const QRegion& device, double scale) {
    return CoverAll(device, 1.0 / scale);
}

QRegion DeviceCover(const QRegion& logical, double scale) {
    return CoverAll(logical, scale);
}
