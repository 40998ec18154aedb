// getpwuid_r rather than getpwuid: the buffer is ours, and nothing else can overwrite it.
#include "linux/app/UserHome.h"

#include <QByteArray>
#include <QtGlobal>

#include <pwd.h>
#include <unistd.h>

#include <vector>

void TakeHomeFromPasswordDatabase() {
    if (!qEnvironmentVariableIsEmpty("HOME"))
        return;
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384u);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        qputenv("HOME", QByteArray(found->pw_dir));
}
