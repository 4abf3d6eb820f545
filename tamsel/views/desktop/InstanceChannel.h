#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <filesystem>
#include <vector>

class QLocalServer;
class QLocalSocket;

// One running application per user: the first launch listens on a local socket that only its
// user can reach; a later launch hands its paths to it and exits. A message is the paths' bytes,
// each followed by a NUL byte (the one byte a path cannot hold); an empty message asks the running
// instance to come to the front.
class InstanceChannel : public QObject {
    Q_OBJECT

public:
    // The user's socket: in the runtime folder when there is one, else named with the user id.
    static QString defaultName();

    explicit InstanceChannel(QString name = defaultName(), QObject* parent = nullptr);

    // Hands the paths to a running instance; false when none answered in time.
    bool sendToRunning(const std::vector<std::filesystem::path>& paths, int timeoutMs = 2000);
    // Starts listening, replacing a socket left behind by an instance that ended without
    // removing it. False when the socket cannot be made.
    bool listen();

signals:
    void pathsReceived(const std::vector<std::filesystem::path>& paths);

private:
    void accept(QLocalSocket* socket);

    QString name_;
    QLocalServer* server_ = nullptr;
};
