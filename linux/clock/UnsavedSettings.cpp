// The settings file keeps what it held (it is replaced whole or not at all), and both words say
// so: the user need not fear for the settings saved before.
#include "linux/clock/UnsavedSettings.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>
#include <syslog.h>

#include "linux/text/UiTr.h"

void TellSettingsNotSaved(QWidget* window, const QString& filePath) {
    QWidget* const over =
        QApplication::activeModalWidget() ? QApplication::activeModalWidget() : window;
    QMessageBox::warning(over, QStringLiteral("horalet"),
                         Tr(TextId::SettingsNotSaved).arg(filePath));
}

void ReportSettingsNotSaved(const QString& filePath) {
    const QByteArray text =
        QStringLiteral("the settings could not be saved to %1; the file keeps what it held")
            .arg(filePath)
            .toLocal8Bit();
    std::fprintf(stderr, "horalet: %s\n", text.constData());
    ::openlog("horalet", LOG_PID, LOG_USER);
    ::syslog(LOG_WARNING, "%s", text.constData());
    ::closelog();
}
