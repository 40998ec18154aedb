// CQtProfileStore: the per-user profile as an INI file under the user's configuration folder.
#pragma once

#include <QSettings>
#include <QString>

#include "core/config/ProfileStore.h"

class CQtProfileStore : public CProfileStore {
public:
    explicit CQtProfileStore(const QString& filePath);

    // $XDG_CONFIG_HOME (or ~/.config) / KESTRELWARE / <program file name>.conf
    static QString DefaultFilePath(const QString& programName);

    unsigned ReadInt(const wchar_t* section, const wchar_t* entry, int defaultValue) override;
    CString ReadString(const wchar_t* section, const wchar_t* entry,
                       const wchar_t* defaultValue) override;
    bool WriteInt(const wchar_t* section, const wchar_t* entry, int value) override;
    bool WriteString(const wchar_t* section, const wchar_t* entry, const wchar_t* value) override;

    // Puts what was written into the file; false when the file could not be read or written,
    // in which case the file keeps what it held.
    bool Flush();

    QString FilePath() const { return m_settings.fileName(); }

private:
    QSettings m_settings;
};
