// What KWin shows: in a Wayland session the X server holds no picture of the screen, the
// compositor does. Needs KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 in KWin's environment and a
// QCoreApplication in the test.
#pragma once

#include <QImage>

// The whole workspace as composited, or a null image when KWin does not answer.
QImage CaptureKWinWorkspace();

// Whether KWin still answers on the session bus.
bool KWinAnswers();
