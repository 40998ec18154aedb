// Read from the icon file built into the program.
#include "linux/clock/ProgramIcon.h"

#include <QtGlobal>

// The resources live in a static library, whose initialiser nothing would otherwise pull in.
// Outside any namespace, as the initialiser it declares is a global function.
static void LoadResources() {
    Q_INIT_RESOURCE(horalet_linux);
}

QIcon ProgramIcon() {
    LoadResources();
    return QIcon(QStringLiteral(":/horalet/horalet.ico"));
}
