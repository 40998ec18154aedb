// Paints the clock face into a device context with solid fills and pen lines.
#pragma once

#include "core/clock/ClockFace.h"
#include "windows/framework/Gdi.h"

// Paints every pixel of the client rectangle (left and top 0) for the given time. The device
// context holds its own pen again afterwards, and every pen made here is deleted.
void DrawClockFace(CDC& dc, const RECT& client, FaceTime time, const CClockConfig& config);
