// Every text either edition shows, in Japanese and in English, and the rule that picks the
// language from the user's preferred interface languages.
#pragma once

#include <span>
#include <string>
#include <vector>

enum class UiLanguage { Japanese, English };

enum class TextId {
    TraySettings,
    TrayCancel,
    TrayExit,
    AboutMenuItem,
    AboutCaption,
    AboutVersion,
    Copyright,
    Ok,
    SettingsCaption,
    DisplayGroup,
    ColourHeading,
    WidthHeading,
    StartHeading,
    EndHeading,
    ScaleRow,
    HourRow,
    MinuteRow,
    SecondRow,
    EdgeRow,
    KeyColourRow,
    BackgroundRow,
    TransparencyHeading,
    StayOnTop,
    LockPosition,
    DrawSecondHand,
    LockSize,
    SyncGroup,
    SyncEnable,
    SyncServer,
    SyncTiming,
    SyncAtStartup,
    SyncEveryHours,
    SyncResultHeading,
    HomePage,
    SetButton,
    AbortButton,
    ExitButton,
    ApplyButton,
    NotSynchronised,
    SyncSucceeded,
    SyncFailed,
    InputErrorTitle,
    ServerMissing,
    NotAnInteger,
    IntegerOutOfRange,
    SocketsInitFailed,
    ProductName,
    SettingsNotSaved,
};

struct UiTextEntry {
    TextId m_id;
    const char* m_pszKey; // stable name for translation catalogues
    const wchar_t* m_pszJapanese;
    const wchar_t* m_pszEnglish;
};

// In TextId order, one entry per text.
std::span<const UiTextEntry> UiTextTable();

const wchar_t* UiText(TextId id, UiLanguage language);

// The language a program chose once at start; Japanese until it chooses.
void SetUiLanguage(UiLanguage language);
UiLanguage CurrentUiLanguage();
const wchar_t* UiText(TextId id);

// The first language in the user's order that horalet speaks wins; English when there is none.
// Tags as "ja", "ja-JP", "ja_JP.UTF-8" or "en-GB".
UiLanguage ChooseUiLanguage(const std::vector<std::string>& preferredTags);
