// The tray icon's menu and what its items lead to, and the About box's texts and icon.
#include "HoraletVersion.h"
#include "linux/clock/AboutBox.h"
#include "linux/clock/ClockWindow.h"
#include "linux/clock/TrayIcon.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

#include "core/config/ClockConfig.h"
#include "linux/clock/WallClock.h"
#include "linux/config/QtProfileStore.h"

namespace {

TEST(TrayIcon, MenuAsOnWindowsThenTheAboutItem) {
    CTrayIcon tray;
    std::vector<QString> items;
    // Separators are kept as "-", so the grouping of the items is compared along with their texts
    // and order.
    for (const QAction* action : tray.Menu().actions())
        items.push_back(action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(items, (std::vector<QString>{QStringLiteral("環境設定"), QStringLiteral("キャンセル"),
                                           QStringLiteral("-"), QStringLiteral("終了"),
                                           QStringLiteral("-"),
                                           QStringLiteral("horalet のﾊﾞｰｼﾞｮﾝ情報(&A)...")}));
    EXPECT_EQ(tray.Icon().toolTip(), QStringLiteral("horalet"));
    EXPECT_FALSE(tray.Icon().icon().availableSizes().isEmpty()) << "the program icon did not load";
    // Compares addresses: the menu whose items were checked above is the very one the icon opens.
    EXPECT_EQ(tray.Icon().contextMenu(), &tray.Menu());
}

TEST(TrayIcon, ItemsActOnceTheMenuHasClosed) {
    CTrayIcon tray;
    QSignalSpy settings(&tray, &CTrayIcon::SettingsChosen);
    QSignalSpy exit(&tray, &CTrayIcon::ExitChosen);
    QSignalSpy about(&tray, &CTrayIcon::AboutChosen);
    // The list holds the separators and the cancel item too. They are triggered with the rest, so
    // the counts of exactly 1 below also show that neither raises one of the three signals.
    const auto actions = tray.Menu().actions();
    for (QAction* action : actions)
        action->trigger();
    // Posted, as the menu's own handling must end before a dialog runs.
    EXPECT_EQ(settings.count() + exit.count() + about.count(), 0);
    // Delivers what the triggers posted; until this runs, all three counts stay at 0.
    QCoreApplication::processEvents();
    EXPECT_EQ(settings.count(), 1);
    EXPECT_EQ(exit.count(), 1);
    EXPECT_EQ(about.count(), 1);
}

TEST(TrayIcon, ExitFromTheMenuEndsTheClock) {
    QTemporaryDir folder;
    CClockConfig config = ShippedClockConfig();
    // The settings file lies in a temporary folder, which is declared first and so removed last,
    // after the window and the store are gone.
    CQtProfileStore store(folder.filePath(QStringLiteral("horalet.conf")));
    CWallClock clock;
    CClockWindow window(config, store, clock);
    QSignalSpy end(&window, &CClockWindow::EndRequested);
    CTrayIcon* tray = window.findChild<CTrayIcon*>();
    ASSERT_NE(tray, nullptr);
    // The index counts separators: settings 0, cancel 1, separator 2, exit 3. A new item above
    // exit shifts it.
    tray->Menu().actions().at(3)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(end.count(), 1);
}

TEST(AboutBox, TheWindowsBoxsTextsAndIcon) {
    CAboutBox box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("horaletのﾊﾞｰｼﾞｮﾝ情報"));
    std::vector<QString> texts;
    bool hasIcon = false;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (!label->text().isEmpty())
            texts.push_back(label->text());
        hasIcon = hasIcon || !label->pixmap().isNull();
    }
    EXPECT_EQ(texts, (std::vector<QString>{QStringLiteral("horalet Version " HORALET_VERSION_TEXT),
                                           QStringLiteral("Copyright (C) KESTRELWARE")}));
    EXPECT_TRUE(hasIcon);

    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    // The key goes to the box itself, not to the button, so it is the dialog's own handling of
    // Return that has to find the default button.
    QTest::keyClick(&box, Qt::Key_Return); // OK is the default button
    EXPECT_FALSE(box.isVisible());
    EXPECT_EQ(box.result(), QDialog::Accepted);
}

} // namespace
