// How a press on the clock and a resize of it are decided: the corner square that resizes, the
// square shape kept while Shift is held, and the position the system's size loop starts from.
#pragma once

#include <cstdint>

class CClockConfig;

enum class PressAction { None, Move, Resize };

// Whether a press at (x, y) in a client area of (right, bottom) lies on the corner square of side
// edge, the same square the face fills. An edge of 0 or below leaves no point of the client area
// on it.
bool IsInResizeCorner(int x, int y, int right, int bottom, int edge);

// A press on the corner square resizes and never moves; anywhere else it moves. Either is
// dropped when the configuration forbids it.
PressAction PressActionAt(int x, int y, int right, int bottom, const CClockConfig& config);

struct WindowRect {
    int left;
    int top;
    int right;
    int bottom;
    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// The shorter side wins; the left and top edges stay wherever the user drags.
WindowRect SquareResize(WindowRect proposed);

// The press position handed to the size loop: x in the low 16 bits, y in the high 16 bits.
std::uint32_t SizeCommandPosition(int x, int y);
