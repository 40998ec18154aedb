// The one reading of an integer field and the two refusals, shared by both settings dialogs.
#include "core/settings/IntegerInput.h"

#include <climits>

#include "core/text/UiText.h"

namespace {

bool IsBlank(wchar_t c) {
    return c == L' ' || c == L'\t';
}

} // namespace

// Only ASCII digits: what counts as a digit must not depend on the C runtime in use.
bool ParseIntegerInput(const std::wstring& text, int& value) {
    size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        negative = text[i++] == L'-';
    const size_t firstDigit = i;
    long long magnitude = 0;
    for (; i < text.size() && text[i] >= L'0' && text[i] <= L'9'; ++i) {
        magnitude = magnitude * 10 + (text[i] - L'0');
        // A number too long for an int is no int at all, not a wrapped one.
        if (magnitude > static_cast<long long>(INT_MAX) + 1)
            return false;
    }
    if (i == firstDigit)
        return false;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    const long long signedValue = negative ? -magnitude : magnitude;
    if (i != text.size() || signedValue > INT_MAX || signedValue < INT_MIN)
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

std::wstring NotAnIntegerMessage() {
    return UiText(TextId::NotAnInteger);
}

std::wstring OutOfRangeMessage(int low, int high) {
    std::wstring message = UiText(TextId::IntegerOutOfRange);
    // The languages put the numbers in different places: each goes where its mark stands.
    message.replace(message.find(L"%1"), 2, std::to_wstring(low));
    message.replace(message.find(L"%2"), 2, std::to_wstring(high));
    return message;
}
