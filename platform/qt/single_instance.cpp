#include "platform/qt/single_instance.h"

#include <QGuiApplication>
#include <QLocalSocket>
#include <QRegularExpression>

#include <cstring>

#include <unistd.h>

namespace {

constexpr int ConnectTimeoutMs = 500;
// The running instance answers from its event loop, which waits while its
// engine thinks: the answer may take as long as a think.
constexpr int AnswerTimeoutMs = 120000;
constexpr const char* RaiseRequest = "raise\n";
constexpr const char* TextRequest = "text ";  // then the size in bytes, a line end and the text
constexpr const char* TakenAnswer = "taken\n";
constexpr const char* RefusedAnswer = "refused\n";
constexpr qsizetype MaxRequestLine = 64;

// The display the window goes to: Wayland's under Wayland, else X's.
QString DisplayName() {
  const bool wayland = QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
  const QString display = qEnvironmentVariable(wayland ? "WAYLAND_DISPLAY" : "DISPLAY");
  return (wayland ? QStringLiteral("wayland-") : QString()) + display;
}

bool WriteAll(QLocalSocket& socket, const QByteArray& bytes) {
  if (socket.write(bytes) != bytes.size()) return false;
  while (socket.bytesToWrite() > 0)
    if (!socket.waitForBytesWritten(AnswerTimeoutMs)) return false;
  return true;
}

}  // namespace

// A socket's name is a file name: the display's ":" and "." and "/" become "_".
QString DefaultInstanceName() {
  QString display = DisplayName();
  display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]")), QStringLiteral("_"));
  return QStringLiteral("ZorviTrainer-%1-%2").arg(::getuid()).arg(display);
}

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

bool SingleInstance::HandText(const std::string& text) {
  if (qsizetype(text.size()) > MaxHandedBytes) return false;
  QLocalSocket socket;
  socket.connectToServer(ServerName);
  if (!socket.waitForConnected(ConnectTimeoutMs)) return false;
  QByteArray request = QByteArray(TextRequest) + QByteArray::number(qulonglong(text.size())) + '\n';
  request.append(text.data(), qsizetype(text.size()));
  if (!WriteAll(socket, request)) return false;
  while (!socket.canReadLine())
    if (!socket.waitForReadyRead(AnswerTimeoutMs)) return false;
  const bool taken = socket.readLine() == TakenAnswer;
  socket.disconnectFromServer();
  return taken;
}

// A request is a line, and for a text the bytes it announces; it may come
// in pieces, which wait on the socket until it is whole.
void SingleInstance::Read(QLocalSocket* socket) {
  const QByteArray head = socket->peek(MaxRequestLine);
  const qsizetype end = head.indexOf('\n');
  if (end < 0) {
    if (head.size() >= MaxRequestLine) socket->readAll();  // no request of ours
    return;
  }
  const QByteArray line = head.left(end + 1);
  if (line == RaiseRequest) {
    socket->readLine();
    if (Raise) Raise();
    return;
  }
  if (!line.startsWith(TextRequest)) {
    socket->readAll();
    return;
  }
  bool number = false;
  const qlonglong size = line.mid(qsizetype(std::strlen(TextRequest))).trimmed().toLongLong(&number);
  if (!number || size < 0 || size > MaxHandedBytes) {
    socket->readAll();
    socket->write(RefusedAnswer);
    return;
  }
  if (socket->bytesAvailable() < line.size() + size) return;
  socket->read(line.size());
  const QByteArray text = socket->read(qsizetype(size));
  const bool taken = Take && Take(text.toStdString());
  socket->write(taken ? TakenAnswer : RefusedAnswer);
  socket->flush();
}

void SingleInstance::Listen(std::function<void()> raise, std::function<bool(const std::string&)> take) {
  Raise = std::move(raise);
  Take = std::move(take);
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
      connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    }
  });
}
