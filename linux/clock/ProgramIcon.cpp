// Read from the icon file built into the program.
#include "linux/clock/ProgramIcon.h"

QIcon ProgramIcon() {
    return QIcon(QStringLiteral(":/horalet/horalet.ico"));
}
