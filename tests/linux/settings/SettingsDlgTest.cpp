// The Linux settings dialog, headless: what it shows on opening, what it refuses and where the
// focus goes then, what each way out stores, the synchronisation controls, the swatches with the
// colour chooser answered from inside its loop, and that every text fits.
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include "HoraletVersion.h"
#include "core/config/ClockConfig.h"
#include "core/settings/IntegerInput.h"
#include "core/settings/SettingsForm.h"
#include "linux/settings/ColorSwatch.h"
#include "linux/settings/SettingsDlg.h"
#include "tests/linux/settings/ModalAnswerer.h"

namespace {

// The record the dialog edits, as the clock hands it over.
CClockConfig s_config;

using C = CClockConfig;

// The integer edits all start from different values, and so do the swatches, so a control tied to
// the wrong member shows up. Tests also call this for the untouched record to compare with.
CClockConfig SampleConfig() {
    CClockConfig c;
    c.m_bFront = 1;
    c.m_bSecond = 0;
    c.m_bNoMove = 5; // a flag edited by hand: shown checked, stored back as 1
    c.m_bNoSize = 1;
    c.m_nX = 31;
    c.m_nY = 32;
    c.m_nWidth = 233;
    c.m_nHeight = 234;
    c.m_crTransparent = 0x302010;
    c.m_crBackground = 0x605040;
    c.m_nTransparency = 40;
    c.m_nScaleWidth = 2;
    c.m_crScale = 0x0000C0;
    c.m_nScaleStart = 51;
    c.m_nScaleEnd = 61;
    c.m_nHourWidth = 12;
    c.m_crHour = 0xFF00C000; // high bits from an edited file
    c.m_nHourStart = 3;
    c.m_nHourEnd = 72;
    c.m_nMinuteWidth = 9;
    c.m_crMinute = 0xC00000;
    c.m_nMinuteStart = 4;
    c.m_nMinuteEnd = 94;
    c.m_nSecondWidth = 1;
    c.m_crSecond = 0x008080;
    c.m_nSecondStart = 66;
    c.m_nSecondEnd = 80;
    c.m_nEdge = 7;
    c.m_crEdge = 0x808000;
    c.m_bSyncEnable = true;
    c.m_strSyncServer = L"ntp.example.jp";
    c.m_bSyncAtStartup = true;
    c.m_nSyncHours = 24;
    return c;
}

// Each integer edit and the member it edits.
struct IntEdit {
    // The widget's object name, by which Opened::Get finds it.
    const char* name;
    int C::*field;
};
// The integer edit tests go through this table by index, so a new edit needs only a row here and a
// field in the form.
const IntEdit kIntEdits[] = {
    {"IDC_END_HOUR", &C::m_nHourEnd},         {"IDC_END_MINUTE", &C::m_nMinuteEnd},
    {"IDC_END_SCALE", &C::m_nScaleEnd},       {"IDC_END_SECOND", &C::m_nSecondEnd},
    {"IDC_START_HOUR", &C::m_nHourStart},     {"IDC_START_MINUTE", &C::m_nMinuteStart},
    {"IDC_START_SCALE", &C::m_nScaleStart},   {"IDC_START_SECOND", &C::m_nSecondStart},
    {"IDC_WIDTH_EDGE", &C::m_nEdge},          {"IDC_WIDTH_HOUR", &C::m_nHourWidth},
    {"IDC_WIDTH_MINUTE", &C::m_nMinuteWidth}, {"IDC_WIDTH_SCALE", &C::m_nScaleWidth},
    {"IDC_WIDTH_SECOND", &C::m_nSecondWidth}, {"IDC_TRANSPARENCY", &C::m_nTransparency},
    {"IDC_SYNC_HOURS", &C::m_nSyncHours},
};

// The form's field for that member: its limits are the form's business, tested with it.
const SettingsField& FieldOf(int C::*member) {
    // The members are pointers of several types in a variant. Only those to an int can match, so
    // get_if passes over the others.
    for (const SettingsField& field : SettingsFields()) {
        const auto* number = std::get_if<int C::*>(&field.member);
        if (number && *number == member)
            return field;
    }
    // Ends the whole run, which is why no return follows.
    qFatal("no field for the member");
}

struct Swatch {
    const char* name;
    ColorRef C::*field;
};
// Used both to check the colours shown on opening and to run the chooser test on each swatch.
const Swatch kSwatches[] = {
    {"IDC_COLOR_TRANSPARENT", &C::m_crTransparent},
    {"IDC_COLOR_BACKGROUND", &C::m_crBackground},
    {"IDC_COLOR_SCALE", &C::m_crScale},
    {"IDC_COLOR_HOUR", &C::m_crHour},
    {"IDC_COLOR_MINUTE", &C::m_crMinute},
    {"IDC_COLOR_SECOND", &C::m_crSecond},
    {"IDC_COLOR_EDGE", &C::m_crEdge},
};

// Each check box and how a click on it changes the stored configuration.
struct Check {
    const char* name;
    // Applied to the expected record, not to the dialog. An int flag goes to 0 from any set value
    // and to 1 from 0, just as the check box is stored.
    void (*toggle)(CClockConfig&);
};
const Check kChecks[] = {
    {"IDC_FRONT", [](CClockConfig& c) { c.m_bFront = c.m_bFront ? 0 : 1; }},
    {"IDC_DRAW_SECOND", [](CClockConfig& c) { c.m_bSecond = c.m_bSecond ? 0 : 1; }},
    {"IDC_NOMOVE", [](CClockConfig& c) { c.m_bNoMove = c.m_bNoMove ? 0 : 1; }},
    {"IDC_NOSIZE", [](CClockConfig& c) { c.m_bNoSize = c.m_bNoSize ? 0 : 1; }},
    {"IDC_SYNC_ENABLE", [](CClockConfig& c) { c.m_bSyncEnable = !c.m_bSyncEnable; }},
    {"IDC_SYNC_STARTUP", [](CClockConfig& c) { c.m_bSyncAtStartup = !c.m_bSyncAtStartup; }},
};

// The controls that follow IDC_SYNC_ENABLE. The box itself and the result line are left out
// because they stay enabled throughout.
const char* const kSyncControls[] = {"IDC_SYNC_SERVER",       "IDC_SYNC_STARTUP",
                                     "IDC_SYNC_HOURS",        "IDC_SYNC_SERVER_LABEL",
                                     "IDC_SYNC_TIMING_LABEL", "IDC_SYNC_HOURS_LABEL"};

bool SameConfig(const CClockConfig& a, const CClockConfig& b) {
    // Compares raw values in every field ConfigFields lists, so a flag of 5 differs from 1 and
    // high bits in a colour count. The first difference is named in a warning, since the QVERIFY
    // around the call only reports false.
    for (const ConfigField& field : ConfigFields()) {
        const bool same =
            std::visit([&](auto member) { return a.*member == b.*member; }, field.member);
        if (!same) {
            qWarning("differs: %ls", field.name);
            return false;
        }
    }
    return true;
}

QString Q(const std::wstring& text) {
    return QString::fromStdWString(text);
}

} // namespace

