// The program's icon, the same multi-size icon the Windows program carries.
#pragma once

#include <QIcon>

QIcon ProgramIcon();
