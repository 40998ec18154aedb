// Choosing the interface language from the user's list of preferred languages.
#include "core/text/UiText.h"

#include <cctype>
#include <optional>

namespace {

// Only the language subtag counts: "ja-JP", "ja_JP.UTF-8" and "JA" are all Japanese.
std::string PrimarySubtag(const std::string& tag) {
    std::string primary;
    for (char c : tag) {
        if (c == '-' || c == '_' || c == '.' || c == '@')
            break;
        primary += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return primary;
}

std::optional<UiLanguage> SpokenLanguage(const std::string& tag) {
    const std::string primary = PrimarySubtag(tag);
    if (primary == "ja")
        return UiLanguage::Japanese;
    if (primary == "en")
        return UiLanguage::English;
    return std::nullopt;
}

} // namespace

UiLanguage ChooseUiLanguage(const std::vector<std::string>& preferredTags) {
    for (const std::string& tag : preferredTags)
        if (const auto language = SpokenLanguage(tag))
            return *language;
    return UiLanguage::English;
}
