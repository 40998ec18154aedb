// The settings dialog over its real template, driven by messages: what it shows on opening, what
// it refuses, what each way out stores, and applying through the clock window.
#include <gtest/gtest.h>

#include <cstddef>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "HoraletVersion.h"
#include "core/settings/SettingsForm.h"
#include "tests/support/SettingsTestConfig.h"
#include "tests/windows/settings/BrowserRecorder.h"
#include "tests/windows/settings/DialogDriver.h"
#include "tests/windows/support/ModalRun.h"
#include "tests/windows/support/TestProfile.h"
#include "windows/clock/ClockDlg.h"
#include "windows/config/AppConfig.h"
#include "windows/framework/WinApp.h"
#include "windows/res/resource.h"
#include "windows/settings/SettingsDlg.h"

namespace {

using C = CClockConfig;

// gtest builds a new fixture object for each test, so every test gets its own profile, built
// before SetUp runs and destroyed after the test body. The dialog works on the global g_config,
// which outlives the fixture.
class SettingsDialog : public testing::Test {
protected:
    // g_config is global, so without this an edit stored by one test would show up in the next. A
    // test that needs other starting values changes g_config before it runs its dialog.
    void SetUp() override { g_config = SampleConfig(); }

    // Only the outcome of the query counts here; the type, number and text it may fill in are
    // dropped.
    bool Stored(const wchar_t* name) const {
        DWORD type = 0, value = 0;
        CString text;
        return profile.Query(name, type, value, text);
    }
    DWORD StoredDword(const wchar_t* name) const {
        DWORD type = 0, value = 0;
        CString text;
        // This has to be an EXPECT: a fatal ASSERT returns without a value and would not compile
        // in a function that returns a DWORD.
        EXPECT_TRUE(profile.Query(name, type, value, text)) << "missing value";
        return value;
    }

