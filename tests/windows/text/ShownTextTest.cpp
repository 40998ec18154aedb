// Every text the Windows program shows, in each language, against the text table, string for
// string: the dialogs as the program builds them from its resources, the tray and system menus,
// the result line, the message boxes and the string table. In English, where the texts are
// longer than the Japanese the templates were first laid out for, each one must also fit its
// control in the font the dialog really got.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/sync/SyncResult.h"
#include "core/text/UiText.h"
#include "tests/support/SettingsTestConfig.h"
#include "tests/windows/settings/DialogDriver.h"
#include "tests/windows/support/MenuItems.h"
#include "tests/windows/support/ModalRun.h"
#include "tests/windows/support/TestProfile.h"
#include "tests/windows/support/WindowText.h"
#include "windows/clock/AboutDlg.h"
#include "windows/clock/ClockDlg.h"
#include "windows/config/AppConfig.h"
#include "windows/framework/ResourceLanguage.h"
#include "windows/framework/WinApp.h"
#include "windows/res/resource.h"
#include "windows/settings/SettingsDlg.h"

namespace {

using enum TextId;

std::wstring ClassOf(HWND hWnd) {
    wchar_t name[32] = {};
    GetClassNameW(hWnd, name, 32);
    return name;
}

// The program's language for one test, as the application object sets it at start.
class LanguageScope {
public:
    explicit LanguageScope(UiLanguage language) {
        SetUiLanguage(language);
        AfxSetResourceLanguage(language == UiLanguage::Japanese
                                   ? MAKELANGID(LANG_JAPANESE, SUBLANG_DEFAULT)
                                   : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    }
    ~LanguageScope() {
        SetUiLanguage(UiLanguage::Japanese);
        AfxSetResourceLanguage(MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    }
};

// The texts of the controls that have one of their own, in template (tab) order: the edits show
// values, the swatches nothing, and the result line what the clock last did.
std::vector<std::wstring> ControlTexts(HWND hDlg) {
    std::vector<std::wstring> texts;
    for (HWND child = GetWindow(hDlg, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG style = GetWindowLongW(child, GWL_STYLE);
        const bool picture =
            _wcsicmp(ClassOf(child).c_str(), L"Static") == 0 && (style & SS_TYPEMASK) != SS_LEFT &&
            (style & SS_TYPEMASK) != SS_CENTER && (style & SS_TYPEMASK) != SS_LEFTNOWORDWRAP;
        if (_wcsicmp(ClassOf(child).c_str(), L"Edit") == 0 || picture ||
            GetDlgCtrlID(child) == IDC_SYNC_RESULT)
            continue;
        texts.push_back(WindowText(child));
    }
    return texts;
}

std::vector<std::wstring> TableTexts(UiLanguage language, std::initializer_list<TextId> ids) {
    std::vector<std::wstring> texts;
    for (const TextId id : ids)
        texts.push_back(UiText(id, language));
    return texts;
}

const std::initializer_list<TextId> kSettingsControls = {
    ColourHeading,  WidthHeading,        StartHeading, EndHeading,   ScaleRow,
    HourRow,        MinuteRow,           SecondRow,    EdgeRow,      KeyColourRow,
    BackgroundRow,  TransparencyHeading, StayOnTop,    LockPosition, DrawSecondHand,
    LockSize,       SyncEnable,          SyncServer,   SyncTiming,   SyncAtStartup,
    SyncEveryHours, SyncResultHeading,   HomePage,     SetButton,    AbortButton,
    ExitButton,     ApplyButton,         DisplayGroup, SyncGroup};
const std::initializer_list<TextId> kAboutControls = {AboutVersion, Copyright, Ok};

// How far a text drawn in a control's own font overruns the room the control gives it, in
// pixels; zero or less when it fits. Each line of a multi-line text on its own.
int Overrun(HWND hControl, const std::wstring& text, int room) {
    const HDC dc = GetDC(hControl);
    const HGDIOBJ old =
        SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(hControl, WM_GETFONT, 0, 0)));
    int widest = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(L'\n', start);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring line = text.substr(start, end - start);
        // A mnemonic's "&" is drawn as the underline under the next letter.
        if (!(GetWindowLongW(hControl, GWL_STYLE) & SS_NOPREFIX) &&
            _wcsicmp(ClassOf(hControl).c_str(), L"Static") == 0)
            std::erase(line, L'&');
        SIZE size{};
        GetTextExtentPoint32W(dc, line.c_str(), static_cast<int>(line.size()), &size);
        widest = std::max<int>(widest, size.cx);
        start = end + 1;
    }
    SelectObject(dc, old);
    ReleaseDC(hControl, dc);
    return widest - room;
}

// The room a control leaves for its text: check boxes lose their box and its gap, push buttons
// and group boxes their frames.
int TextRoom(HWND hControl) {
    RECT client{};
    GetClientRect(hControl, &client);
    const int width = client.right - client.left;
    if (_wcsicmp(ClassOf(hControl).c_str(), L"Button") != 0)
        return width;
    switch (GetWindowLongW(hControl, GWL_STYLE) & BS_TYPEMASK) {
    case BS_AUTOCHECKBOX:
    case BS_CHECKBOX:
        return width - GetSystemMetrics(SM_CXMENUCHECK) - 4;
    case BS_GROUPBOX:
        return width - 16;
    default:
        return width - 2 * GetSystemMetrics(SM_CXEDGE) - 4;
    }
}

void ExpectEveryTextFits(HWND hDlg, const char* dialog) {
    for (HWND child = GetWindow(hDlg, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        const std::wstring text = WindowText(child);
        if (text.empty() || _wcsicmp(ClassOf(child).c_str(), L"Edit") == 0)
            continue;
        EXPECT_LE(Overrun(child, text, TextRoom(child)), 0)
            << dialog << ": \"" << Utf8(text) << "\" runs past its control";
    }
}

class ShownTexts : public testing::TestWithParam<UiLanguage> {
protected:
    void SetUp() override { g_config = CClockConfig(); }
    UiLanguage Language() const { return GetParam(); }

    ScopedTestProfile profile;
    LanguageScope language{GetParam()};
};

TEST_P(ShownTexts, SettingsDialog) {
    CSettingsDlg dlg;
    RunModal(dlg, [&] {
        EXPECT_EQ(WindowText(dlg), std::wstring(UiText(SettingsCaption, Language())) + L"2.0");
        EXPECT_EQ(ControlTexts(dlg), TableTexts(Language(), kSettingsControls));
        if (Language() == UiLanguage::English)
            ExpectEveryTextFits(dlg, "settings dialog");
        // The longest result lines the clock can show, in the result line's own control.
        const HWND result = GetDlgItem(dlg, IDC_SYNC_RESULT);
        for (const bool succeeded : {true, false}) {
            const std::wstring line =
                FormatSyncResult(LocalDateTime{2004, 12, 31, 23, 59, 59, 0}, succeeded).Str();
            if (Language() == UiLanguage::English) {
                EXPECT_LE(Overrun(result, line, TextRoom(result)), 0) << Utf8(line);
            }
        }
        dlg.EndDialog(IDCANCEL);
    });
}

TEST_P(ShownTexts, AboutBox) {
    CAboutDlg dlg;
    RunModal(dlg, [&] {
        EXPECT_EQ(WindowText(dlg), UiText(AboutCaption, Language()));
        EXPECT_EQ(ControlTexts(dlg), TableTexts(Language(), kAboutControls));
        if (Language() == UiLanguage::English)
            ExpectEveryTextFits(dlg, "About box");
        dlg.EndDialog(IDOK);
    });
}

TEST_P(ShownTexts, TrayMenuAboutItemAndTheResultLine) {
    CClockDlg dlg;
    EXPECT_EQ(dlg.m_strSyncResult.Str(), UiText(NotSynchronised, Language()));
    std::vector<std::wstring> tray;
    RunModal(dlg, [&] {
        const UINT_PTR watch = WatchForWindow(L"#32768", nullptr, [&](HWND menuWindow) {
            for (const MenuItem& item : ReadMenu(menuWindow))
                if (!item.text.empty())
                    tray.push_back(item.text);
            EndMenu();
        });
        dlg.SendMessage(WM_TRAYNOTIFY, 1, WM_RBUTTONDOWN);
        StopWatching(watch);
    });
    EXPECT_EQ(tray, TableTexts(Language(), {TraySettings, TrayCancel, TrayExit}));
    // The system menu's item; the clock's window has no system menu to show it in on Wine.
    EXPECT_EQ(AfxLoadString(IDS_ABOUTBOX).Str(), UiText(AboutMenuItem, Language()));
}

TEST_P(ShownTexts, MessageBoxes) {
    g_config = SampleConfig();
    g_config.m_bSyncEnable = true;
    CSettingsDlg dlg;
    std::vector<MessageBoxSeen> boxes;
    RunModal(dlg, [&] {
        const auto refuse = [&](int control, const wchar_t* input) {
            SetItemText(dlg, control, input);
            boxes.push_back(ClickAnsweringMessageBox(dlg, IDC_APPLY));
            SetItemText(dlg, control, L"1");
        };
        refuse(IDC_WIDTH_SCALE, L"abc");
        refuse(IDC_WIDTH_SCALE, L"0"); // from 1 to 100
        refuse(IDC_SYNC_SERVER, L"");
        dlg.EndDialog(IDCANCEL);
    });
    ASSERT_EQ(boxes.size(), 3u);
    std::wstring range = UiText(IntegerOutOfRange, Language());
    range.replace(range.find(L"%1"), 2, L"1");
    range.replace(range.find(L"%2"), 2, L"100");
    EXPECT_EQ(boxes[0].text.Str(), UiText(NotAnInteger, Language()));
    EXPECT_EQ(boxes[1].text.Str(), range);
    EXPECT_EQ(boxes[2].text.Str(), UiText(ServerMissing, Language()));
    EXPECT_EQ(boxes[2].title.Str(), UiText(InputErrorTitle, Language()));
    EXPECT_EQ(AfxLoadString(IDP_SOCKETS_INIT_FAILED).Str(), UiText(SocketsInitFailed, Language()));
}

// Both language blocks of the version resource, as Explorer's properties page reads them.
TEST(VersionResource, ProductNameInBothLanguages) {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::vector<BYTE> block(GetFileVersionInfoSizeW(path, nullptr));
    ASSERT_FALSE(block.empty());
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, static_cast<DWORD>(block.size()), block.data()));
    const auto productName = [&](const wchar_t* translation) {
        void* value = nullptr;
        UINT length = 0;
        const std::wstring subBlock =
            std::wstring(L"\\StringFileInfo\\") + translation + L"\\ProductName";
        if (!VerQueryValueW(block.data(), subBlock.c_str(), &value, &length) || length == 0)
            return std::wstring();
        return std::wstring(static_cast<const wchar_t*>(value));
    };
    EXPECT_EQ(productName(L"041104b0"), UiText(ProductName, UiLanguage::Japanese));
    EXPECT_EQ(productName(L"040904b0"), UiText(ProductName, UiLanguage::English));
}

INSTANTIATE_TEST_SUITE_P(Languages, ShownTexts,
                         testing::Values(UiLanguage::Japanese, UiLanguage::English),
                         [](const testing::TestParamInfo<UiLanguage>& language) {
                             return language.param == UiLanguage::Japanese ? "Japanese" : "English";
                         });

} // namespace
