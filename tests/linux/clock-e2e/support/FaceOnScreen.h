// Comparing what the screen shows of the running clock with the face the geometry gives for the
// seconds around the capture: the face shows the second of its last repaint, up to a second before
// the capture and later still on a busy machine.
#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/clock/ClockFace.h"
#include "tests/linux/clock-e2e/support/XDisplay.h"
#include "tests/support/FaceSamples.h"

// What one sample of a face should look like, said in words when it does not.
using SampleCheck = std::function<std::optional<std::string>(const FaceSample&)>;

// One pixel of a picture, in the clock's coordinates.
using PixelReader = std::function<ColorRef(int x, int y)>;

// The face as the screen should show it: every sample in its colour or, where the face has the
// key colour, what lies beneath. Given a shape, also that it holds every sample but the keyed ones.
SampleCheck KeyedFaceCheck(ColorRef key, PixelReader seen, PixelReader beneath,
                           const std::vector<XRect>* shape);

struct FaceMatch {
    bool matched;
    std::vector<std::string> mismatches; // of the nearest second when none matched
};

// Captures a few times until the face of some second around a capture passes every check;
// `capture` takes the picture and returns the check to make on it.
FaceMatch MatchSomeSecond(const XRect& place, const CClockConfig& config,
                          const std::function<SampleCheck()>& capture);

std::string Describe(const FaceMatch& match);
