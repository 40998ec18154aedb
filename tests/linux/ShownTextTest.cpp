// Every text the Linux edition shows against the text table in the language of the locale the run
// was started under, whether each fits its widget, and Qt's own colour dialog in the same
// language.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTest>

#include <algorithm>
#include <vector>

#include "core/config/ClockConfig.h"
#include "core/text/UiText.h"
#include "linux/clock/AboutBox.h"
#include "linux/clock/TrayIcon.h"
#include "linux/settings/SettingsDlg.h"
#include "tests/linux/settings/ModalAnswerer.h"

namespace {

using enum TextId;

// German is a language horalet does not speak.
UiLanguage Expected() {
    return qgetenv("LC_ALL") == "ja_JP.UTF-8" ? UiLanguage::Japanese : UiLanguage::English;
}

QString Table(TextId id) {
    return QString::fromWCharArray(UiText(id, Expected()));
}

std::vector<QString> Sorted(std::vector<QString> texts) {
    std::sort(texts.begin(), texts.end());
    return texts;
}

std::vector<QString> TableTexts(std::initializer_list<TextId> ids) {
    std::vector<QString> texts;
    for (const TextId id : ids)
        texts.push_back(Table(id));
    return Sorted(texts);
}

// The texts of the labels, buttons and group boxes in a window, in any order.
std::vector<QString> ShownTexts(const QWidget& window) {
    std::vector<QString> texts;
    for (const QLabel* label : window.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts.push_back(label->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        texts.push_back(button->text());
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        texts.push_back(group->title());
    return Sorted(texts);
}

// Each line of a label within the label's contents; buttons and check boxes, indicator and
// frame included, no narrower than they need to be for their text.
void ExpectEveryTextFits(const QWidget& window) {
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        for (const QString& line : label->text().split(QLatin1Char('\n')))
            EXPECT_LE(label->fontMetrics().horizontalAdvance(line), label->contentsRect().width())
                << line.toStdString();
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        EXPECT_LE(group->fontMetrics().horizontalAdvance(group->title()), group->width())
            << group->title().toStdString();
}

TEST(ShownText, ChosenFromTheEnvironment) {
    ASSERT_FALSE(qEnvironmentVariableIsEmpty("LC_ALL")) << "run without a locale of its own";
    EXPECT_EQ(CurrentUiLanguage(), Expected());
}

TEST(ShownText, TrayMenu) {
    CTrayIcon tray;
    std::vector<QString> items;
    for (const QAction* action : tray.Menu().actions())
        if (!action->isSeparator())
            items.push_back(action->text());
    EXPECT_EQ(items, (std::vector<QString>{Table(TraySettings), Table(TrayCancel), Table(TrayExit),
                                           Table(AboutMenuItem)}));
}

TEST(ShownText, AboutBox) {
    CAboutBox box;
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_EQ(box.windowTitle(), Table(AboutCaption));
    EXPECT_EQ(ShownTexts(box), TableTexts({AboutVersion, Copyright, Ok}));
    ExpectEveryTextFits(box);
}

TEST(ShownText, SettingsDialogAndItsMessage) {
    CClockConfig config = ShippedClockConfig();
    config.m_bSyncEnable = true;
    CSettingsDlg dlg(config);
    dlg.m_strSyncResult = UiText(NotSynchronised, Expected());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    EXPECT_EQ(dlg.windowTitle(), Table(SettingsCaption) + QStringLiteral("2.0"));
    EXPECT_EQ(
        ShownTexts(dlg),
        TableTexts(
            {DisplayGroup,   ColourHeading, WidthHeading,        StartHeading,      EndHeading,
             ScaleRow,       HourRow,       MinuteRow,           SecondRow,         EdgeRow,
             KeyColourRow,   BackgroundRow, TransparencyHeading, StayOnTop,         LockPosition,
             DrawSecondHand, LockSize,      SyncGroup,           SyncEnable,        SyncServer,
             SyncTiming,     SyncAtStartup, SyncEveryHours,      SyncResultHeading, NotSynchronised,
             HomePage,       SetButton,     AbortButton,         ExitButton,        ApplyButton}));
    ExpectEveryTextFits(dlg);

    dlg.findChild<QLineEdit*>(QStringLiteral("IDC_SYNC_SERVER"))->clear();
    CModalAnswerer answerer;
    dlg.findChild<QPushButton*>(QStringLiteral("IDC_APPLY"))->click();
    EXPECT_EQ(answerer.m_nSeen, 1);
    EXPECT_EQ(answerer.m_strTitle, Table(InputErrorTitle));
    EXPECT_EQ(answerer.m_strText, Table(ServerMissing));
}

// Qt's own dialog takes its texts from Qt's catalogue of the same language.
TEST(ShownText, ColourDialogInTheSameLanguage) {
    QColorDialog dialog;
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const QString cancel =
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text();
    if (Expected() == UiLanguage::Japanese)
        EXPECT_EQ(cancel, QStringLiteral("キャンセル"));
    else
        EXPECT_EQ(cancel, QStringLiteral("Cancel"));
}

} // namespace