    ScopedTestProfile profile;
};

bool IsChecked(HWND hDlg, int id) {
    // Asks the control itself, so it sees what the user would see and not what the dialog's form
    // holds.
    return SendMessageW(GetDlgItem(hDlg, id), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool IsEnabled(HWND hDlg, int id) {
    return IsWindowEnabled(GetDlgItem(hDlg, id)) != FALSE;
}

CString RangeMessage(int low, int high) {
    // RangeMessage(1, 100) gives "1 から 100 までの整数を入力してください。", which has to match the message box
    // text exactly.
    return CString(std::to_wstring(low) + L" から " + std::to_wstring(high) +
                   L" までの整数を入力してください。");
}

// Each integer edit and the member it edits.
struct IntControl {
    int id;
    // A pointer to member lets one table row serve several configurations: g_config.*field reads
    // the live one, and expected.*field writes a test's own copy.
    int C::*field;
};
constexpr IntControl kIntControls[] = {
    {IDC_END_HOUR, &C::m_nHourEnd},         {IDC_END_MINUTE, &C::m_nMinuteEnd},
    {IDC_END_SCALE, &C::m_nScaleEnd},       {IDC_END_SECOND, &C::m_nSecondEnd},
    {IDC_START_HOUR, &C::m_nHourStart},     {IDC_START_MINUTE, &C::m_nMinuteStart},
    {IDC_START_SCALE, &C::m_nScaleStart},   {IDC_START_SECOND, &C::m_nSecondStart},
    {IDC_WIDTH_EDGE, &C::m_nEdge},          {IDC_WIDTH_HOUR, &C::m_nHourWidth},
    {IDC_WIDTH_MINUTE, &C::m_nMinuteWidth}, {IDC_WIDTH_SCALE, &C::m_nScaleWidth},
    {IDC_WIDTH_SECOND, &C::m_nSecondWidth}, {IDC_TRANSPARENCY, &C::m_nTransparency},
    {IDC_SYNC_HOURS, &C::m_nSyncHours},
};

// The form's field for that member: its limits are the form's business, tested with it.
const SettingsField& FieldOf(int C::*member) {
    for (const SettingsField& field : SettingsFields()) {
        // get_if gives null when the variant holds a member of another type, so fields that are
        // not int are passed over before the pointers are compared.
        const auto* number = std::get_if<int C::*>(&field.member);
        if (number && *number == member)
            return field;
    }
    // The failure is recorded without stopping, and the caller still needs a reference, so it gets
    // the first field. Its limits are then the wrong ones, but the test has already failed.
    ADD_FAILURE() << "no field for the member";
    return SettingsFields().front();
}

struct CheckControl {
    int id;
    int C::*field;
};
// The two sync check boxes are not in this list; the storing test clicks them separately.
constexpr CheckControl kIntChecks[] = {
    {IDC_FRONT, &C::m_bFront},
    {IDC_DRAW_SECOND, &C::m_bSecond},
    {IDC_NOMOVE, &C::m_bNoMove},
    {IDC_NOSIZE, &C::m_bNoSize},
};

// These follow IDC_SYNC_ENABLE. The check box itself and the result line stay enabled whatever its
// state, so they must not be added here.
constexpr int kSyncControls[] = {IDC_SYNC_SERVER,       IDC_SYNC_STARTUP,
                                 IDC_SYNC_HOURS,        IDC_SYNC_SERVER_LABEL,
                                 IDC_SYNC_TIMING_LABEL, IDC_SYNC_HOURS_LABEL};

// ---- the template ----

struct TemplateControl {
    DWORD style;
    int id;
    // Set only in kControlTable. For a control read from the resource both pointers stay null, and
    // its strings are in ParsedTemplate::classNames and texts.
    const wchar_t* className;
    const wchar_t* text;
    // Dialog units as written in the template, not pixels, so the numbers do not depend on the
    // font or the screen scaling.
    short x, y, cx, cy;
};

// If the resource is not found or is not an extended template, this comes back with its defaults,
// and the zero style makes the template test fail.
struct ParsedTemplate {
    DWORD style = 0;
    DWORD exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::wstring caption;
    WORD pointSize = 0;
    std::wstring font;
    std::vector<TemplateControl> controls;
    // Both run parallel to controls: entry i belongs to controls[i].
    std::vector<std::wstring> classNames, texts;
};

// Reads the extended dialog template as the resource compiler left it, before any control has
// had a chance to adjust its own style.
class CTemplateReader {
public:
    // Each read moves the position on by the size of what it took, so the calls must follow the
    // template's layout exactly. One value skipped or read at the wrong size shifts everything
    // after it.
    explicit CTemplateReader(const BYTE* p) : m_p(p) {}
    WORD Word() { return Take<WORD>(); }
    DWORD Dword() { return Take<DWORD>(); }
    short Short() { return Take<short>(); }
    std::wstring String() {
        std::wstring text;
        // The closing zero is consumed but not appended. An empty string is therefore a single
        // zero word, which is also how the template marks an absent menu or window class.
        for (wchar_t c; (c = static_cast<wchar_t>(Word())) != 0;)
            text += c;
        return text;
    }
    // A string, or an ordinal that names one of the system's control classes.
    std::wstring StringOrOrdinal() {
        // Looks at the word without moving on, because if it is not the marker it is already the
        // first character and String has to read it.
        const WORD first = *reinterpret_cast<const WORD*>(m_p);
        if (first == 0xFFFF) {
            // Steps over the 0xFFFF marker, so that the next Word is the ordinal itself.
            Word();
            switch (Word()) {
            case 0x80:
                return L"Button";
            case 0x81:
                return L"Edit";
            case 0x82:
                return L"Static";
            default:
                return L"#ordinal";
            }
        }
        return String();
    }
    void AlignToDword(const BYTE* base) {
        // The offset is counted from the start of the template, not from address zero. A position
        // 46 bytes in moves on to 48, and one already at 48 stays.
        while ((m_p - base) % 4 != 0)
            ++m_p;
    }
    void Skip(size_t n) { m_p += n; }
    const BYTE* Where() const { return m_p; }

private:
    template <class T> T Take() {
        T value;
        // memcpy needs no alignment, so a DWORD can be read wherever the strings before it
        // happened to end.
        memcpy(&value, m_p, sizeof(T));
        m_p += sizeof(T);
        return value;
    }
    const BYTE* m_p;
};

ParsedTemplate ReadSettingsTemplate() {
    ParsedTemplate t;
    // Names the language outright, so the template found does not depend on the language of the
    // thread that runs the tests.
    HRSRC hRes = FindResourceExW(nullptr, RT_DIALOG, MAKEINTRESOURCEW(IDD_SETTINGS),
                                 MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT));
    if (!hRes)
        return t;
    // The memory belongs to the loaded module, so there is nothing to free and the pointer stays
    // valid while the program runs.
    const auto* base = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, hRes)));
    CTemplateReader r(base);
    // An extended template opens with version 1 and then the signature 0xFFFF. The || reads them
    // in that order, and anything else would make the layout below wrong.
    if (r.Word() != 1 || r.Word() != 0xFFFF)
        return t;
    r.Dword(); // help id
    t.exStyle = r.Dword();
    t.style = r.Dword();
    // The number of controls sits between the style and the position, so it has to be read here
    // although it is used only further down.
    const WORD count = r.Word();
    t.x = r.Short();
    t.y = r.Short();
    t.cx = r.Short();
    t.cy = r.Short();
    r.StringOrOrdinal(); // menu
    r.StringOrOrdinal(); // class
    t.caption = r.String();
    // The font block is in the template only when this style bit is set. Reading it without the
    // bit would eat into the first control.
    if (t.style & DS_SETFONT) {
        t.pointSize = r.Word();
        r.Word();  // weight
        r.Skip(2); // italic, character set
        t.font = r.String();
    }
    // Sized up front, so both vectors can be filled by the same index as the controls.
    t.classNames.resize(count);
    t.texts.resize(count);
    for (WORD i = 0; i < count; ++i) {
        // Each control starts on a four-byte boundary, while the strings before it can end halfway
        // between two.
        r.AlignToDword(base);
        TemplateControl c{};
        r.Dword(); // help id
        r.Dword(); // extended style
        c.style = r.Dword();
        c.x = r.Short();
        c.y = r.Short();
        c.cx = r.Short();
        c.cy = r.Short();
        // An extended template keeps the id as a full DWORD, so 0xFFFFFFFF turns into the -1 that
        // the table uses for controls without an id of their own.
        c.id = static_cast<int>(r.Dword());
        t.classNames[i] = r.StringOrOrdinal();
        t.texts[i] = r.StringOrOrdinal();
        // The inner call reads the length word first, and Skip then passes that many bytes. A
        // length of zero skips nothing.
        r.Skip(r.Word()); // creation data
        t.controls.push_back(c);
    }
    return t;
}

constexpr DWORD kShown = WS_CHILD | WS_VISIBLE;
// SS_LEFT is zero and adds no bit; naming it sets these labels apart from the centred ones.
constexpr DWORD kLabel = kShown | SS_LEFT | WS_GROUP;
constexpr DWORD kCentred = kShown | SS_CENTER | WS_GROUP;
// SS_NOTIFY makes a static control report clicks to the dialog, which it otherwise would not do.
constexpr DWORD kSwatch = kShown | SS_BLACKRECT | SS_NOTIFY;
// ES_NUMBER only filters typed characters. Text set by a program still gets in, which is how the
// tests below put "abc" or "-3" into these edits.
constexpr DWORD kNumber = kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL | ES_NUMBER;
constexpr DWORD kText = kShown | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kCheck = kShown | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kButton = kShown | BS_PUSHBUTTON | WS_TABSTOP;
// The default push button is the one Enter presses while the focus is in an edit; the
// EnterInAnEdit case relies on it.
constexpr DWORD kDefault = kShown | BS_DEFPUSHBUTTON | WS_TABSTOP;
constexpr DWORD kGroup = kShown | BS_GROUPBOX;
// SS_NOPREFIX draws an ampersand as it is, where a plain label would take it as the mark of an
// access key.
constexpr DWORD kResult = kShown | SS_LEFTNOWORDWRAP | SS_NOPREFIX | WS_GROUP;
constexpr DWORD kNotice = kShown | SS_LEFT | WS_GROUP | SS_NOTIFY;

