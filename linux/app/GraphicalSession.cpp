// Only the desktop platforms need a display; one the user chose (offscreen, vnc) is theirs.
#include "linux/app/GraphicalSession.h"

#include <QtGlobal>

bool HasGraphicalSession(const QStringList& arguments) {
    if (!qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")) &&
        !platform.startsWith(QLatin1String("wayland")))
        return true;
    for (QString argument : arguments) {
        if (argument.startsWith(QLatin1String("--")))
            argument.remove(0, 1);
        if (argument == QLatin1String("-platform") || argument == QLatin1String("-display"))
            return true;
    }
    return false;
}
