// CStatic: a static control of a dialog template, attached by the dialog's data exchange.
#pragma once

#include "windows/framework/Wnd.h"

// The system's static control does all of the work; a class derived from this one takes over
// whatever messages its own map lists, its painting for instance.
class CStatic : public CWnd {};