// Template order, which is the tab order.
const TemplateControl kControlTable[] = {
    {kLabel, -1, L"Static", L"色", 30, 19, 13, 8},
    {kCentred, -1, L"Static", L"太さ\ndot", 49, 19, 13, 15},
    {kCentred, -1, L"Static", L"開始位置\n%", 72, 19, 28, 15},
    {kCentred, -1, L"Static", L"終了位置\n%", 104, 19, 28, 15},
    {kLabel, -1, L"Static", L"目盛", 10, 40, 15, 8},
    {kSwatch, 1002, L"Static", L"", 28, 38, 12, 12},
    {kNumber, 1007, L"Edit", L"", 46, 40, 20, 12},
    {kNumber, 1012, L"Edit", L"", 76, 40, 20, 12},
    {kNumber, 1017, L"Edit", L"", 108, 40, 20, 12},
    {kLabel, -1, L"Static", L"時針", 10, 60, 15, 8},
    {kSwatch, 1003, L"Static", L"", 28, 58, 12, 12},
    {kNumber, 1008, L"Edit", L"", 46, 60, 20, 12},
    {kNumber, 1013, L"Edit", L"", 76, 60, 20, 12},
    {kNumber, 1018, L"Edit", L"", 108, 60, 20, 12},
    {kLabel, -1, L"Static", L"分針", 10, 80, 15, 8},
    {kSwatch, 1004, L"Static", L"", 28, 78, 12, 12},
    {kNumber, 1009, L"Edit", L"", 46, 80, 20, 12},
    {kNumber, 1014, L"Edit", L"", 76, 80, 20, 12},
    {kNumber, 1019, L"Edit", L"", 108, 80, 20, 12},
    {kLabel, -1, L"Static", L"秒針", 10, 100, 15, 8},
    {kSwatch, 1005, L"Static", L"", 28, 98, 12, 12},
    {kNumber, 1010, L"Edit", L"", 46, 100, 20, 12},
    {kNumber, 1015, L"Edit", L"", 76, 100, 20, 12},
    {kNumber, 1020, L"Edit", L"", 108, 100, 20, 12},
    {kLabel, -1, L"Static", L"ｴｯｼﾞ", 10, 120, 15, 8},
    {kSwatch, 1006, L"Static", L"", 28, 118, 12, 12},
    {kNumber, 1011, L"Edit", L"", 46, 120, 20, 12},
    {kLabel, -1, L"Static", L"透過", 10, 139, 15, 8},
    {kSwatch, 1000, L"Static", L"", 28, 137, 12, 12},
    {kLabel, -1, L"Static", L"背景", 10, 159, 15, 8},
    {kSwatch, 1001, L"Static", L"", 28, 157, 12, 12},
    {kLabel, -1, L"Static", L"透過率", 46, 147, 22, 8},
    {kNumber, 1027, L"Edit", L"", 46, 157, 20, 12},
    {kCheck, 1021, L"Button", L"前面表示", 76, 125, 40, 8},
    {kCheck, 1025, L"Button", L"移動禁止", 76, 137, 40, 8},
    {kCheck, 1016, L"Button", L"秒針を描く", 76, 149, 52, 8},
    {kCheck, 1026, L"Button", L"ｻｲｽﾞ変更禁止", 76, 161, 52, 8},
    {kCheck, 1030, L"Button", L"時刻を合わせる", 143, 19, 60, 8},
    {kLabel, 1036, L"Static", L"SNTPｻｰﾊﾞｱﾄﾞﾚｽ", 143, 31, 51, 8},
    {kText, 1031, L"Edit", L"", 143, 41, 89, 12},
    {kLabel, 1037, L"Static", L"同期タイミング", 143, 57, 51, 8},
    {kCheck, 1032, L"Button", L"horalet起動時", 149, 69, 60, 8},
    {kNumber, 1033, L"Edit", L"", 149, 81, 14, 12},
    {kLabel, 1038, L"Static", L"時間毎(0～100)", 165, 83, 49, 8},
    {kLabel, -1, L"Static", L"同期結果", 143, 101, 30, 8},
    {kResult, 1035, L"Static", L"", 149, 111, 82, 8},
    {kNotice, 1029, L"Static",
     L"Copyright (C) KESTRELWARE\nhttps://www.kestrelware.example/horalet/", 147, 145, 82, 16},
    {kDefault, 1022, L"Button", L"設定", 7, 182, 107, 33},
    {kButton, 1023, L"Button", L"中止", 129, 182, 107, 33},
    {kButton, 1024, L"Button", L"horalet終了", 7, 221, 107, 33},
    {kButton, 1028, L"Button", L"適用", 129, 221, 107, 33},
    {kGroup, -1, L"Button", L"表示設定", 7, 7, 129, 169},
    {kGroup, -1, L"Button", L"同期設定", 139, 7, 97, 118},
};

