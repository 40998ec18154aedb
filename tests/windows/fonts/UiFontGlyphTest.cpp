// Every text the program shows, checked against every font the system draws its user interface
// with: the menu, message, caption and status fonts, the dialog fonts under their usual names,
// the program's own dialogs as the system builds them from their templates, and the message boxes
// as they come up. A glyph a font lacks is drawn as a box on screen, while the text in memory is
// still right.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/sync/SyncResult.h"
#include "tests/windows/settings/DialogDriver.h"
#include "tests/windows/support/MenuItems.h"
#include "tests/windows/support/ModalRun.h"
#include "tests/windows/support/TestProfile.h"
#include "tests/windows/support/WindowText.h"
#include "windows/clock/ClockDlg.h"
#include "windows/config/AppConfig.h"
#include "windows/framework/WinApp.h"
#include "windows/res/resource.h"
#include "windows/settings/SettingsDlg.h"

namespace {

struct ShownText {
    std::string where;
    std::wstring text;
};

struct UiFont {
    std::string name;
    LOGFONTW font;
};

LOGFONTW FontOf(HWND hWnd) {
    LOGFONTW font{};
    const auto hFont = reinterpret_cast<HFONT>(SendMessageW(hWnd, WM_GETFONT, 0, 0));
    GetObjectW(hFont ? hFont : GetStockObject(SYSTEM_FONT), sizeof font, &font);
    return font;
}

// The characters of `text` that the font has no glyph for, as the face the system picked for it
// and a list of code points; empty when every glyph is there. Line breaks and tabs are layout,
// not glyphs.
std::string MissingGlyphs(const LOGFONTW& logFont, const std::wstring& text) {
    const HDC dc = CreateCompatibleDC(nullptr);
    const HFONT font = CreateFontIndirectW(&logFont);
    const HGDIOBJ old = SelectObject(dc, font);
    std::wstring shown;
    for (const wchar_t c : text)
        if (c >= L' ')
            shown += c;
    std::vector<WORD> glyphs(shown.size());
    GetGlyphIndicesW(dc, shown.c_str(), static_cast<int>(shown.size()), glyphs.data(),
                     GGI_MARK_NONEXISTING_GLYPHS);
    std::string missing;
    for (size_t i = 0; i < shown.size(); ++i) {
        if (glyphs[i] != 0xFFFF)
            continue;
        char code[12];
        snprintf(code, sizeof code, " U+%04X", static_cast<unsigned>(shown[i]));
        missing += code;
    }
    if (!missing.empty()) {
        wchar_t face[LF_FACESIZE] = {};
        GetTextFaceW(dc, LF_FACESIZE, face);
        missing = "drawn with " + Utf8(face) + ", no glyph for" + missing;
    }
    SelectObject(dc, old);
    DeleteObject(font);
    DeleteDC(dc);
    return missing;
}

void ExpectEveryGlyph(const std::vector<UiFont>& fonts, const std::vector<ShownText>& texts) {
    ASSERT_FALSE(texts.empty());
    for (const UiFont& font : fonts)
        for (const ShownText& shown : texts) {
            const std::string missing = MissingGlyphs(font.font, shown.text);
            EXPECT_EQ(missing, "") << font.name << " (asked for " << Utf8(font.font.lfFaceName)
                                   << "), " << shown.where << ": \"" << Utf8(shown.text) << "\"";
        }
}

LOGFONTW Named(const wchar_t* face, BYTE charset) {
    LOGFONTW font{};
    font.lfHeight = -11; // 8 points on a 96-dpi screen, as the system's dialogs ask
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = charset;
    wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return font;
}

// The fonts the system's own parts ask for: menus and message boxes take the non-client metrics,
// the system's dialogs the shell dialog names, in the character sets a non-Japanese system uses.
std::vector<UiFont> SystemFonts() {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    std::vector<UiFont> fonts = {{"menu font", metrics.lfMenuFont},
                                 {"message font", metrics.lfMessageFont},
                                 {"caption font", metrics.lfCaptionFont},
                                 {"small caption font", metrics.lfSmCaptionFont},
                                 {"status font", metrics.lfStatusFont}};
    for (const wchar_t* face : {L"MS Shell Dlg", L"MS Shell Dlg 2", L"Tahoma", L"MS UI Gothic"})
        for (const BYTE charset : {BYTE{ANSI_CHARSET}, BYTE{DEFAULT_CHARSET}})
            fonts.push_back({Utf8(face) + (charset == ANSI_CHARSET ? " ANSI" : " default"),
                             Named(face, charset)});
    return fonts;
}

class UiFontGlyphs : public testing::Test {
protected:
    void SetUp() override { g_config = CClockConfig(); }

