// Ends are all the same end: the event loop returns, and the clock's place and settings are
// saved once. A start that is refused saves nothing, so a running clock's settings stay.
#include "linux/app/ClockProgram.h"

#include <QApplication>
#include <QSessionManager>

#include <cstdio>

#include "core/config/ClockConfig.h"
#include "linux/app/CommandLine.h"
#include "linux/app/GraphicalSession.h"
#include "linux/app/ShowRequests.h"
#include "linux/app/SingleInstance.h"
#include "linux/app/TerminationSignals.h"
#include "linux/app/UserHome.h"
#include "linux/clock/AttentionFlash.h"
#include "linux/clock/ClockWindow.h"
#include "linux/clock/UnsavedSettings.h"
#include "linux/clock/WallClock.h"
#include "linux/config/QtProfileStore.h"

int RunClockProgram(int argc, char** argv) {
    if (const std::optional<int> answered = AnswerHelpOrVersion(argc, argv))
        return *answered;
    if (!HasGraphicalSession(ArgumentList(argc, argv))) {
        std::fputs("horalet needs a graphical session: neither DISPLAY nor WAYLAND_DISPLAY is "
                   "set\n",
                   stderr);
        return 1;
    }
    TakeHomeFromPasswordDatabase();

    const QString program = ProgramFileName();
    const QString instanceFolder = CSingleInstance::Folder();
    const QString showSocket = ShowRequestSocketPath(instanceFolder, program);
    CSingleInstance instance(instanceFolder, program);
    // Without a place for the lock the clock runs unguarded rather than not at all.
    const CSingleInstance::Result guard = instance.Acquire();
    if (guard == CSingleInstance::Result::HeldByAnother) {
        RequestShow(showSocket);
        return 0;
    }

    // Place, stacking and shape need X11; under Wayland that is XWayland, unless the user chose.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (const std::optional<int> refused = RefuseUnknownArguments(QApplication::arguments()))
        return *refused;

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
                     [&window, &store](QSessionManager&) {
                         if (!window.StorePlaceAndSave())
                             ReportSettingsNotSaved(store.FilePath());
                     });
    window.AllowDirectClockSetting();
    window.Start();

    CAttentionFlash flash(window);
    CShowRequestListener showRequests;
    QObject::connect(&showRequests, &CShowRequestListener::ShowRequested, &window, [&] {
        // Raised, not activated: keys typed elsewhere would reach the clock, where Enter ends it.
        window.raise();
        flash.Start();
    });
    if (guard == CSingleInstance::Result::Acquired)
        showRequests.Listen(showSocket);

    app.exec();
    if (!window.StorePlaceAndSave())
        ReportSettingsNotSaved(store.FilePath());
    return 0;
}