TEST(SettingsTemplate, MatchesTheControlTable) {
    const ParsedTemplate t = ReadSettingsTemplate();
    EXPECT_EQ(t.style, 0x80C800C0u);
    EXPECT_EQ(t.exStyle, 0u);
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(t.y, 0);
    EXPECT_EQ(t.cx, 243);
    EXPECT_EQ(t.cy, 261);
    // The template's caption stops at "Ver"; the dialog adds the version number when it opens, as
    // the opening test checks.
    EXPECT_EQ(t.caption, L"環境設定 - horalet Ver");
    EXPECT_EQ(t.pointSize, 9);
    EXPECT_EQ(t.font, L"ＭＳ Ｐゴシック");
    // Fatal, because the loop indexes kControlTable by the number of controls read, and a longer
    // template would run past its end.
    ASSERT_EQ(t.controls.size(), std::size(kControlTable));
    for (size_t i = 0; i < t.controls.size(); ++i) {
        const TemplateControl& actual = t.controls[i];
        const TemplateControl& expected = kControlTable[i];
        // The trace counts from 1, so "control #1" is the first row of the table.
        SCOPED_TRACE(testing::Message() << "control #" << i + 1 << " id " << expected.id);
        EXPECT_EQ(actual.id, expected.id);
        EXPECT_EQ(actual.style, expected.style) << std::hex << actual.style;
        // Class names are the same to Windows in any letter case, so the comparison ignores it.
        EXPECT_EQ(_wcsicmp(t.classNames[i].c_str(), expected.className), 0);
        EXPECT_EQ(t.texts[i], expected.text);
        EXPECT_EQ(actual.x, expected.x);
        EXPECT_EQ(actual.y, expected.y);
        EXPECT_EQ(actual.cx, expected.cx);
        EXPECT_EQ(actual.cy, expected.cy);
    }
}

// ---- opening ----

TEST_F(SettingsDialog, OpeningShowsTheConfiguration) {
    g_config.m_bNoMove = 5; // any non-zero flag is on
    CSettingsDlg dlg;
    // Set before the dialog is opened, because the text is expected to be there as soon as it
    // appears.
    dlg.m_strSyncResult = L"2024/01/02 03:04:05 成功 & more";
    RunModal(dlg, [&] {
        // The caption literal with its L prefix makes the whole joined literal wide, including the
        // version text that follows it.
        EXPECT_EQ(dlg.GetWindowText(), L"環境設定 - horalet Ver" HORALET_VERSION_TEXT);
        for (const IntControl& c : kIntControls)
            EXPECT_EQ(ItemText(dlg, c.id), std::to_wstring(g_config.*c.field).c_str())
                << "control " << c.id;
        EXPECT_EQ(ItemText(dlg, IDC_SYNC_SERVER), L"ntp.example.jp");
        EXPECT_TRUE(IsChecked(dlg, IDC_FRONT));
        EXPECT_FALSE(IsChecked(dlg, IDC_DRAW_SECOND));
        EXPECT_TRUE(IsChecked(dlg, IDC_NOMOVE));
        EXPECT_TRUE(IsChecked(dlg, IDC_NOSIZE));
        EXPECT_FALSE(IsChecked(dlg, IDC_SYNC_ENABLE));
        EXPECT_TRUE(IsChecked(dlg, IDC_SYNC_STARTUP));
        // The box shows 5 simply as checked, but the form must keep the number and not turn it
        // into 1 just by showing it.
        EXPECT_EQ(dlg.m_form.Draft().m_bNoMove, 5);

        struct Swatch {
            int id;
            ColorRef C::*field;
        };
        // Paints are compared, not stored numbers: each swatch has to come out in one single
        // colour, the one from the configuration.
        for (const Swatch s :
             {Swatch{IDC_COLOR_TRANSPARENT, &C::m_crTransparent},
              Swatch{IDC_COLOR_BACKGROUND, &C::m_crBackground},
              Swatch{IDC_COLOR_SCALE, &C::m_crScale}, Swatch{IDC_COLOR_HOUR, &C::m_crHour},
              Swatch{IDC_COLOR_MINUTE, &C::m_crMinute}, Swatch{IDC_COLOR_SECOND, &C::m_crSecond},
              Swatch{IDC_COLOR_EDGE, &C::m_crEdge}})
            EXPECT_EQ(UniformColour(GetDlgItem(dlg, s.id)), g_config.*s.field) << "swatch " << s.id;

        EXPECT_EQ(ItemText(dlg, IDC_SYNC_RESULT), L"2024/01/02 03:04:05 成功 & more");
        // Another program's window may have taken the activation meanwhile; coming back gives
        // the dialog its own focus again.
        SetActiveWindow(dlg);
        // The scale width is the first control in template order with WS_TABSTOP; the labels and
        // the swatch before it have none.
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_WIDTH_SCALE));
        // The sample configuration has sync off, so the dialog must open with the whole group
        // disabled.
        for (const int id : kSyncControls)
            EXPECT_FALSE(IsEnabled(dlg, id)) << "control " << id;
        EXPECT_TRUE(IsEnabled(dlg, IDC_SYNC_ENABLE));
    });
}

TEST_F(SettingsDialog, SyncCheckBoxSwitchesItsSixControlsKeepingTheirContents) {
    CSettingsDlg dlg;
    RunModal(dlg, [&] {
        // Sync starts off, so three clicks give on, off and on again. The third round shows that a
        // disabled group comes back with its contents.
        for (const bool on : {true, false, true}) {
            Click(dlg, IDC_SYNC_ENABLE);
            for (const int id : kSyncControls)
                EXPECT_EQ(IsEnabled(dlg, id), on) << "control " << id;
            EXPECT_TRUE(IsEnabled(dlg, IDC_SYNC_ENABLE));
            EXPECT_TRUE(IsEnabled(dlg, IDC_SYNC_RESULT));
            EXPECT_TRUE(IsEnabled(dlg, IDC_WIDTH_SCALE));
            // Checked in every round, also while the edit is disabled: switching sync off must not
            // clear what was entered.
            EXPECT_EQ(ItemText(dlg, IDC_SYNC_SERVER), L"ntp.example.jp");
            EXPECT_EQ(ItemText(dlg, IDC_SYNC_HOURS), L"24");
            EXPECT_TRUE(IsChecked(dlg, IDC_SYNC_STARTUP));
        }
        // Only the enabling follows the box; the form waits for the next store.
        EXPECT_FALSE(dlg.m_form.Draft().m_bSyncEnable);
    });
}

