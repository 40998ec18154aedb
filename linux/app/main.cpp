// horalet: the analog desktop clock.
#include "linux/app/ClockProgram.h"

int main(int argc, char** argv) {
    return RunClockProgram(argc, argv);
}