    // A dialog of the program built from its template: its caption and every control's text,
    // and the font the system made for it.
    void ReadDialogTemplate(int id, const char* name) {
        const HWND hDlg = CreateDialogParamW(
            AfxGetInstanceHandle(), MAKEINTRESOURCEW(id), nullptr,
            [](HWND, UINT, WPARAM, LPARAM) -> INT_PTR { return FALSE; }, 0);
        ASSERT_NE(hDlg, nullptr) << name;
        texts.push_back({std::string(name) + " caption", WindowText(hDlg)});
        for (HWND child = GetWindow(hDlg, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
            // An icon's "text" is the icon's resource id.
            wchar_t className[16] = {};
            GetClassNameW(child, className, 16);
            const bool icon = _wcsicmp(className, L"Static") == 0 &&
                              (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON;
            if (!icon)
                texts.push_back({name, WindowText(child)});
        }
        dialogFonts.push_back({std::string(name) + " font", FontOf(hDlg)});
        DestroyWindow(hDlg);
    }

    // The tray menu and the system menu as the clock window builds them, and the result line
    // the settings dialog shows before and after a synchronisation.
    void ReadClockWindowTexts() {
        CClockDlg dlg;
        texts.push_back({"result line", dlg.m_strSyncResult.Str()});
        for (const bool succeeded : {true, false})
            texts.push_back(
                {"result line",
                 FormatSyncResult(LocalDateTime{2004, 8, 1, 9, 5, 7, 0}, succeeded).Str()});
        RunModal(dlg, [&] {
            const UINT_PTR watch = WatchForWindow(L"#32768", nullptr, [&](HWND menuWindow) {
                for (const MenuItem& item : ReadMenu(menuWindow))
                    texts.push_back({"tray menu", item.text});
                EndMenu();
            });
            dlg.SendMessage(WM_TRAYNOTIFY, 1, WM_RBUTTONDOWN);
            StopWatching(watch);
            const HMENU system = GetSystemMenu(dlg, FALSE);
            for (int i = 0; i < GetMenuItemCount(system); ++i) {
                wchar_t text[128] = {};
                GetMenuStringW(system, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
                texts.push_back({"system menu", text});
            }
        });
    }

    // The settings dialog's refusals, as the message boxes that the user sees, with their fonts.
    void ReadValidationMessages() {
        g_config.m_bSyncEnable = true;
        CSettingsDlg dlg;
        RunModal(dlg, [&] {
            const auto refuse = [&](int control, const wchar_t* input) {
                SetItemText(dlg, control, input);
                const MessageBoxSeen box = ClickAnsweringMessageBox(dlg, IDC_APPLY);
                EXPECT_EQ(box.count, 1) << Utf8(input);
                texts.push_back({"message box", box.text.Str()});
                texts.push_back({"message box title", box.title.Str()});
                messageBoxFonts.push_back({"message box text font", box.textFont});
                SetItemText(dlg, control, L"1");
            };
            refuse(IDC_WIDTH_SCALE, L"abc");
            refuse(IDC_WIDTH_SCALE, L"0");
            refuse(IDC_SYNC_SERVER, L"");
        });
        texts.push_back({"socket start-up message", AfxLoadString(IDP_SOCKETS_INIT_FAILED).Str()});
    }

    void ReadEveryText() {
        ReadDialogTemplate(IDD_ABOUTBOX, "About box");
        ReadDialogTemplate(IDD_SETTINGS, "settings dialog");
        ReadClockWindowTexts();
        ReadValidationMessages();
    }

    ScopedTestProfile profile;
    std::vector<ShownText> texts;
    std::vector<UiFont> dialogFonts;
    std::vector<UiFont> messageBoxFonts;
};

TEST_F(UiFontGlyphs, SystemFontsShowEveryTextOfTheProgram) {
    ReadEveryText();
    ExpectEveryGlyph(SystemFonts(), texts);
}

TEST_F(UiFontGlyphs, TheProgramsDialogsAndMessageBoxesShowEveryTextOfTheProgram) {
    ReadEveryText();
    ASSERT_EQ(messageBoxFonts.size(), 3u);
    std::vector<UiFont> fonts = dialogFonts;
    fonts.insert(fonts.end(), messageBoxFonts.begin(), messageBoxFonts.end());
    ExpectEveryGlyph(fonts, texts);
}

} // namespace
