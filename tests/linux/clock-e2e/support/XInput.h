// The X display's own pointer and keyboard, driven with xdotool as a user's hand would drive them.
#pragma once

#include <string>
#include <vector>

// Runs a program to its end; true when it exited with 0.
bool RunProgram(const std::vector<std::string>& argv);

void Click(int x, int y, int button = 1);
// Press at `from`, move in small steps to `to` and release; with `shift` the key is held
// throughout.
void Drag(int fromX, int fromY, int toX, int toY, bool shift = false);
