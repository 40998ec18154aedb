// Values as decimal text in an INI file; anything that is not a 32-bit number reads as missing.
#include "linux/config/QtProfileStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdint>
#include <limits>

#include "linux/config/PrivateFolder.h"

namespace {

QString Key(const wchar_t* section, const wchar_t* entry) {
    return QString::fromWCharArray(section) + QLatin1Char('/') + QString::fromWCharArray(entry);
}

} // namespace

CQtProfileStore::CQtProfileStore(const QString& filePath)
    : m_settings(filePath, QSettings::IniFormat) {}

QString CQtProfileStore::DefaultFilePath(const QString& programName) {
    // GenericConfigLocation already honours $XDG_CONFIG_HOME and falls back to ~/.config.
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(base).filePath(QStringLiteral("KESTRELWARE/") + programName +
                               QStringLiteral(".conf"));
}

unsigned CQtProfileStore::ReadInt(const wchar_t* section, const wchar_t* entry, int defaultValue) {
    const QVariant stored = m_settings.value(Key(section, entry));
    bool isNumber = false;
    const qlonglong value = stored.toString().trimmed().toLongLong(&isNumber, 10);
    // A colour written by hand as an unsigned number is as good as its signed form.
    if (!isNumber || value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::uint32_t>::max())
        return static_cast<unsigned>(defaultValue);
    return static_cast<unsigned>(static_cast<std::uint32_t>(value));
}

CString CQtProfileStore::ReadString(const wchar_t* section, const wchar_t* entry,
                                    const wchar_t* defaultValue) {
    const QVariant stored = m_settings.value(Key(section, entry));
    if (!stored.isValid())
        return CString(defaultValue);
    return CString(stored.toString().toStdWString());
}

bool CQtProfileStore::WriteInt(const wchar_t* section, const wchar_t* entry, int value) {
    m_settings.setValue(Key(section, entry), value);
    return true;
}

bool CQtProfileStore::WriteString(const wchar_t* section, const wchar_t* entry,
                                  const wchar_t* value) {
    m_settings.setValue(Key(section, entry), QString::fromWCharArray(value));
    return true;
}

bool CQtProfileStore::Flush() {
    // QSettings would make a missing folder open to all.
    MakePrivateFolder(QFileInfo(m_settings.fileName()).path());
    // QSettings writes through a temporary file and renames it, and refuses to write over a
    // file it could not read, so a failure leaves the old file whole.
    m_settings.sync();
    return m_settings.status() == QSettings::NoError;
}
