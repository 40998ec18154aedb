// The clock window with its settings and synchronisation wired in: a start-up synchronisation
// against chrony through our fake time service on a private bus, its result line in the dialog
// that a right click opens, "適用" saving and repainting, one dialog at a time, and
// "horalet終了" ending without storing the dialog's edits.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "core/config/ClockConfig.h"
#include "linux/clock/ClockWindow.h"
#include "linux/clock/WallClock.h"
#include "linux/config/QtProfileStore.h"
#include "tests/linux/settings/ModalAnswerer.h"
#include "tests/linux/sync/PrivateBus.h"
#include "tests/sntp/FaultServerControl.h"

namespace {

class CPaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++m_nPaints;
        return false;
    }
    int m_nPaints = 0;
};

template <class T> T* Child(QWidget* dialog, const char* name) {
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

} // namespace

class ClockWindowSyncTest : public QObject {
    Q_OBJECT

    // A window over a settings file of its own, synchronising at start-up with chrony.
    struct Clock {
        QTemporaryDir folder;
        CClockConfig config = ShippedClockConfig();
        CQtProfileStore store{folder.filePath(QStringLiteral("horalet.conf"))};
        CWallClock wallClock;
        CClockWindow window{config, store, wallClock};

        Clock() {
            config.m_nX = 40;
            config.m_nY = 40;
            config.m_nWidth = config.m_nHeight = 201;
            config.m_bSyncEnable = true;
            config.m_bSyncAtStartup = true;
            config.m_strSyncServer = CHRONY_ADDRESS;
        }
        QString Stored(const char* name) {
            QSettings file(store.FilePath(), QSettings::IniFormat);
            return file.value(QStringLiteral("CONFIG/") + QLatin1String(name)).toString();
        }
        // A real right click on the face. With no tray here it shows the tray's menu, whose
        // first item opens the settings; the dialog's own loop runs until answer ends it.
        void RightClick() {
            QTest::mouseClick(&window, Qt::RightButton, {}, QPoint(100, 100));
            QWidget* const menu = QApplication::activePopupWidget();
            QVERIFY(menu);
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            // The chosen item is handled once the menu has closed.
            QCoreApplication::processEvents();
        }
    };

private slots:
    void initTestCase() { QVERIFY(m_bus.Start()); }
    void init() { QVERIFY(m_bus.StartService(QStringLiteral("ok"))); }
    void cleanup() { m_bus.StopService(); }

    void startup_sync_result_shown_and_apply_repaints() {
        Clock clock;
        clock.window.Start();
        QVERIFY(QTest::qWaitForWindowExposed(&clock.window));
        QTRY_VERIFY_WITH_TIMEOUT(clock.window.m_strSyncResult.endsWith(u" 成功"), 40000);
        // Through the time service, never directly, though this process may run as root.
        QTRY_COMPARE(m_bus.Calls().size(), 1);

        auto* syncTimer = clock.window.findChild<QTimer*>(QStringLiteral("syncTimer"));
        QVERIFY(syncTimer && syncTimer->isActive());
        QCOMPARE(syncTimer->interval(), 24 * 3'600'000);
        QTest::qWait(1500); // so that a timer left running shows less than a full period

        CPaintCounter paints;
        clock.window.installEventFilter(&paints);
        QString shownResult;
        int applied = -1;
        CModalAnswerer answerer([&](QWidget* dialog) {
            shownResult = Child<QLabel>(dialog, "IDC_SYNC_RESULT")->text();
            Child<QLineEdit>(dialog, "IDC_WIDTH_HOUR")->setText(QStringLiteral("23"));
            paints.m_nPaints = 0;
            Child<QPushButton>(dialog, "IDC_APPLY")->click();
            applied = paints.m_nPaints;
            QTest::qWait(50);
            applied = paints.m_nPaints;
            // Asking again, as the tray menu would, leaves this one dialog.
            clock.window.OpenSettings();
            QCOMPARE(clock.window.findChildren<CSettingsDlg*>().size(), 1);
            Child<QPushButton>(dialog, "IDC_ABORT")->click();
        });
        clock.RightClick();
        QCOMPARE(answerer.m_nSeen, 1);
        QCOMPARE(answerer.m_strClass, QStringLiteral("CSettingsDlg"));
        QCOMPARE(shownResult, clock.window.m_strSyncResult);
        QCOMPARE(clock.config.m_nHourWidth, 23);
        QCOMPARE(clock.Stored("WHOUR"), QStringLiteral("23"));
        QVERIFY2(applied > 0, "the face was not repainted after apply");
        // Re-armed with a full period by the apply.
        QVERIFY(syncTimer->remainingTime() > syncTimer->interval() - 1000);
    }

    void exit_button_ends_without_storing_the_edits() {
        Clock clock;
        clock.config.m_bSyncAtStartup = false;
        clock.window.Start();
        QVERIFY(QTest::qWaitForWindowExposed(&clock.window));
        int endRequests = 0;
        connect(&clock.window, &CClockWindow::EndRequested, [&] { ++endRequests; });
        const int width = clock.config.m_nHourWidth;
        CModalAnswerer answerer([&](QWidget* dialog) {
            QCOMPARE(Child<QLabel>(dialog, "IDC_SYNC_RESULT")->text(),
                     QStringLiteral("-同期していません-"));
            Child<QLineEdit>(dialog, "IDC_WIDTH_HOUR")->setText(QStringLiteral("77"));
            Child<QPushButton>(dialog, "IDC_EXIT")->click();
        });
        clock.RightClick();
        QCOMPARE(answerer.m_nSeen, 1);
        QCOMPARE(endRequests, 1);
        QCOMPARE(clock.config.m_nHourWidth, width);
        QVERIFY(m_bus.Calls().isEmpty());
    }

private:
    CPrivateBus m_bus;
};

QTEST_MAIN(ClockWindowSyncTest)
#include "ClockWindowSyncTest.moc"
