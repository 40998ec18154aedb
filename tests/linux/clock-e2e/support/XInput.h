// The X display's own pointer and keyboard, driven with xdotool as a user's hand would drive them.
#pragma once

#include <string>
#include <vector>

// Runs a program to its end; true when it exited with 0.
bool RunProgram(const std::vector<std::string>& argv);

void Click(int x, int y, int button = 1);
// Holds a key (an xdotool key name) down until the object goes.
class CKeyHeld {
public:
    explicit CKeyHeld(std::string key);
    ~CKeyHeld();
    CKeyHeld(const CKeyHeld&) = delete;
    CKeyHeld& operator=(const CKeyHeld&) = delete;

private:
    std::string m_key;
};
// Presses a pointer button at a point of the screen and holds it until the object goes.
class CButtonHeld {
public:
    CButtonHeld(int x, int y, int button = 1);
    ~CButtonHeld();
    CButtonHeld(const CButtonHeld&) = delete;
    CButtonHeld& operator=(const CButtonHeld&) = delete;

private:
    int m_nButton;
};

// Press at `from`, move in small steps to `to` and release; with `shift` the key is held
// throughout.
void Drag(int fromX, int fromY, int toX, int toY, bool shift = false);
