// The text table, the choice of language, and the texts the core puts together in each language.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/settings/IntegerInput.h"
#include "core/sync/SyncResult.h"
#include "core/text/UiText.h"

namespace {

// Every test leaves the program's language as it found it.
class LanguageScope {
public:
    // The old language is read in the initialiser list, before the body replaces it.
    explicit LanguageScope(UiLanguage language) : m_previous(CurrentUiLanguage()) {
        SetUiLanguage(language);
    }
    // Runs on every normal way out of the scope, including the early return of a failed ASSERT.
    ~LanguageScope() { SetUiLanguage(m_previous); }

private:
    UiLanguage m_previous;
};

TEST(UiText, EveryEntryHasBothLanguagesAndAKeyOfItsOwn) {
    std::set<std::string> keys;
    for (const UiTextEntry& entry : UiTextTable()) {
        // insert reports false in second when the key is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(keys.insert(entry.m_pszKey).second) << entry.m_pszKey;
        // Wrapped in std::wstring so that characters are compared, not pointers.
        EXPECT_NE(std::wstring(entry.m_pszJapanese), L"") << entry.m_pszKey;
        EXPECT_NE(std::wstring(entry.m_pszEnglish), L"") << entry.m_pszKey;
        EXPECT_EQ(UiText(entry.m_id, UiLanguage::Japanese), entry.m_pszJapanese);
        EXPECT_EQ(UiText(entry.m_id, UiLanguage::English), entry.m_pszEnglish);
    }
}

TEST(UiText, EnglishHasNoJapaneseLeftInIt) {
    // The range runs from the ideographic space through kana and the common kanji to the
    // full-width forms; accented Latin letters and dashes such as U+2013 lie below it and pass.
    for (const UiTextEntry& entry : UiTextTable())
        for (const wchar_t* p = entry.m_pszEnglish; *p; ++p)
            EXPECT_FALSE(*p >= 0x3000 && *p <= 0xFFEF) << entry.m_pszKey;
}

TEST(UiLanguageChoice, FirstSpokenLanguageInTheUsersOrderElseEnglish) {
    struct Case {
        std::vector<std::string> tags;
        UiLanguage expected;
    };
    // Case and whatever follows - or _ make no difference, but the language part must match whole,
    // so jav is not ja. Languages the program does not speak are passed over: de, ja gives
    // Japanese, while fr, en, ja stops at en.
    const Case cases[] = {
        {{"ja"}, UiLanguage::Japanese},
        {{"ja-JP"}, UiLanguage::Japanese},
        {{"ja_JP.UTF-8"}, UiLanguage::Japanese},
        {{"JA_jp"}, UiLanguage::Japanese},
        {{"en-US"}, UiLanguage::English},
        {{"en_GB.UTF-8"}, UiLanguage::English},
        {{"de-DE", "de"}, UiLanguage::English},
        {{"de", "ja"}, UiLanguage::Japanese},
        {{"fr", "en", "ja"}, UiLanguage::English},
        {{"jav"}, UiLanguage::English}, // Javanese, not Japanese
        {{"C"}, UiLanguage::English},
        {{}, UiLanguage::English},
    };
    for (const Case& c : cases) {
        std::string list;
        for (const std::string& tag : c.tags)
            list += tag + " ";
        EXPECT_EQ(ChooseUiLanguage(c.tags), c.expected) << list;
    }
}

TEST(UiText, TheCoresSentencesInEachLanguage) {
    {
        // The inner braces end this scope before the English one begins, so the original language
        // is back in between.
        const LanguageScope japanese(UiLanguage::Japanese);
        EXPECT_EQ(OutOfRangeMessage(-5, 100), L"-5 から 100 までの整数を入力してください。");
        EXPECT_EQ(NotAnIntegerMessage(), L"整数を入力してください。");
        EXPECT_EQ(FormatSyncResult({2004, 8, 1, 9, 5, 7, 0}, false), L"2004/08/01  9:05:07 失敗");
    }
    const LanguageScope english(UiLanguage::English);
    EXPECT_EQ(OutOfRangeMessage(-5, 100), L"Please enter a whole number from -5 to 100.");
    EXPECT_EQ(NotAnIntegerMessage(), L"Please enter a whole number.");
    // The same date and time as in Japanese, only the word differs.
    EXPECT_EQ(FormatSyncResult({2004, 8, 1, 9, 5, 7, 0}, true), L"2004/08/01  9:05:07 succeeded");
    EXPECT_EQ(FormatSyncResult({2104, 12, 31, 23, 59, 59, 0}, false),
              L"2104/12/31 23:59:59 failed");
}

} // namespace
