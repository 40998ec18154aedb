// The framework's message boxes as the system shows them: the icon each kind gets when the caller
// names none, and the caller's own icon otherwise.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/CaseName.h"
#include "tests/windows/support/ModalRun.h"
#include "windows/framework/WinApp.h"

namespace {

struct IconCase {
    const char* what;
    UINT type;
    // A system icon id, or null for a box without an icon.
    const wchar_t* icon;
    int press;
};

void PrintTo(const IconCase& c, std::ostream* out) {
    *out << c.what;
}

// The icon the box shows, if any: the one static control of icon style in it.
HICON ShownIcon(HWND box) {
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && IsWindowVisible(child))
            return reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
    }
    return nullptr;
}

class MessageBoxIcon : public testing::TestWithParam<IconCase> {};

TEST_P(MessageBoxIcon, IsTheOneItsButtonsCallFor) {
    const IconCase& c = GetParam();
    bool shown = false;
    HICON icon = nullptr;
    const UINT_PTR watch = WatchForWindow(L"#32770", nullptr, [&](HWND box) {
        shown = true;
        icon = ShownIcon(box);
        PostMessageW(box, WM_COMMAND, static_cast<WPARAM>(c.press), 0);
    });
    EXPECT_EQ(AfxMessageBox(L"horalet", c.type), c.press);
    StopWatching(watch);
    ASSERT_TRUE(shown);
    EXPECT_EQ(icon, c.icon ? LoadIconW(nullptr, c.icon) : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MessageBoxIcon,
    testing::Values(IconCase{"OK", MB_OK, IDI_EXCLAMATION, IDOK},
                    IconCase{"OK and Cancel", MB_OKCANCEL, IDI_EXCLAMATION, IDCANCEL},
                    IconCase{"Yes and No", MB_YESNO, IDI_QUESTION, IDNO},
                    IconCase{"Yes, No and Cancel", MB_YESNOCANCEL, IDI_QUESTION, IDYES},
                    // The other kinds have no icon of their own.
                    IconCase{"Retry and Cancel", MB_RETRYCANCEL, nullptr, IDRETRY},
                    // An icon the caller gives is kept, whatever the buttons.
                    IconCase{"OK with a stop sign", MB_OK | MB_ICONSTOP, IDI_HAND, IDOK},
                    IconCase{"Yes and No with information", MB_YESNO | MB_ICONINFORMATION,
                             IDI_ASTERISK, IDYES},
                    IconCase{"OK with a question", MB_OK | MB_ICONQUESTION, IDI_QUESTION, IDOK}),
    [](const testing::TestParamInfo<IconCase>& testInfo) {
        return WordsName(testInfo.param.what);
    });

} // namespace