// ---- storing ----

TEST_F(SettingsDialog, SetStoresEveryControlIntoItsField) {
    // Built from the sample and not read from g_config, so it stays independent of what the dialog
    // writes.
    CClockConfig expected = SampleConfig();
    CSettingsDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        int value = 10;
        for (const IntControl& c : kIntControls) {
            // The values run from 11 to 25, one for each of the fifteen edits. As no two are
            // equal, a control wired to the wrong field shows up, and each must lie within its
            // field's range or Set would be refused.
            expected.*c.field = ++value;
            SetItemText(dlg, c.id, std::to_wstring(value).c_str());
        }
        for (const CheckControl& c : kIntChecks) {
            // The ! turns any non-zero flag into 0 and zero into 1, the same values a click on the
            // box leads to.
            expected.*c.field = !(expected.*c.field);
            Click(dlg, c.id);
        }
        Click(dlg, IDC_SYNC_ENABLE);
        Click(dlg, IDC_SYNC_STARTUP);
        expected.m_bSyncEnable = true;
        expected.m_bSyncAtStartup = false;
        // Characters outside ASCII show that the server name passes through the dialog unchanged.
        SetItemText(dlg, IDC_SYNC_SERVER, L"時刻.example");
        expected.m_strSyncServer = L"時刻.example";
        Click(dlg, IDC_SET);
    });
    EXPECT_EQ(result, IDC_SET);
    ExpectSameConfig(g_config, expected);
    // Saving is the clock window's business, after it has applied the settings.
    EXPECT_FALSE(Stored(L"WHOUR"));
}

// Each check box reaches its own field and no other.
struct CheckCase {
    int id;
    // Makes on a copy of the sample the one change that the click should bring about. The lambdas
    // in the table capture nothing, so they convert to a plain function pointer.
    void (*toggle)(CClockConfig&);
};

// gtest finds this through the argument's type, so it must stay in the same namespace as
// CheckCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const CheckCase& c, std::ostream* out) {
    *out << "control " << c.id;
}

// WithParamInterface adds GetParam to the existing fixture, so SetUp and the profile work as in
// the tests without parameters.
class SettingsDialogCheck : public SettingsDialog, public testing::WithParamInterface<CheckCase> {};

TEST_P(SettingsDialogCheck, SetStoresItIntoItsFieldAlone) {
    const CheckCase c = GetParam();
    CClockConfig expected = SampleConfig();
    c.toggle(expected);
    CSettingsDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        // In the IDC_SYNC_STARTUP case the box is disabled, since the sample has sync off. The
        // click must still change it, and Set must still store it.
        Click(dlg, c.id);
        Click(dlg, IDC_SET);
    });
    EXPECT_EQ(result, IDC_SET);
    // Compares the whole configuration, so a box that also changed a neighbouring field would fail
    // here.
    ExpectSameConfig(g_config, expected);
}

INSTANTIATE_TEST_SUITE_P(
    EachCheckBox, SettingsDialogCheck,
    testing::Values(
        CheckCase{IDC_FRONT, [](CClockConfig& c) { c.m_bFront = c.m_bFront ? 0 : 1; }},
        CheckCase{IDC_DRAW_SECOND, [](CClockConfig& c) { c.m_bSecond = c.m_bSecond ? 0 : 1; }},
        CheckCase{IDC_NOMOVE, [](CClockConfig& c) { c.m_bNoMove = c.m_bNoMove ? 0 : 1; }},
        CheckCase{IDC_NOSIZE, [](CClockConfig& c) { c.m_bNoSize = c.m_bNoSize ? 0 : 1; }},
        CheckCase{IDC_SYNC_ENABLE, [](CClockConfig& c) { c.m_bSyncEnable = !c.m_bSyncEnable; }},
        CheckCase{IDC_SYNC_STARTUP,
                  [](CClockConfig& c) { c.m_bSyncAtStartup = !c.m_bSyncAtStartup; }}),
    [](const testing::TestParamInfo<CheckCase>& testInfo) {
        // gtest accepts only letters, digits and underscores in a test name, and the names must
        // differ. Id 1021 gives "Control1021".
        return "Control" + std::to_string(testInfo.param.id);
    });

// How the dialog can end, and whether the edits made before reach the configuration.
enum class Way { Set, Enter, Abort, Exit, Escape, CloseBox };
struct EndCase {
    Way way;
    INT_PTR result;
    // Whether the hour width and the second-hand flag edited in the test are expected to reach
    // g_config.
    bool stores;
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
};

