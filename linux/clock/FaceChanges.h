// What differs between the face on screen and the next one: whether anything does, and the
// pixels that can have changed, so only those are painted and shaped again.
#pragma once

#include <QRegion>

#include "core/clock/ClockFace.h"

bool SameFace(const ClockFace& a, const ClockFace& b);

// Every pixel either face's changed lines or corner can touch; the whole face when the size or
// background differ.
QRegion ChangedRegion(const ClockFace& shown, const ClockFace& next);

// The pixels of `within` that one line can touch, as a chain of small boxes along it rather than
// one box around a diagonal hand. Only the part of the line near `within` costs anything, however
// far the line reaches.
QRegion LineRegion(const FaceLine& line, const QRect& within);
