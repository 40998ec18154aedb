// Opening the settings, from the right click on the clock and the tray menu alike.
#include "linux/clock/ClockWindow.h"

void CClockWindow::OpenSettings() {}
