// mkdir(2) rather than QDir::mkpath: Qt makes every missing folder with the umask's permissions,
// which leave a new ~/.config open to every local user.
#include "linux/config/PrivateFolder.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

bool MakePrivateFolder(const QString& path) {
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    qsizetype end = 0;
    while (end < absolute.size()) {
        end = absolute.indexOf(QLatin1Char('/'), end + 1);
        if (end < 0)
            end = absolute.size();
        // A folder another start has just made is as good as our own.
        ::mkdir(QFile::encodeName(absolute.left(end)).constData(), S_IRWXU);
    }
    return QFileInfo(absolute).isDir();
}
