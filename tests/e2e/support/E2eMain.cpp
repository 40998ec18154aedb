// The end-to-end suite's entry: the tests, with system error boxes kept off the screen.
#include <gtest/gtest.h>

#include <windows.h>

int main(int argc, char** argv) {
    // Inherited by every clock the tests start: a missing file or a fault ends that process with a
    // code the test reports, instead of leaving a message box on the display waiting for a click.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
