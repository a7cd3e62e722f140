/*
 * Keeps one running instance per user and program folder over a local socket named from a hash of
 * the folder's canonical path. A start first calls find_running, which connects, sends "front" or
 * "history" and waits for an answer. If nothing connects, the caller can use become_running to
 * listen on that name. For each request, serve then brings the window forward, optionally asks for
 * the history, and replies "done".
 */
#include "hosts/desktop/local_instance.h"

#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>

#include "hosts/device/emulated_window.h"
#include "platform/window.h"

namespace kelvaro::platform {

namespace {

constexpr int kConnectMs = 1000;
constexpr int kAnswerMs = 5000;
const QByteArray kFront = "front\n";
const QByteArray kHistory = "history\n";
const QByteArray kDone = "done\n";

}  // namespace

LocalInstance::~LocalInstance() {
    if (server_) server_->close();
}

QString LocalInstance::socket_name(std::string_view program_folder) {
    // One name per folder, however it was written.
    QString folder = QString::fromUtf8(program_folder.data(), program_folder.size());
    // canonicalFilePath is empty for a folder that does not exist, so the cleaned absolute path
    // takes its place and the same folder still yields the same name.
    QString canonical = QFileInfo(folder).canonicalFilePath();
    if (canonical.isEmpty()) canonical = QDir::cleanPath(QDir(folder).absolutePath());
    QByteArray hash =
        QCryptographicHash::hash(canonical.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An unset or relative XDG_RUNTIME_DIR is not used. The temporary-folder name carries getuid,
    // so users sharing that folder get different names.
    if (runtime.startsWith('/')) return runtime + "/kelvaro-" + QString::fromLatin1(hash);
    return QDir::tempPath() + "/kelvaro-" + QString::number(getuid()) + "-" +
           QString::fromLatin1(hash);
}

int LocalInstance::find_running(std::string_view program_folder, bool show_history) {
    QLocalSocket socket;
    socket.connectToServer(socket_name(program_folder));
    // No connection within one second means no instance is running, and 0 tells the caller to
    // become the running one.
    if (!socket.waitForConnected(kConnectMs)) return 0;
    socket.write(show_history ? kHistory : kFront);
    socket.waitForBytesWritten(kAnswerMs);
    // The running instance answers once it has come forward; a crashed one that still holds
    // the socket open answers nothing, which counts as found all the same.
    socket.waitForReadyRead(kAnswerMs);
    socket.disconnectFromServer();
    return 1;
}

int LocalInstance::become_running(std::string_view program_folder) {
    QString name = socket_name(program_folder);
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // Nobody answered on this name, so a socket file left there is from a crashed instance.
    QLocalServer::removeServer(name);
    if (!server_->listen(name)) {
        // Dropping the failed server leaves the destructor nothing to close.
        server_.reset();
        return 0;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(), [this] {
        while (QLocalSocket* peer = server_->nextPendingConnection()) serve(peer);
    });
    return 1;
}

void LocalInstance::serve(QLocalSocket* peer) {
    QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
    QObject::connect(peer, &QLocalSocket::readyRead, peer, [this, peer] {
        // readyRead can fire before the newline arrives, so nothing is read until a whole line is
        // there.
        if (!peer->canReadLine()) return;
        // readLine(64) takes at most 63 bytes. A longer or unknown request matches neither
        // constant and only gets "done".
        QByteArray request = peer->readLine(64);
        // The history message is sent before the window is brought forward.
        if (request == kHistory) window_.send_message(kMsgShowHistory, 0, 0);
        if (request == kHistory || request == kFront) window_.set_foreground();
        peer->write(kDone);
        peer->flush();
        peer->disconnectFromServer();
    });
}

}  // namespace kelvaro::platform
