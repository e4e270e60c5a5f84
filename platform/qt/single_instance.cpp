#include "platform/qt/single_instance.h"

#include <QLocalSocket>

#include <unistd.h>

namespace {

constexpr int ConnectTimeoutMs = 500;
constexpr const char* RaiseRequest = "raise\n";

}  // namespace

QString DefaultInstanceName() { return QStringLiteral("ZorviTrainer-%1").arg(::getuid()); }

SingleInstance::SingleInstance(QString name, QObject* parent) : QObject(parent), ServerName(std::move(name)) {}

bool SingleInstance::IsRunning() {
  QLocalSocket socket;
  socket.connectToServer(ServerName);
  if (!socket.waitForConnected(ConnectTimeoutMs)) return false;
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::AskRunningToRaise() {
  QLocalSocket socket;
  socket.connectToServer(ServerName);
  if (!socket.waitForConnected(ConnectTimeoutMs)) return false;
  socket.write(RaiseRequest);
  socket.waitForBytesWritten(ConnectTimeoutMs);
  socket.disconnectFromServer();
  return true;
}

void SingleInstance::Listen(std::function<void()> raise) {
  Raise = std::move(raise);
  Server = new QLocalServer(this);
  Server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!Server->listen(ServerName)) {
    // A socket left by a program that did not end cleanly.
    QLocalServer::removeServer(ServerName);
    Server->listen(ServerName);
  }
  connect(Server, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* socket = Server->nextPendingConnection()) {
      connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
        if (socket->readAll().contains("raise") && Raise) Raise();
      });
    }
  });
}
