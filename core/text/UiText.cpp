// The text table. The Japanese column is what the program has always shown, byte for byte; the
// Windows resources carry the same strings in their dialog templates and a test holds the two
// together.
#include "core/text/UiText.h"

#include <array>

#include "HoraletVersion.h"

namespace {

using enum TextId;

// Gives the interface its texts in Japanese and English. The numeric value of a TextId is the
// index of its entry here, so a lookup is one array access without a search. The short form of
// UiText reads the language that SetUiLanguage stored and hands it to the long form, which picks
// the column. A new id needs its entry at the matching position, and placeholders such as %1 must
// stand in both columns.
constexpr std::array kTable{
    UiTextEntry{TraySettings, "tray-settings", L"環境設定", L"Settings"},
    UiTextEntry{TrayCancel, "tray-cancel", L"キャンセル", L"Cancel"},
    UiTextEntry{TrayExit, "tray-exit", L"終了", L"Exit"},
    UiTextEntry{AboutMenuItem, "about-menu-item", L"horalet のﾊﾞｰｼﾞｮﾝ情報(&A)...",
                L"&About horalet…"},
    UiTextEntry{AboutCaption, "about-caption", L"horaletのﾊﾞｰｼﾞｮﾝ情報", L"About horalet"},
    UiTextEntry{AboutVersion, "about-version", L"horalet Version " HORALET_VERSION_TEXT,
                L"horalet Version " HORALET_VERSION_TEXT},
    UiTextEntry{Copyright, "copyright", L"Copyright (C) KESTRELWARE", L"Copyright (C) KESTRELWARE"},
    UiTextEntry{Ok, "ok", L"OK", L"OK"},
    UiTextEntry{SettingsCaption, "settings-caption", L"環境設定 - horalet Ver",
                L"Settings - horalet version "},
    UiTextEntry{DisplayGroup, "display-group", L"表示設定", L"Display"},
    UiTextEntry{ColourHeading, "colour-heading", L"色", L"Colour"},
    UiTextEntry{WidthHeading, "width-heading", L"太さ\ndot", L"Width\npx"},
    UiTextEntry{StartHeading, "start-heading", L"開始位置\n%", L"Start\n%"},
    UiTextEntry{EndHeading, "end-heading", L"終了位置\n%", L"End\n%"},
    UiTextEntry{ScaleRow, "scale-row", L"目盛", L"Marks"},
    UiTextEntry{HourRow, "hour-row", L"時針", L"Hour hand"},
    UiTextEntry{MinuteRow, "minute-row", L"分針", L"Minute hand"},
    UiTextEntry{SecondRow, "second-row", L"秒針", L"Second hand"},
    UiTextEntry{EdgeRow, "edge-row", L"ｴｯｼﾞ", L"Edge"},
    UiTextEntry{KeyColourRow, "key-colour-row", L"透過", L"Transparent"},
    UiTextEntry{BackgroundRow, "background-row", L"背景", L"Background"},
    UiTextEntry{TransparencyHeading, "transparency-heading", L"透過率", L"Transparency"},
    UiTextEntry{StayOnTop, "stay-on-top", L"前面表示", L"Always on top"},
    UiTextEntry{LockPosition, "lock-position", L"移動禁止", L"Lock position"},
    UiTextEntry{DrawSecondHand, "draw-second-hand", L"秒針を描く", L"Show second hand"},
    UiTextEntry{LockSize, "lock-size", L"ｻｲｽﾞ変更禁止", L"Lock size"},
    UiTextEntry{SyncGroup, "sync-group", L"同期設定", L"Synchronisation"},
    UiTextEntry{SyncEnable, "sync-enable", L"時刻を合わせる", L"Synchronise the clock"},
    UiTextEntry{SyncServer, "sync-server", L"SNTPｻｰﾊﾞｱﾄﾞﾚｽ", L"SNTP server"},
    UiTextEntry{SyncTiming, "sync-timing", L"同期タイミング", L"When to synchronise"},
    UiTextEntry{SyncAtStartup, "sync-at-startup", L"horalet起動時", L"When horalet starts"},
    UiTextEntry{SyncEveryHours, "sync-every-hours", L"時間毎(0～100)", L"hours apart (0–100)"},
    UiTextEntry{SyncResultHeading, "sync-result-heading", L"同期結果", L"Last result"},
    UiTextEntry{HomePage, "home-page",
                L"Copyright (C) KESTRELWARE\nhttps://www.kestrelware.example/horalet/",
                L"Copyright (C) KESTRELWARE\nhttps://www.kestrelware.example/horalet/"},
    UiTextEntry{SetButton, "set-button", L"設定", L"OK"},
    UiTextEntry{AbortButton, "abort-button", L"中止", L"Cancel"},
    UiTextEntry{ExitButton, "exit-button", L"horalet終了", L"Exit horalet"},
    UiTextEntry{ApplyButton, "apply-button", L"適用", L"Apply"},
    UiTextEntry{NotSynchronised, "not-synchronised", L"-同期していません-",
                L"- not synchronised yet -"},
    UiTextEntry{SyncSucceeded, "sync-succeeded", L"成功", L"succeeded"},
    UiTextEntry{SyncFailed, "sync-failed", L"失敗", L"failed"},
    UiTextEntry{InputErrorTitle, "input-error-title", L"入力エラー", L"Invalid Entry"},
    UiTextEntry{ServerMissing, "server-missing", L"SNTPｻｰﾊﾞを指定してください",
                L"Please enter an SNTP server."},
    UiTextEntry{NotAnInteger, "not-an-integer", L"整数を入力してください。",
                L"Please enter a whole number."},
    UiTextEntry{IntegerOutOfRange, "integer-out-of-range",
                L"%1 から %2 までの整数を入力してください。",
                L"Please enter a whole number from %1 to %2."},
    UiTextEntry{SocketsInitFailed, "sockets-init-failed", L"Windows ｿｹｯﾄの初期化に失敗しました。",
                L"Windows Sockets could not be started."},
    UiTextEntry{ProductName, "product-name", L"horalet ｱﾌﾟﾘｹｰｼｮﾝ", L"horalet application"},
    UiTextEntry{SettingsNotSaved, "settings-not-saved",
                L"設定を保存できませんでした。\n%1\n前に保存した設定はそのまま残っています。",
                L"The settings could not be saved.\n%1\nThe settings saved before are kept."},
};

// Compares each entry's id with its own index. With the TrayExit entry moved to index 1, the id's
// value 2 would differ from 1 and the result would be false. The loop runs over the entries, not
// over the enum, so an id added at the enum's end needs its entry added by hand.
constexpr bool InIdOrder() {
    for (size_t i = 0; i < kTable.size(); ++i)
        if (static_cast<size_t>(kTable[i].m_id) != i)
            return false;
    return true;
}
// Checked while compiling, so an entry out of place stops the build instead of showing another
// entry's text at run time.
static_assert(InIdOrder(), "the table is looked up by position");

// Japanese holds until the first call of SetUiLanguage. It is a plain variable without a lock, so
// the language should be set while no other thread is reading texts.
UiLanguage g_uiLanguage = UiLanguage::Japanese;

} // namespace

// The span views the static table itself: nothing is copied, it stays valid as long as the program
// runs, and its order is that of the ids.
std::span<const UiTextEntry> UiTextTable() {
    return kTable;
}

const wchar_t* UiText(TextId id, UiLanguage language) {
    // The index is not checked, so the id must be one that has an entry; Ok, for example, reads
    // index 7.
    const UiTextEntry& entry = kTable[static_cast<size_t>(id)];
    // Japanese is the only value tested for; any other language gets the English text. Both are
    // string literals, so the caller never frees the result.
    return language == UiLanguage::Japanese ? entry.m_pszJapanese : entry.m_pszEnglish;
}

// Affects later lookups only. A pointer fetched earlier still leads to the old language's text, so
// text already on display has to be fetched again.
void SetUiLanguage(UiLanguage language) {
    g_uiLanguage = language;
}

UiLanguage CurrentUiLanguage() {
    return g_uiLanguage;
}

// The language is read anew at each call, so the same id can give a different text after a switch.
const wchar_t* UiText(TextId id) {
    return UiText(id, g_uiLanguage);
}
