// The program from start to end: one instance, the settings loaded, the clock run, and the
// settings saved at every end.
#pragma once

int RunClockProgram(int argc, char** argv);
