// The word to the user when the settings file could not be written: the settings just made are
// not lost without their knowing.
#pragma once

#include <QString>

class QWidget;

// A message box over the dialog that is open, else over `window`.
void TellSettingsNotSaved(QWidget* window, const QString& filePath);

// At the end there is no window left to speak through: stderr, and the system log, which is the
// journal on a systemd machine.
void ReportSettingsNotSaved(const QString& filePath);
