// What both settings dialogs take for an integer, and the two refusals they show.
#include <gtest/gtest.h>

#include <climits>

#include "core/settings/IntegerInput.h"

namespace {

// The value column counts only for accepted rows; in refused rows it is filler that no check
// reads.
struct Case {
    const wchar_t* text;
    bool accepted;
    int value;
};

TEST(IntegerInput, ReadsWhatTheDialogsAccept) {
    const Case cases[] = {
        {L"0", true, 0},
        {L"100", true, 100},
        {L" \t42 ", true, 42},
        {L"+7", true, 7},
        {L"-5", true, -5},
        {L"2147483647", true, INT_MAX},
        {L"-2147483648", true, INT_MIN},
        {L"2147483648", false, 0},
        {L"99999999999999999999", false, 0},
        {L"", false, 0},
        {L" ", false, 0},
        {L"-", false, 0},
        {L"1x", false, 0},
        {L"1 2", false, 0},
        {L"１２", false, 0}, // full-width digits are not ASCII digits
        {L"0x10", false, 0},
    };
    for (const Case& c : cases) {
        // A starting value found in no row shows whether a refusal writes to the output. For
        // "2147483648", one above INT_MAX, the parse must return false and leave 12345 in place,
        // not a 0 or a clamped number.
        int value = 12345;
        EXPECT_EQ(ParseIntegerInput(c.text, value), c.accepted) << '"' << c.text << '"';
        EXPECT_EQ(value, c.accepted ? c.value : 12345) << '"' << c.text << '"';
    }
}

TEST(IntegerInput, Messages) {
    EXPECT_EQ(NotAnIntegerMessage(), L"整数を入力してください。");
    EXPECT_EQ(OutOfRangeMessage(1, 100), L"1 から 100 までの整数を入力してください。");
}

} // namespace