void PrintTo(const EndCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsDialogEnd : public SettingsDialog, public testing::WithParamInterface<EndCase> {};

TEST_P(SettingsDialogEnd, StoresOnlyWhenSet) {
    const EndCase c = GetParam();
    CSettingsDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        // One edit and one check box are changed before every ending, both away from the sample's
        // values of 12 and 0.
        SetItemText(dlg, IDC_WIDTH_HOUR, L"9");
        Click(dlg, IDC_DRAW_SECOND);
        switch (c.way) {
        case Way::Set:
            Click(dlg, IDC_SET);
            break;
        case Way::Enter:
            // The key goes to an edit, not to the button: the dialog's own key handling has to
            // turn Enter into a press of the default button.
            PressKeyIn(dlg, IDC_START_MINUTE, VK_RETURN);
            break;
        case Way::Abort:
            Click(dlg, IDC_ABORT);
            break;
        case Way::Exit:
            Click(dlg, IDC_EXIT);
            break;
        case Way::Escape:
            // Escape ends the dialog with IDCANCEL, a different result from the 中止 button's
            // IDC_ABORT, though neither stores anything.
            PressKeyIn(dlg, IDC_WIDTH_HOUR, VK_ESCAPE);
            break;
        case Way::CloseBox:
            // Posted, so the command waits in the queue until the dialog's message loop takes it
            // out. It is the command that the title bar's close box gives.
            dlg.PostMessage(WM_SYSCOMMAND, SC_CLOSE);
            break;
        }
    });
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(g_config.m_nHourWidth, c.stores ? 9 : 12);
    EXPECT_EQ(g_config.m_bSecond, c.stores ? 1 : 0);
    // The window must be gone and the object detached from it, whichever way the dialog ended.
    EXPECT_EQ(dlg.GetSafeHwnd(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, SettingsDialogEnd,
                         testing::Values(EndCase{Way::Set, IDC_SET, true, "Set"},
                                         EndCase{Way::Enter, IDC_SET, true, "EnterInAnEdit"},
                                         EndCase{Way::Abort, IDC_ABORT, false, "Abort"},
                                         EndCase{Way::Exit, IDC_EXIT, false, "ExitHoralet"},
                                         EndCase{Way::Escape, IDCANCEL, false, "Escape"},
                                         EndCase{Way::CloseBox, IDCANCEL, false, "CloseBox"}),
                         [](const testing::TestParamInfo<EndCase>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// ---- validation ----

// Refused input: the message, the focus on the control, the dialog still open, nothing stored.
void ExpectRefused(HWND hDlg, int button, int control, const CString& message,
                   const CString& title) {
    // Clicks the button, answers any message box that appears and reports what was in it, so a
    // refusal cannot leave the test waiting for a user.
    const MessageBoxSeen box = ClickAnsweringMessageBox(hDlg, button);
    // Ends only this helper, not the calling test, which goes on with its next step.
    ASSERT_EQ(box.count, 1) << "control " << control;
    EXPECT_EQ(box.text, message) << "control " << control;
    EXPECT_EQ(box.title, title);
    // The control has to be enabled for this, so callers must not use the helper on a control that
    // sync has switched off.
    EXPECT_EQ(GetFocus(), GetDlgItem(hDlg, control));
    EXPECT_TRUE(IsWindowVisible(hDlg));
}

void ExpectAccepted(HWND hDlg, int button) {
    const MessageBoxSeen box = ClickAnsweringMessageBox(hDlg, button);
    // An unexpected message box is still answered and counted, so the test fails here and does not
    // hang.
    EXPECT_EQ(box.count, 0) << "refused";
}

TEST_F(SettingsDialog, EachIntegerEditKeepsToItsRange) {
    // So the hours edit is enabled and can take the focus.
    g_config.m_bSyncEnable = true;
    // The range and integer messages carry the application's name as title, unlike the message for
    // an empty server.
    const CString appName = AfxGetApp()->m_strAppName;
    const CClockConfig before = g_config;
    // Two expected results grow alongside the loop: every field at its upper limit for Apply, and
    // every field at its lower limit for Set.
    CClockConfig atHigh = g_config;
    CClockConfig atLow = g_config;
    CSettingsDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        for (const IntControl& c : kIntControls) {
            SCOPED_TRACE(testing::Message() << "control " << c.id);
            const SettingsField& field = FieldOf(c.field);
            // The nearest values outside on each side: for a range of 1 to 100 these are 0 and
            // 101.
            for (const int outside : {field.low - 1, field.high + 1}) {
                SetItemText(dlg, c.id, std::to_wstring(outside).c_str());
                ExpectRefused(dlg, IDC_SET, c.id, RangeMessage(field.low, field.high), appName);
                ExpectSameConfig(g_config, before);
            }
            // Leaves the edit at a valid value, so the next control is the only one out of range
            // and must be the one reported. It also tests that the upper limit itself is allowed.
            SetItemText(dlg, c.id, std::to_wstring(field.high).c_str());
            atHigh.*c.field = field.high;
            atLow.*c.field = field.low;
        }
        // Applying stores without ending, here with no owner to tell.
        ExpectAccepted(dlg, IDC_APPLY);
        // The dialog is still open here, so the values can only have come from Apply.
        ExpectSameConfig(g_config, atHigh);
        for (const IntControl& c : kIntControls)
            SetItemText(dlg, c.id, std::to_wstring(FieldOf(c.field).low).c_str());
        ExpectAccepted(dlg, IDC_SET);
    });
    EXPECT_EQ(result, IDC_SET);
    ExpectSameConfig(g_config, atLow);
}

TEST_F(SettingsDialog, TextThatIsNoIntegerIsRefused) {
    const CString appName = AfxGetApp()->m_strAppName;
    CSettingsDlg dlg;
    RunModal(dlg, [&] {
        // Nothing at all, letters, letters after digits, a blank inside, a sign alone, a number
        // too large for an int, and full-width digits. All get the plain integer message, not the
        // one about the range.
        for (const wchar_t* text : {L"", L"abc", L"12abc", L"1 2", L"-", L"99999999999", L"１２"}) {
            // The trace gives the length of the text, so "abc" and "1 2" both appear as #3.
            SCOPED_TRACE(testing::Message() << "text #" << wcslen(text));
            SetItemText(dlg, IDC_WIDTH_MINUTE, text);
            ExpectRefused(dlg, IDC_APPLY, IDC_WIDTH_MINUTE, L"整数を入力してください。", appName);
        }
        ExpectSameConfig(g_config, SampleConfig());
    });
}

TEST_F(SettingsDialog, FirstFailingMemberIsReportedNotFirstOnScreen) {
    const CString appName = AfxGetApp()->m_strAppName;
    CSettingsDlg dlg;
    RunModal(dlg, [&] {
        Click(dlg, IDC_FRONT);                     // member 9, read before the failure
        SetItemText(dlg, IDC_WIDTH_SCALE, L"0");   // member 22, first on screen
        SetItemText(dlg, IDC_END_HOUR, L"101");    // member 11
        SetItemText(dlg, IDC_WIDTH_SECOND, L"55"); // member 23, after both
        // Both the scale width and the end hour are wrong. The end hour is reported because the
        // form checks in member order, 11 before 22, although the scale width comes first on
        // screen.
        ExpectRefused(dlg, IDC_SET, IDC_END_HOUR, RangeMessage(0, 100), appName);
        // Members before the failing one have already reached the draft: the front flag went from
        // 1 to 0. The draft is not the configuration, which stays as it was.
        EXPECT_EQ(dlg.m_form.Draft().m_bFront, 0);
        // The 55 comes after the failing member and was not read, so the draft still has the
        // sample's 1.
        EXPECT_EQ(dlg.m_form.Draft().m_nSecondWidth, 1);
        ExpectSameConfig(g_config, SampleConfig());

        SetItemText(dlg, IDC_END_HOUR, L"100");
        // With the end hour corrected, the check gets as far as the next failing member, the scale
        // width. Its 0 is just below the lower limit of 1.
        ExpectRefused(dlg, IDC_SET, IDC_WIDTH_SCALE, RangeMessage(1, 100), appName);
        EXPECT_EQ(dlg.m_form.Draft().m_nHourEnd, 100);
        EXPECT_EQ(dlg.m_form.Draft().m_nSecondWidth, 1);
        ExpectSameConfig(g_config, SampleConfig());
    });
}

struct ServerCase {
    bool syncOn;
    const wchar_t* server;
    bool accepted;
    const char* name;
};

void PrintTo(const ServerCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsDialogServer : public SettingsDialog,
                             public testing::WithParamInterface<ServerCase> {};

TEST_P(SettingsDialogServer, EmptyServerIsRefusedOnlyWithSyncOn) {
    const ServerCase c = GetParam();
    // Starts from the opposite state, so that the single click on the sync box below leads to the
    // state the case asks for.
    g_config.m_bSyncEnable = !c.syncOn;
    CSettingsDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        Click(dlg, IDC_SYNC_ENABLE);
        SetItemText(dlg, IDC_SYNC_SERVER, c.server);
        if (c.accepted) {
            ExpectAccepted(dlg, IDC_SET);
            // Leaves only the lambda; the checks after RunModal still run.
            return;
        }
        // ExpectRefused is not used here because this message box has its own title and its owner
        // is checked as well.
        const MessageBoxSeen box = ClickAnsweringMessageBox(dlg, IDC_SET);
        ASSERT_EQ(box.count, 1);
        EXPECT_EQ(box.text, L"SNTPｻｰﾊﾞを指定してください");
        EXPECT_EQ(box.title, L"入力エラー");
        EXPECT_EQ(box.hOwner, dlg.GetSafeHwnd());
        EXPECT_EQ(GetFocus(), GetDlgItem(dlg, IDC_SYNC_SERVER));
        // The new sync state was on screen when the input was refused, and it must not have been
        // stored either.
        EXPECT_EQ(g_config.m_bSyncEnable, !c.syncOn);
        EXPECT_EQ(g_config.m_strSyncServer, L"ntp.example.jp");
    });
    // After a refusal the dialog is still open when the lambda returns, so the harness has to end
    // it and its own result comes back.
    EXPECT_EQ(result, c.accepted ? IDC_SET : kEndedByHarness);
    if (c.accepted) {
        EXPECT_EQ(g_config.m_bSyncEnable, c.syncOn);
        // The server is stored exactly as entered: three blanks count as a name and are not
        // trimmed.
        EXPECT_EQ(g_config.m_strSyncServer, c.server);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsDialogServer,
                         testing::Values(ServerCase{true, L"", false, "EmptyWithSyncOn"},
                                         ServerCase{false, L"", true, "EmptyWithSyncOff"},
                                         ServerCase{true, L"   ", true, "BlanksWithSyncOn"}),
                         [](const testing::TestParamInfo<ServerCase>& testInfo) {
                             // The case's name is used as it is, so each must be unique within the
                             // suite.
                             return std::string(testInfo.param.name);
                         });

TEST_F(SettingsDialog, InvalidHoursBlockEvenWithSyncCleared) {
    g_config.m_bSyncEnable = true;
    const CString appName = AfxGetApp()->m_strAppName;
    CSettingsDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        // Entered while the edit is enabled; clearing the sync box afterwards leaves the 101 in
        // it.
        SetItemText(dlg, IDC_SYNC_HOURS, L"101");
        Click(dlg, IDC_SYNC_ENABLE);
        // The point of the test depends on this: the value is refused although its control is
        // disabled.
        ASSERT_FALSE(IsEnabled(dlg, IDC_SYNC_HOURS));
        for (const int button : {IDC_SET, IDC_APPLY}) {
            // The focus is left out of the checks, because a disabled edit cannot take it.
            const MessageBoxSeen box = ClickAnsweringMessageBox(dlg, button);
            EXPECT_EQ(box.count, 1);
            EXPECT_EQ(box.text, RangeMessage(0, 100));
            EXPECT_EQ(box.title, appName);
        }
        // The lambda is called on the spot to build the expected configuration. Sync is still on
        // in it, because the cleared box was refused together with the hours.
        ExpectSameConfig(g_config, [] {
            CClockConfig c = SampleConfig();
            c.m_bSyncEnable = true;
            return c;
        }());
        Click(dlg, IDC_SYNC_ENABLE);
        // Zero is the lower limit for the hours and therefore valid.
        SetItemText(dlg, IDC_SYNC_HOURS, L"0");
        ExpectAccepted(dlg, IDC_SET);
    });
    EXPECT_EQ(result, IDC_SET);
    EXPECT_EQ(g_config.m_nSyncHours, 0);
    EXPECT_TRUE(g_config.m_bSyncEnable);
}

