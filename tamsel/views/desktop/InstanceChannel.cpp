/*
 * Passes file paths from a newly launched process to one already running, over a local socket in a
 * private folder. The sender connects, checks the peer's user, writes one message and disconnects;
 * the disconnect marks the end of the message. The receiver gathers the bytes of each connection
 * separately and emits the decoded paths once it closes. A launch should try sendToRunning()
 * before listen(), because listen() may remove a socket that is in its way.
 */
#include "views/desktop/InstanceChannel.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSharedPointer>
#include <cerrno>

namespace fs = std::filesystem;

namespace {

// More than any real hand-over; a peer that sends more is cut off.
constexpr qsizetype messageLimit = qsizetype{256} * 1024 * 1024;

// "/a" and "/b" become "/a", NUL, "/b", NUL. An empty path is skipped, as it would add only a
// stray NUL.
QByteArray encode(const std::vector<fs::path>& paths) {
    QByteArray message;
    for (const auto& path : paths) {
        const std::string& bytes = path.native();
        if (bytes.empty()) continue;
        message.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
        message.append('\0');
    }
    return message;
}

// The final NUL makes split() return an empty last part, which the test for a leading slash drops
// along with relative paths.
std::vector<fs::path> decode(const QByteArray& message) {
    std::vector<fs::path> paths;
    for (const QByteArray& part : message.split('\0'))
        if (part.startsWith('/'))
            paths.emplace_back(std::string(part.constData(), static_cast<std::size_t>(part.size())));
    return paths;
}

}  // namespace

// The kernel supplies these credentials, so they do not depend on anything the peer sends.
std::optional<uid_t> InstanceChannel::peerUserId(qintptr socketDescriptor) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(static_cast<int>(socketDescriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        size != sizeof credentials)
        return std::nullopt;
    return credentials.uid;
}

QString InstanceChannel::defaultName() {
    const QString socket = QStringLiteral("/tamsel.socket");
    // Under su or sudo the runtime folder may still be the first user's.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // A relative value is ignored, and a folder that cannot be claimed leads on to the temporary
    // folder.
    if (runtime.startsWith(QLatin1Char('/')) && claimPrivateFolder(runtime.toStdString())) return runtime + socket;
    const QString fallback = QDir::tempPath() + QStringLiteral("/tamsel-%1").arg(geteuid());
    if (claimPrivateFolder(fallback.toStdString())) return fallback + socket;
    return {};
}

bool InstanceChannel::claimPrivateFolder(const fs::path& folder) {
    // An existing entry is no failure yet; whether it is a folder of this user is settled below.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    // Opened without following a link, so the checks and the mode change apply to what was found.
    const int descriptor = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status {};
    // The mask 077 picks the group and other bits: 0755 leaves 055, so the mode is reduced to
    // 0700, while 0700 leaves 0 and is kept.
    const bool claimed = fstat(descriptor, &status) == 0 && status.st_uid == geteuid() &&
                         ((status.st_mode & 077) == 0 || fchmod(descriptor, 0700) == 0);
    close(descriptor);
    return claimed;
}

InstanceChannel::InstanceChannel(QString name, QObject* parent, PeerCheck peerCheck)
    : QObject(parent), name_(std::move(name)), peerCheck_(std::move(peerCheck)) {}

bool InstanceChannel::isOwnUser(qintptr socketDescriptor) const {
    // An empty optional never equals a user id, so a peer whose user is unknown is refused.
    return peerCheck_(socketDescriptor) == geteuid();
}

bool InstanceChannel::sendToRunning(const std::vector<fs::path>& paths, int timeoutMs) {
    if (name_.isEmpty()) return false;
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    // Another user's socket gets nothing: this launch opens a window of its own.
    if (!isOwnUser(socket.socketDescriptor())) {
        socket.abort();
        return false;
    }
    socket.write(encode(paths));
    // The timeout applies to each wait, so a long message may take longer in total as long as
    // bytes keep moving.
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(timeoutMs)) return false;
    socket.disconnectFromServer();
    // The socket may already be closed at this point, and waiting is valid only while it is not.
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
    return true;
}

bool InstanceChannel::listen() {
    if (name_.isEmpty()) return false;
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        // The name may be taken by a leftover socket file, so it is removed and listening is tried
        // once more.
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_)) return false;
    }
    // Several connections may be queued by the time the signal is handled, so the queue is
    // emptied.
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) accept(socket);
    });
    return true;
}

void InstanceChannel::accept(QLocalSocket* socket) {
    if (!isOwnUser(socket->socketDescriptor())) {
        socket->abort();
        socket->deleteLater();
        return;
    }
    // Both handlers share this buffer, and it is freed when the socket and its connections are
    // gone.
    auto message = QSharedPointer<QByteArray>::create();
    connect(socket, &QLocalSocket::readyRead, socket, [socket, message] {
        message->append(socket->readAll());
        if (message->size() > messageLimit) socket->abort();
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, message] {
        // Picks up bytes that arrived with the close. The size is tested again so that a message
        // that was cut off is not delivered in part; an empty one is delivered as an empty list.
        message->append(socket->readAll());
        socket->deleteLater();
        if (message->size() <= messageLimit) emit pathsReceived(decode(*message));
    });
}
