// Looked up on every call, so nothing outlives the application object that owns the connection.
#include "linux/clock/XcbConnection.h"

#include <QGuiApplication>

xcb_connection_t* QtXcbConnection() {
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}