// Each private slot is a test; one with a _data partner runs once per row. All of them share
// s_config, so a test that needs other starting values changes it before it makes an Opened.
class SettingsDlgTest : public QObject {
    Q_OBJECT

    // A dialog owned by a clock stand-in, opened the way the clock opens it.
    struct Opened {
        // Declared before the dialog so that it is destroyed after it. The other way round the
        // owner would delete its child, which is a member and not on the heap.
        QWidget owner;
        CSettingsDlg dlg{s_config, &owner};
        int applied = 0;
        CClockConfig configWhenApplied;

        explicit Opened(const CString& result = L"-同期していません-",
                        QPoint ownerAt = QPoint(100, 100)) {
            owner.setGeometry(QRect(ownerAt, QSize(200, 200)));
            owner.show();
            // Takes a copy of the record while the signal is being sent, so a test can tell that
            // the values were stored before the signal and not after.
            QObject::connect(&dlg, &CSettingsDlg::applySettings, [this] {
                ++applied;
                configWhenApplied = s_config;
            });
            dlg.m_strSyncResult = result;
            dlg.show();
            // Keyboard focus needs an active window. A failure here only warns; the tests that
            // look at the focus are the ones to fail then.
            if (!QTest::qWaitForWindowActive(&dlg))
                qWarning("the dialog did not become active");
        }
        // Looks a widget up by type and object name. A wrong name ends the run with that name
        // instead of leaving a null pointer to crash on. Asking for QWidget finds a control of
        // whatever class.
        template <class T> T* Get(const char* name) {
            T* widget = dlg.findChild<T*>(QString::fromLatin1(name));
            if (!widget)
                qFatal("no widget %s", name);
            return widget;
        }
        QLineEdit* Edit(const char* name) { return Get<QLineEdit>(name); }
        QCheckBox* Check(const char* name) { return Get<QCheckBox>(name); }
        CColorSwatch* Swatch(const char* name) { return Get<CColorSwatch>(name); }
        // On the box itself: a check box laid out wider than its text takes no click beside it.
        void Toggle(const char* name) {
            QCheckBox* check = Check(name);
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(4, check->height() / 2));
        }
        void Click(const char* button) {
            QTest::mouseClick(Get<QPushButton>(button), Qt::LeftButton);
        }
    };

