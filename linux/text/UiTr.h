// The table's texts in Qt: each through the translation catalogue of the chosen language, which
// Qt's own dialogs follow too.
#pragma once

#include <QString>

#include "core/text/UiText.h"

QString Tr(TextId id);
// The language is chosen when the application object is made, from the user's interface
// languages (LANGUAGE, LC_ALL, LC_MESSAGES, LANG): horalet's catalogue and, in Japanese, Qt's own.

// Back to Qt's own English, for what must read the same in every language (the command line).
void RemoveUiTranslators();
