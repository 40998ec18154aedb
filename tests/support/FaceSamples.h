// Where a picture of the face must show which colour: points along every line that nothing drawn
// later passes near, points inside the corner square, and background points clear of all of it.
// Only such points are certain whatever the platform's wide-line rasteriser does at the edges.
#pragma once

#include <vector>

#include "core/clock/ClockFace.h"

enum class FacePart { Background, Scale, Hour, Minute, Second, Corner };

struct FaceSample {
    int x; // client coordinates
    int y;
    FacePart part;
    ColorRef color;
};

std::vector<FaceSample> FaceSamples(const ClockFace& face);

const char* FacePartName(FacePart part);