private slots:
    // Runs before every test and every data row, so what one stores does not reach the next.
    void init() { s_config = SampleConfig(); }

    void opening_shows_every_value() {
        s_config.m_nScaleWidth = 101; // out of range from an edited file: shown as it is
        s_config.m_nSecondStart = -3;
        Opened o(L"2004/08/01  9:31:44 成功");
        QCOMPARE(o.dlg.windowTitle(),
                 QStringLiteral("環境設定 - horalet Ver" HORALET_VERSION_TEXT));
        for (const IntEdit& e : kIntEdits)
            QCOMPARE(o.Edit(e.name)->text(), QString::number(s_config.*e.field));
        QCOMPARE(o.Edit("IDC_SYNC_SERVER")->text(), QStringLiteral("ntp.example.jp"));
        QVERIFY(o.Check("IDC_FRONT")->isChecked());
        QVERIFY(!o.Check("IDC_DRAW_SECOND")->isChecked());
        QVERIFY(o.Check("IDC_NOMOVE")->isChecked());
        QVERIFY(o.Check("IDC_NOSIZE")->isChecked());
        QVERIFY(o.Check("IDC_SYNC_ENABLE")->isChecked());
        QVERIFY(o.Check("IDC_SYNC_STARTUP")->isChecked());
        // The sample has synchronisation on, so all of these start enabled.
        for (const char* name : kSyncControls)
            QVERIFY2(o.Get<QWidget>(name)->isEnabled(), name);
        QCOMPARE(o.Get<QLabel>("IDC_SYNC_RESULT")->text(),
                 QStringLiteral("2004/08/01  9:31:44 成功"));

        // The picture is in device pixels while widget positions are not, hence the factor: at a
        // ratio of 2 the point (50, 20) is read at (100, 40).
        const QImage shot = o.dlg.grab().toImage();
        for (const Swatch& s : kSwatches) {
            CColorSwatch* swatch = o.Swatch(s.name);
            // The swatch keeps the raw value, with the high bits of the hour colour; only the
            // painted pixel goes through the conversion.
            QCOMPARE(swatch->m_crColor, s_config.*s.field);
            const QPoint centre = swatch->mapTo(&o.dlg, swatch->rect().center());
            QCOMPARE(shot.pixelColor(centre * shot.devicePixelRatio()),
                     ColorFromColorRef(s_config.*s.field));
        }
        // Retried for a while, since the focus may arrive after the window has become active.
        QTRY_COMPARE(QApplication::focusWidget(), o.Edit("IDC_WIDTH_SCALE"));
    }

    void tab_follows_the_windows_order() {
        Opened o;
        // The first name is repeated at the end to show that Tab wraps round. The colour swatches
        // are not in the order, so Tab must pass them by.
        const char* const order[] = {
            "IDC_WIDTH_SCALE",  "IDC_START_SCALE",  "IDC_END_SCALE",    "IDC_WIDTH_HOUR",
            "IDC_START_HOUR",   "IDC_END_HOUR",     "IDC_WIDTH_MINUTE", "IDC_START_MINUTE",
            "IDC_END_MINUTE",   "IDC_WIDTH_SECOND", "IDC_START_SECOND", "IDC_END_SECOND",
            "IDC_WIDTH_EDGE",   "IDC_TRANSPARENCY", "IDC_FRONT",        "IDC_NOMOVE",
            "IDC_DRAW_SECOND",  "IDC_NOSIZE",       "IDC_SYNC_ENABLE",  "IDC_SYNC_SERVER",
            "IDC_SYNC_STARTUP", "IDC_SYNC_HOURS",   "IDC_SET",          "IDC_ABORT",
            "IDC_EXIT",         "IDC_APPLY",        "IDC_WIDTH_SCALE"};
        // The name is checked before Tab is pressed, so the first pass checks the initial focus.
        for (const char* name : order) {
            QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(name));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
    }

    void sync_check_box_enables_the_six_controls() {
        s_config.m_bSyncEnable = false;
        Opened o;
        // A failing QVERIFY in here leaves only the lambda. The test is marked as failed but goes
        // on to the next step.
        const auto expectEnabled = [&](bool enabled) {
            for (const char* name : kSyncControls)
                QVERIFY2(o.Get<QWidget>(name)->isEnabled() == enabled, name);
            QVERIFY(o.Get<QWidget>("IDC_SYNC_ENABLE")->isEnabled());
            QVERIFY(o.Get<QWidget>("IDC_SYNC_RESULT")->isEnabled());
        };
        expectEnabled(false);
        // Switched on and off again, to show that the controls follow the box both ways.
        o.Toggle("IDC_SYNC_ENABLE");
        expectEnabled(true);
        o.Toggle("IDC_SYNC_ENABLE");
        expectEnabled(false);
        // Disabling the controls must not clear what they hold.
        QCOMPARE(o.Edit("IDC_SYNC_SERVER")->text(), QStringLiteral("ntp.example.jp"));
        QCOMPARE(o.Edit("IDC_SYNC_HOURS")->text(), QStringLiteral("24"));
    }

    // Each edit reaches its member, and a refusal of it is worded and focused there.
    void each_integer_edit_stores_or_is_refused_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal"); // empty when accepted
        // Three rows per edit: the lowest value allowed, one above the highest, and a text that is
        // no integer. The limits come from the form's field for the same member, so an edit tied
        // to another member's range is caught wherever the limits differ.
        for (int i = 0; i < int(std::size(kIntEdits)); ++i) {
            const IntEdit& e = kIntEdits[i];
            const SettingsField& field = FieldOf(e.field);
            const QString range = Q(OutOfRangeMessage(field.low, field.high));
            const QString notInt = Q(NotAnIntegerMessage());
            const auto row = [&](const QString& text, const QString& refusal) {
                // The row is named after the edit and its text, as in "IDC_END_HOUR 1x", so a
                // failure points at the case.
                QTest::addRow("%s %s", e.name, qPrintable(text)) << i << text << refusal;
            };
            row(QString::number(field.low), QString());
            row(QString::number(field.high + 1), range);
            row(QStringLiteral("1x"), notInt);
        }
    }
    void each_integer_edit_stores_or_is_refused() {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        const IntEdit& e = kIntEdits[index];
        Opened o;
        // Setting the text from code gets round the filter on typed characters, which is how "1x"
        // can be in the edit at all.
        o.Edit(e.name)->setText(text);
        // Made before the click: a refusal opens a message box inside it, and the click does not
        // return until the box is answered.
        CModalAnswerer answerer;
        o.Click("IDC_APPLY");
        if (refusal.isEmpty()) {
            QCOMPARE(answerer.m_nSeen, 0);
            QCOMPARE(o.applied, 1);
            QCOMPARE(s_config.*e.field, text.toInt());
            return;
        }
        QCOMPARE(answerer.m_nSeen, 1);
        QCOMPARE(answerer.m_strText, refusal);
        QCOMPARE(answerer.m_strTitle, QCoreApplication::applicationName());
        QCOMPARE(o.applied, 0);
        // A refusal stores nothing at all, so even the hand-edited flag of 5 has not become 1.
        QVERIFY(SameConfig(s_config, SampleConfig()));
        QTRY_COMPARE(QApplication::focusWidget(), o.Edit(e.name));
        // The refused text is left in place and selected, ready to be typed over.
        QCOMPARE(o.Edit(e.name)->selectedText(), text);
        QVERIFY(o.dlg.isVisible());
    }

    // The first refusal in member order is the one reported, and the members before it have
    // taken their new values while those after it have not.
    void first_invalid_member_is_reported_and_earlier_members_kept() {
        Opened o;
        o.Edit("IDC_WIDTH_SCALE")->setText(QStringLiteral("0")); // first on screen, member 22
        o.Edit("IDC_END_HOUR")->setText(QStringLiteral("101"));  // member 11
        o.Toggle("IDC_DRAW_SECOND");                             // member 10
        o.Edit("IDC_END_MINUTE")->setText(QStringLiteral("55")); // member 12
        {
            // In a scope of its own, so that this answerer is gone before the second one starts
            // polling.
            CModalAnswerer answerer;
            o.Click("IDC_SET");
            QCOMPARE(answerer.m_nSeen, 1);
            // The range 0 to 100 belongs to the hour's end. The scale width, also invalid, has 1
            // to 100, so the message tells which of the two was reported.
            QCOMPARE(answerer.m_strText, Q(OutOfRangeMessage(0, 100)));
        }
        QTRY_COMPARE(QApplication::focusWidget(), o.Edit("IDC_END_HOUR"));
        // The draft shows how far the transfer came: the check box before the bad member is taken,
        // the bad 101 itself is in, and the minute's end is still 94 and not 55.
        QCOMPARE(o.dlg.m_form.Draft().m_bSecond, 1);
        QCOMPARE(o.dlg.m_form.Draft().m_nHourEnd, 101);
        QCOMPARE(o.dlg.m_form.Draft().m_nMinuteEnd, 94);
        // Only the draft has changed; the clock's record stays whole until every member passes.
        QVERIFY(SameConfig(s_config, SampleConfig()));
        QVERIFY(o.dlg.isVisible());

        // With the hour's end corrected, the transfer gets as far as the scale width, whose 0 is
        // below its lowest value of 1.
        o.Edit("IDC_END_HOUR")->setText(QStringLiteral("100"));
        CModalAnswerer second;
        o.Click("IDC_SET");
        QCOMPARE(second.m_strText, Q(OutOfRangeMessage(1, 100)));
        QTRY_COMPARE(QApplication::focusWidget(), o.Edit("IDC_WIDTH_SCALE"));
        QCOMPARE(o.Edit("IDC_WIDTH_SCALE")->selectedText(), QStringLiteral("0"));
    }

    void server_rule_data() {
        QTest::addColumn<bool>("syncOn");
        QTest::addColumn<QString>("server");
        QTest::addColumn<bool>("refused");
        QTest::newRow("on, empty") << true << QString() << true;
        // Blanks count as a server name; only an empty text is refused, and only with
        // synchronisation on.
        QTest::newRow("on, blanks") << true << QStringLiteral("  ") << false;
        QTest::newRow("off, empty") << false << QString() << false;
    }
    void server_rule() {
        QFETCH(bool, syncOn);
        QFETCH(QString, server);
        QFETCH(bool, refused);
        Opened o;
        // The sample has synchronisation on, so one click turns it off.
        if (!syncOn)
            o.Toggle("IDC_SYNC_ENABLE");
        o.Edit("IDC_SYNC_SERVER")->setText(server);
        CModalAnswerer answerer;
        o.Click("IDC_APPLY");
        QCOMPARE(answerer.m_nSeen, refused ? 1 : 0);
        QCOMPARE(o.applied, refused ? 0 : 1);
        if (refused) {
            QCOMPARE(answerer.m_strTitle, QStringLiteral("入力エラー"));
            QCOMPARE(answerer.m_strText, QStringLiteral("SNTPｻｰﾊﾞを指定してください"));
            QTRY_COMPARE(QApplication::focusWidget(), o.Edit("IDC_SYNC_SERVER"));
            QVERIFY(SameConfig(s_config, SampleConfig()));
        } else {
            // The name is stored as typed: the two blanks come back untrimmed.
            QCOMPARE(QString::fromStdWString(s_config.m_strSyncServer.Str()), server);
            QCOMPARE(s_config.m_bSyncEnable, syncOn);
        }
    }

    // Unlike the server name, the hours are checked whether or not synchronisation is on, so a bad
    // number blocks the dialog even while its edit is disabled.
    void invalid_hours_block_even_with_sync_off() {
        Opened o;
        o.Edit("IDC_SYNC_HOURS")->setText(QStringLiteral("101"));
        o.Toggle("IDC_SYNC_ENABLE");
        CModalAnswerer answerer;
        o.Click("IDC_SET");
        QCOMPARE(answerer.m_nSeen, 1);
        QVERIFY(o.dlg.isVisible());
        QVERIFY(SameConfig(s_config, SampleConfig()));
    }

    // Each check box reaches its own member and no other; a flag is stored back as 0 or 1.
    void set_stores_each_check_box_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(kChecks)); ++i)
            QTest::newRow(kChecks[i].name) << QString::fromLatin1(kChecks[i].name) << i;
    }
    void set_stores_each_check_box() {
        QFETCH(QString, name);
        QFETCH(int, index);
        Opened o;
        o.Toggle(qPrintable(name));
        // Characters outside ASCII, to show that the name reaches the record unharmed.
        o.Edit("IDC_SYNC_SERVER")->setText(QStringLiteral("時刻.example"));
        o.Click("IDC_SET");
        QCOMPARE(o.dlg.result(), int(CSettingsDlg::IDC_SET));
        CClockConfig expected = SampleConfig();
        // Has to come before the toggle. The sample's 5 is stored as 1 in every row but the one
        // that clicks IDC_NOMOVE, where the toggle then makes it 0; set afterwards, it would undo
        // that.
        expected.m_bNoMove = 1;
        kChecks[index].toggle(expected);
        expected.m_strSyncServer = L"時刻.example";
        // Comparing the whole record shows that no other member changed along with the one
        // clicked.
        QVERIFY(SameConfig(s_config, expected));
    }

    // Each way out, after the same edits.
    void ways_out_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("stored");
        // The first column is either the button's object name or a word for a key or the close
        // box, which ways_out tells apart.
        QTest::newRow("設定") << "IDC_SET" << int(CSettingsDlg::IDC_SET) << true;
        QTest::newRow("Enter in an edit") << "enter" << int(CSettingsDlg::IDC_SET) << true;
        QTest::newRow("中止") << "IDC_ABORT" << int(CSettingsDlg::IDC_ABORT) << false;
        QTest::newRow("horalet終了") << "IDC_EXIT" << int(CSettingsDlg::IDC_EXIT) << false;
        // Escape and the close box end with Qt's own Rejected and not with IDC_ABORT, though none
        // of the three stores anything.
        QTest::newRow("Escape") << "escape" << int(QDialog::Rejected) << false;
        QTest::newRow("close box") << "close" << int(QDialog::Rejected) << false;
    }
    void ways_out() {
        QFETCH(QString, how);
        QFETCH(int, result);
        QFETCH(bool, stored);
        Opened o;
        o.Edit("IDC_WIDTH_HOUR")->setText(QStringLiteral("33"));
        o.Toggle("IDC_FRONT");
        // The key goes to an edit other than the changed one, so Enter has to store the whole
        // dialog and not just the edit it was pressed in.
        if (how == QLatin1String("enter"))
            QTest::keyClick(o.Edit("IDC_START_MINUTE"), Qt::Key_Return);
        else if (how == QLatin1String("escape"))
            QTest::keyClick(o.Edit("IDC_START_MINUTE"), Qt::Key_Escape);
        else if (how == QLatin1String("close"))
            o.dlg.close();
        else
            o.Click(qPrintable(how));
        QVERIFY(!o.dlg.isVisible());
        QCOMPARE(o.dlg.result(), result);
        // Closing with IDC_SET stores without sending applySettings; the caller learns of it from
        // the result.
        QCOMPARE(o.applied, 0);
        CClockConfig expected = SampleConfig();
        if (stored) {
            expected.m_nHourWidth = 33;
            expected.m_bFront = 0;
            // Any store turns the flag of 5 into 1, although this test never touches that box.
            expected.m_bNoMove = 1;
        }
        QVERIFY(SameConfig(s_config, expected));
    }

    void apply_stores_applies_and_stays_open() {
        Opened o;
        o.Edit("IDC_WIDTH_HOUR")->setText(QStringLiteral("33"));
        o.Click("IDC_APPLY");
        QCOMPARE(o.applied, 1);
        // Read from the copy taken during the signal, so this fails if the dialog signals first
        // and stores later.
        QCOMPARE(o.configWhenApplied.m_nHourWidth, 33);
        QVERIFY(o.dlg.isVisible());
        // A second edit that is never applied: aborting drops the 44 but does not bring back the
        // value from before the first store.
        o.Edit("IDC_WIDTH_HOUR")->setText(QStringLiteral("44"));
        o.Click("IDC_ABORT");
        QCOMPARE(s_config.m_nHourWidth, 33); // what "適用" stored stays
        QCOMPARE(s_config.m_nX, 31);         // the place is not the dialog's
    }

    void number_edits_take_only_digits() {
        Opened o;
        QLineEdit* edit = o.Edit("IDC_WIDTH_EDGE");
        edit->clear();
        // Typed key by key, so the filter sees each character: of "1a-2 " only the digits 1 and 2
        // stay. The server edit below takes letters, dash and dot.
        QTest::keyClicks(edit, "1a-2 ");
        QCOMPARE(edit->text(), QStringLiteral("12"));
        QLineEdit* server = o.Edit("IDC_SYNC_SERVER");
        server->clear();
        QTest::keyClicks(server, "ntp-1.a");
        QCOMPARE(server->text(), QStringLiteral("ntp-1.a"));
    }

    void swatch_opens_the_chooser_from_its_colour_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("confirm");
        for (int i = 0; i < int(std::size(kSwatches)); ++i) {
            // Each swatch is run once with the choice confirmed and once with it cancelled.
            QTest::addRow("%s OK", kSwatches[i].name) << i << true;
            QTest::addRow("%s cancelled", kSwatches[i].name) << i << false;
        }
    }
    void swatch_opens_the_chooser_from_its_colour() {
        QFETCH(int, index);
        QFETCH(bool, confirm);
        const Swatch& s = kSwatches[index];
        Opened o;
        const QColor picked(0x12, 0x34, 0x56);
        QColor preset;
        // Runs from the answerer's timer while the chooser's loop is inside the click below, so
        // the locals captured by reference are still there.
        CModalAnswerer answerer([&](QWidget* modal) {
            auto* chooser = qobject_cast<QColorDialog*>(modal);
            QVERIFY(chooser);
            // Read before the new colour is set, as it would be overwritten otherwise.
            preset = chooser->currentColor();
            chooser->setCurrentColor(picked);
            confirm ? chooser->accept() : chooser->reject();
        });
        CColorSwatch* swatch = o.Swatch(s.name);
        QTest::mouseClick(swatch, Qt::LeftButton);
        QCOMPARE(answerer.m_nSeen, 1);
        QCOMPARE(preset, ColorFromColorRef(s_config.*s.field));
        // ColorRef has red in the lowest byte, so the picked 0x12, 0x34, 0x56 becomes 0x563412.
        // After a cancel the raw old value is expected, high bits included.
        const ColorRef expected = confirm ? 0x563412 : s_config.*s.field;
        QCOMPARE(swatch->m_crColor, expected);
        const QImage painted = swatch->grab().toImage();
        // Read near the corner, to show that the colour fills the swatch and not just its middle.
        QCOMPARE(painted.pixelColor(1, 1), ColorFromColorRef(expected));
        QCOMPARE(s_config.*s.field, (SampleConfig().*s.field)); // not before the next store
        o.Click("IDC_SET");
        QCOMPARE(s_config.*s.field, expected);
    }

    void picked_colour_dropped_by_abort() {
        Opened o;
        CModalAnswerer answerer([](QWidget* modal) {
            auto* chooser = qobject_cast<QColorDialog*>(modal);
            chooser->setCurrentColor(Qt::white);
            chooser->accept();
        });
        QTest::mouseClick(o.Swatch("IDC_COLOR_HOUR"), Qt::LeftButton);
        o.Click("IDC_ABORT");
        // Neither the white nor a cleaned-up form of the old colour is stored: the high bits are
        // still there.
        QCOMPARE(s_config.m_crHour, 0xFF00C000u);
        // A second dialog made from the same record must not remember the colour picked in the
        // first.
        Opened again;
        QCOMPARE(again.Swatch("IDC_COLOR_HOUR")->m_crColor, 0xFF00C000u);
    }

    void notice_line_opens_the_home_page() {
        // Sends https addresses to RecordUrl instead of a browser. The handler is called by its
        // name, so the string has to match the slot.
        QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "RecordUrl");
        Opened o;
        QTest::mouseClick(o.Get<QLabel>("IDC_HOMEPAGE"), Qt::LeftButton);
        // Removed before the comparison, because a failing QCOMPARE returns at once and would
        // leave the handler set for later tests.
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
        // Comparing the list also shows that one click opened the page just once.
        QCOMPARE(m_urls,
                 QList<QUrl>{QUrl(QStringLiteral("https://www.kestrelware.example/horalet/"))});
        QVERIFY(SameConfig(s_config, SampleConfig()));
    }

    void result_line_shows_ampersand_and_is_cut_not_wrapped() {
        const CString longLine(L"2004/08/01  9:31:44 成功 & a line far wider than the dialog "
                               L"could ever show in one piece, cut off at its right edge");
        Opened o(longLine);
        // A dialog with the usual short result, to compare sizes with: a long line must not widen
        // or heighten the window.
        Opened plain;
        auto* result = o.Get<QLabel>("IDC_SYNC_RESULT");
        QCOMPARE(result->text(), QString::fromStdWString(longLine.Str()));
        // Plain text keeps Qt from guessing that a result line with markup characters in it is
        // rich text.
        QCOMPARE(result->textFormat(), Qt::PlainText);
        QVERIFY(!result->wordWrap());
        QCOMPARE(o.dlg.size(), plain.dlg.size());
    }

    // Every text is drawn whole: no label, check box or button narrower or lower than it needs.
    void nothing_is_clipped() {
        Opened o(L"2004/08/01 19:31:44 失敗");
        for (QWidget* w : o.dlg.findChildren<QWidget*>()) {
            if (!qobject_cast<QLabel*>(w) && !qobject_cast<QAbstractButton*>(w))
                continue;
            // Each widget needs the larger of its two hints. The result line may be cut, so only
            // its minimum counts; an empty QSize is -1 by -1, and expanding to it changes nothing.
            const QSize need = w->minimumSizeHint().expandedTo(
                w->objectName() == QLatin1String("IDC_SYNC_RESULT") ? QSize() : w->sizeHint());
            QVERIFY2(
                w->width() >= need.width() && w->height() >= need.height(),
                qPrintable(w->objectName() + QLatin1Char(' ') + w->property("text").toString()));
        }
        auto* result = o.Get<QLabel>("IDC_SYNC_RESULT");
        // A result of ordinary length still has to fit whole, measured in the label's own font.
        QVERIFY(result->width() >= result->fontMetrics().horizontalAdvance(result->text()));
    }

    void kept_on_screen_beside_an_owner_off_screen() {
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The owner's top left corner lies 20 pixels in from the bottom right of the usable
        // screen, so most of its 200 by 200 is outside and a dialog simply placed beside it would
        // be too.
        Opened o(L"", screen.bottomRight() - QPoint(20, 20));
        // The frame geometry includes the title bar and borders, so these must be on the screen as
        // well.
        QVERIFY2(screen.contains(o.dlg.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                        .arg(o.dlg.x())
                                                                        .arg(o.dlg.y())
                                                                        .arg(o.dlg.width())
                                                                        .arg(o.dlg.height())));
        QCOMPARE(o.dlg.parentWidget(), &o.owner);
    }

public slots:
    // A public slot, because the URL handler calls it by name, while Qt Test takes only private
    // slots for tests.
    void RecordUrl(const QUrl& url) { m_urls.append(url); }

private:
    QList<QUrl> m_urls;
};

// Supplies main with a QApplication. The class is declared in a .cpp, so its moc output has to be
// included below it.
QTEST_MAIN(SettingsDlgTest)
#include "SettingsDlgTest.moc"
