#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <sys/types.h>

class QLocalServer;
class QLocalSocket;

// One running application per user: the first launch listens on a local socket that only its
// user can reach; a later launch hands its paths to it and exits. A message is the paths' bytes,
// each followed by a NUL byte (the one byte a path cannot hold); an empty message asks the running
// instance to come to the front. Both ends talk only to a process of their own user: a launch that
// finds another user's socket opens its own window, and a connection from another user is dropped
// unread.
class InstanceChannel : public QObject {
    Q_OBJECT

public:
    // The user id of the process at the other end of a connected socket; none when unknown.
    using PeerCheck = std::function<std::optional<uid_t>(qintptr socketDescriptor)>;
    static std::optional<uid_t> peerUserId(qintptr socketDescriptor);

    // The user's socket, in a folder only the user can enter: the runtime folder when it is theirs,
    // else "tamsel-<uid>" in the temporary folder. Empty when neither can be had.
    static QString defaultName();
    // True when `folder` is the user's own and only they can enter it: made so when it is missing,
    // tightened when it is theirs with a wider mode, refused when it is a link or someone else's.
    static bool claimPrivateFolder(const std::filesystem::path& folder);

    explicit InstanceChannel(QString name = defaultName(), QObject* parent = nullptr,
                             PeerCheck peerCheck = &InstanceChannel::peerUserId);

    // Hands the paths to a running instance; false when none answered in time.
    bool sendToRunning(const std::vector<std::filesystem::path>& paths, int timeoutMs = 2000);
    // Starts listening, replacing a socket left behind by an instance that ended without
    // removing it. False when the socket cannot be made.
    bool listen();

signals:
    void pathsReceived(const std::vector<std::filesystem::path>& paths);

private:
    void accept(QLocalSocket* socket);
    bool isOwnUser(qintptr socketDescriptor) const;

    QString name_;
    PeerCheck peerCheck_;
    QLocalServer* server_ = nullptr;
};
