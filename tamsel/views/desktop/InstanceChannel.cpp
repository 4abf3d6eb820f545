#include "views/desktop/InstanceChannel.h"

#include <unistd.h>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSharedPointer>
#include <QStandardPaths>

namespace fs = std::filesystem;

namespace {

// More than any real hand-over; a peer that sends more is cut off.
constexpr qsizetype messageLimit = 256 * 1024 * 1024;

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

std::vector<fs::path> decode(const QByteArray& message) {
    std::vector<fs::path> paths;
    for (const QByteArray& part : message.split('\0'))
        if (part.startsWith('/'))
            paths.emplace_back(std::string(part.constData(), static_cast<std::size_t>(part.size())));
    return paths;
}

}  // namespace

QString InstanceChannel::defaultName() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty()) return runtime + QStringLiteral("/tamsel.socket");
    return QStringLiteral("tamsel-%1").arg(getuid());
}

InstanceChannel::InstanceChannel(QString name, QObject* parent) : QObject(parent), name_(std::move(name)) {}

bool InstanceChannel::sendToRunning(const std::vector<fs::path>& paths, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(name_);
    if (!socket.waitForConnected(timeoutMs)) return false;
    socket.write(encode(paths));
    while (socket.bytesToWrite() > 0)
        if (!socket.waitForBytesWritten(timeoutMs)) return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(timeoutMs);
    return true;
}

bool InstanceChannel::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(name_)) {
        QLocalServer::removeServer(name_);
        if (!server_->listen(name_)) return false;
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_->nextPendingConnection()) accept(socket);
    });
    return true;
}

void InstanceChannel::accept(QLocalSocket* socket) {
    auto message = QSharedPointer<QByteArray>::create();
    connect(socket, &QLocalSocket::readyRead, socket, [socket, message] {
        message->append(socket->readAll());
        if (message->size() > messageLimit) socket->abort();
    });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket, message] {
        message->append(socket->readAll());
        socket->deleteLater();
        if (message->size() <= messageLimit) emit pathsReceived(decode(*message));
    });
}