TEST_F(SettingsDialog, StoredValueOutOfRangeIsShownAndBlocksUntilCorrected) {
    // Written straight into the configuration, past the checks that the dialog makes on its own
    // input.
    g_config.m_nEdge = 250;
    g_config.m_nTransparency = -3;
    const CString appName = AfxGetApp()->m_strAppName;
    CSettingsDlg dlg;
    const INT_PTR result = RunModal(dlg, [&] {
        // Values outside the range are shown as they are and not pulled to the nearest limit.
        EXPECT_EQ(ItemText(dlg, IDC_WIDTH_EDGE), L"250");
        EXPECT_EQ(ItemText(dlg, IDC_TRANSPARENCY), L"-3");
        ExpectRefused(dlg, IDC_SET, IDC_WIDTH_EDGE, RangeMessage(1, 100), appName);
        SetItemText(dlg, IDC_WIDTH_EDGE, L"100");
        // Only one problem is reported at a time: the negative transparency comes up once the edge
        // width is valid.
        ExpectRefused(dlg, IDC_APPLY, IDC_TRANSPARENCY, RangeMessage(0, 100), appName);
        Click(dlg, IDC_ABORT);
    });
    EXPECT_EQ(result, IDC_ABORT);
    // Neither the edge's corrected 100 nor anything else was stored, since Apply was refused and
    // the dialog was then aborted.
    EXPECT_EQ(g_config.m_nEdge, 250);
    EXPECT_EQ(g_config.m_nTransparency, -3);
}

