// The face geometry, in the exact double arithmetic and truncation the clock has always been drawn
// with: the same settings put every mark and hand on the same pixels on every machine.
#include "core/clock/ClockFace.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// Both slightly above pi/6 and 2 pi, and they belong together: the twelfth addition of the step
// lands exactly on the bound, so there are twelve marks. The exact pi/6 would add a thirteenth.
constexpr double kMarkStep = 0.5235987756666667;
constexpr double kMarkBound = 6.283185308;
// Slightly above pi/180, so a hand at 12 o'clock leans one pixel left of the centre column.
constexpr double kDegree = 0.017453292522222223;
constexpr double kPercent = 0.01;

// Toward zero, never to the nearest pixel. Percentages from an edited registry can reach past the
// int range; those points stop at its ends rather than leave the conversion undefined.
int Truncate(double value) {
    if (value >= 2147483648.0) {
        return INT_MAX;
    }
    if (value <= -2147483649.0) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

struct Centre {
    double x;
    double y;
};

// (scaledX, scaledY) are the centre's coordinates times the point's fraction of the radius.
FacePoint PointOnRay(double scaledX, double scaledY, double c, double s, Centre centre) {
    return {Truncate(scaledX * c + centre.x), Truncate(scaledY * s + centre.y)};
}

int DrawnSize(int size) {
    return std::max(size, 0);
}

FaceLine HandLine(FaceElement element, int penWidth, ColorRef color, int startPercent,
                  int endPercent, double angle, Centre centre) {
    const double s = std::sin(angle);
    const double c = std::cos(angle);
    const auto at = [&](int percent) {
        const double f = percent * kPercent;
        return PointOnRay(centre.x * f, centre.y * f, c, s, centre);
    };
    return {element, DrawnSize(penWidth), color, at(startPercent), at(endPercent)};
}

} // namespace

ClockFace ComputeClockFace(int right, int bottom, FaceTime time, const CClockConfig& config) {
    ClockFace face{};
    face.right = right;
    face.bottom = bottom;
    face.background = config.m_crBackground;
    const Centre centre{static_cast<double>(right / 2), static_cast<double>(bottom / 2)};

    const double fs = config.m_nScaleStart * kPercent;
    const double fe = config.m_nScaleEnd * kPercent;
    const double startX = centre.x * fs;
    const double startY = centre.y * fs;
    const double endX = centre.x * fe;
    const double endY = centre.y * fe;
    const int scaleWidth = DrawnSize(config.m_nScaleWidth);
    double angle = 0.0;
    do {
        const double s = std::sin(angle);
        const double c = std::cos(angle);
        face.lines[face.lineCount++] = {FaceElement::Scale, scaleWidth, config.m_crScale,
                                        PointOnRay(startX, startY, c, s, centre),
                                        PointOnRay(endX, endY, c, s, centre)};
        angle += kMarkStep;
    } while (angle < kMarkBound);

    // The seconds do not move the hour hand; the minute hand advances a tenth of a degree a second.
    const double hourAngle =
        (static_cast<double>(time.hour % 12 * 30) + time.minute * 0.5 - 90.0) * kDegree;
    face.lines[face.lineCount++] =
        HandLine(FaceElement::Hour, config.m_nHourWidth, config.m_crHour, config.m_nHourStart,
                 config.m_nHourEnd, hourAngle, centre);

    const double minuteAngle = (time.second * 0.1 + time.minute * 6 - 90.0) * kDegree;
    face.lines[face.lineCount++] =
        HandLine(FaceElement::Minute, config.m_nMinuteWidth, config.m_crMinute,
                 config.m_nMinuteStart, config.m_nMinuteEnd, minuteAngle, centre);

    if (config.m_bSecond != 0) {
        const double secondAngle = ((time.second - 15) * 6) * kDegree;
        face.lines[face.lineCount++] =
            HandLine(FaceElement::Second, config.m_nSecondWidth, config.m_crSecond,
                     config.m_nSecondStart, config.m_nSecondEnd, secondAngle, centre);
    }

    const int side = DrawnSize(config.m_nEdge);
    face.corner = {right - side, bottom - side, side, config.m_crEdge};
    return face;
}
