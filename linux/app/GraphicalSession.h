// Whether there is a desktop to show the clock on, asked before Qt is, which would abort.
#pragma once

#include <QStringList>

// False when neither DISPLAY nor WAYLAND_DISPLAY is set and neither the environment nor
// `arguments` name another platform or display for Qt.
bool HasGraphicalSession(const QStringList& arguments);