// ---- applying through the clock window ----

TEST_F(SettingsDialog, ApplyStoresAndHasTheClockWindowApplyAndSave) {
    // A real clock window runs underneath, and the settings dialog is opened from inside its modal
    // run.
    CClockDlg clock;
    CWinApp* pApp = AfxGetApp();
    RunModal(clock, [&] {
        // The dialog takes its owner from the application's main window, and Apply needs that
        // window to send its message to.
        pApp->m_pMainWnd = &clock;
        // Set again now that the clock window is open, so the test starts from the sample whatever
        // opening it did to g_config.
        g_config = SampleConfig();
        // SendMessage returns only after the window has handled the message, so the style can be
        // checked on the next line.
        clock.SendMessage(WM_APPLYSETTINGS);
        // The sample's front flag is on. This must hold first, or losing the topmost style later
        // would prove nothing.
        ASSERT_TRUE(GetWindowLongW(clock, GWL_EXSTYLE) & WS_EX_TOPMOST);

        // Opened the way the clock window opens it: without a parent, owned by the main window.
        CSettingsDlg dlg;
        const INT_PTR result = RunModal(dlg, [&] {
            EXPECT_EQ(GetWindow(dlg, GW_OWNER), clock.GetSafeHwnd());
            // A modal dialog disables its owner while it is open; the check after the run makes
            // sure that it is enabled again.
            EXPECT_FALSE(IsWindowEnabled(clock));
            Click(dlg, IDC_FRONT);
            SetItemText(dlg, IDC_WIDTH_MINUTE, L"7");
            Click(dlg, IDC_APPLY);
            EXPECT_TRUE(IsWindowVisible(dlg));
            EXPECT_EQ(g_config.m_bFront, 0);
            EXPECT_EQ(g_config.m_nMinuteWidth, 7);
            // Only the clock window saves, so these prove the message reached it in time.
            EXPECT_EQ(StoredDword(L"BFRONT"), 0u);
            EXPECT_EQ(StoredDword(L"WMINUTE"), 7u);
            // The front flag was just switched off, so the clock window must have applied the
            // change to itself as well as saved it.
            EXPECT_FALSE(GetWindowLongW(clock, GWL_EXSTYLE) & WS_EX_TOPMOST);

            // Changed after Apply and then aborted: the 8 must be lost, while the 7 applied
            // earlier stays in the configuration and in the profile.
            SetItemText(dlg, IDC_WIDTH_MINUTE, L"8");
            Click(dlg, IDC_ABORT);
        });
        EXPECT_EQ(result, IDC_ABORT);
        EXPECT_TRUE(IsWindowEnabled(clock));
        EXPECT_EQ(g_config.m_nMinuteWidth, 7);
        EXPECT_EQ(StoredDword(L"WMINUTE"), 7u);
    });
    // The clock object is local to this test, so the application must not keep a pointer to it
    // once its window has gone.
    EXPECT_EQ(pApp->m_pMainWnd, nullptr);
}

// ---- the notice line ----

TEST_F(SettingsDialog, ClickOnTheNoticeLineOpensTheHomePage) {
    // Has to exist before the click, so that it is in place when the page is opened.
    CBrowserRecorder browser;
    if (!browser.IsReady())
        GTEST_SKIP() << "the browser can be caught only under Wine";
    CSettingsDlg dlg;
    RunModal(dlg, [&] {
        HWND hNotice = GetDlgItem(dlg, IDC_HOMEPAGE);
        // A press and a release make up the click; the position is counted from the control's own
        // top left corner.
        SendMessageW(hNotice, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
        SendMessageW(hNotice, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
        EXPECT_TRUE(IsWindowVisible(dlg));
    });
    // The address arrives some time after the click, so messages are pumped until it is there or
    // the time limit runs out.
    ASSERT_TRUE(PumpUntil([&] { return !browser.Address().empty(); }, 20000));
    EXPECT_EQ(browser.Address(), L"https://www.kestrelware.example/horalet/");
}

} // namespace
