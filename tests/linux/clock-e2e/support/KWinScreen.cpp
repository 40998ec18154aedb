// org.kde.KWin.ScreenShot2 answers with the picture's layout and then writes its raw pixels into
// the pipe it was given, so the pipe is read while the call runs.
#include "tests/linux/clock-e2e/support/KWinScreen.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QDBusUnixFileDescriptor>
#include <QVariantMap>

#include <unistd.h>

#include <future>
#include <vector>

namespace {

// Reads until every write end of the pipe is closed or a read fails, then closes `fd`, which it
// owns.
std::vector<unsigned char> ReadToEnd(int fd) {
    std::vector<unsigned char> data;
    unsigned char buffer[65536];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        data.insert(data.end(), buffer, buffer + n);
    close(fd);
    return data;
}

} // namespace

QImage CaptureKWinWorkspace() {
    int fds[2];
    if (pipe(fds) != 0)
        return {};
    // A pipe holds only a limited amount, and a writer blocks once it is full. std::launch::async
    // makes the reader start now; a deferred one would not run until get().
    std::future<std::vector<unsigned char>> pixels =
        std::async(std::launch::async, ReadToEnd, fds[0]);
    QDBusInterface screenshot(QStringLiteral("org.kde.KWin"),
                              QStringLiteral("/org/kde/KWin/ScreenShot2"),
                              QStringLiteral("org.kde.KWin.ScreenShot2"));
    const QVariantMap options{{QStringLiteral("include-cursor"), false}};
    const QDBusReply<QVariantMap> reply =
        screenshot.call(QStringLiteral("CaptureWorkspace"), options,
                        QVariant::fromValue(QDBusUnixFileDescriptor(fds[1])));
    // Has to come before get(): while this end is open the reader sees no end of file, and get()
    // would wait forever.
    close(fds[1]); // KWin holds its own copy; the read ends when KWin closes that
    // Collected before the reply is checked, so the reader has finished on the failure path too.
    const std::vector<unsigned char> data = pixels.get();
    if (!reply.isValid())
        return {};
    const QVariantMap layout = reply.value();
    const int width = layout.value(QStringLiteral("width")).toInt();
    const int height = layout.value(QStringLiteral("height")).toInt();
    const int stride = layout.value(QStringLiteral("stride")).toInt();
    const auto format = static_cast<QImage::Format>(layout.value(QStringLiteral("format")).toInt());
    // A key absent from the layout reads as 0, so a missing width or height ends here. A stride of
    // 5120 and a height of 1024 need at least 5242880 bytes; a shorter transfer gives a null
    // image.
    if (width <= 0 || height <= 0 ||
        data.size() < static_cast<std::size_t>(stride) * static_cast<std::size_t>(height))
        return {};
    return QImage(data.data(), width, height, stride, format).convertToFormat(QImage::Format_RGB32);
}

bool KWinAnswers() {
    QDBusInterface kwin(QStringLiteral("org.kde.KWin"), QStringLiteral("/KWin"),
                        QStringLiteral("org.freedesktop.DBus.Peer"));
    // An error or a timeout comes back as an ErrorMessage, so only a real answer counts.
    return kwin.call(QStringLiteral("Ping")).type() == QDBusMessage::ReplyMessage;
}
