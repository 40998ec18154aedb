// Ends are all the same end: the event loop returns, and the clock's place and settings are
// saved once. A start that is refused saves nothing, so a running clock's settings stay.
#include "linux/app/ClockProgram.h"

#include <QApplication>
#include <QSessionManager>

#include "core/config/ClockConfig.h"
#include "linux/app/SingleInstance.h"
#include "linux/app/TerminationSignals.h"
#include "linux/clock/ClockWindow.h"
#include "linux/clock/WallClock.h"
#include "linux/config/QtProfileStore.h"

int RunClockProgram(int argc, char** argv) {
    const QString program = ProgramFileName();
    CSingleInstance instance(program);
    // Without a place for the lock the clock runs unguarded rather than not at all.
    if (instance.Acquire() == CSingleInstance::Result::HeldByAnother)
        return 0;

    // Place, stacking and shape need X11; under Wayland that is XWayland, unless the user chose.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    CTerminationSignals terminations;
    terminations.Install();
    QObject::connect(&terminations, &CTerminationSignals::Received, [] {
        // exit, not quit: it also ends a dialog's own loop that may be running.
        QCoreApplication::exit(0);
    });

    CQtProfileStore store(CQtProfileStore::DefaultFilePath(program));
    CClockConfig config;
    config.Load(store);

    CWallClock clock;
    CClockWindow window(config, store, clock);
    QObject::connect(&window, &CClockWindow::EndRequested, [] { QCoreApplication::exit(0); });
    // The session may end without ending us; the settings are saved as they stand.
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &window,
                     [&window](QSessionManager&) { window.StorePlaceAndSave(); });
    window.AllowDirectClockSetting();
    window.Start();

    app.exec();
    window.StorePlaceAndSave();
    return 0;
}
