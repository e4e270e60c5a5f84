#include "platform/qt/single_instance.h"

#include <QDir>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QRegularExpression>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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
constexpr int ListenBacklog = 16;
constexpr mode_t SocketMode = 0600;  // the user's alone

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

bool Address(const QByteArray& path, sockaddr_un& address) {
  address = {};
  address.sun_family = AF_UNIX;
  if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path) return false;
  std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
  return true;
}

// Whether a program listens on the socket file: a refused connection (or
// no file) says nobody does; a connection made or a full queue
// (EAGAIN) says somebody does, however slow to answer.
bool SomebodyListens(const QByteArray& path) {
  sockaddr_un address;
  if (!Address(path, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return true;  // cannot tell: leave the file alone
  const int result = ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
  const int reason = errno;
  ::close(fd);
  return result == 0 || (reason != ECONNREFUSED && reason != ENOENT);
}

}  // namespace

// A socket's name is a file name: the display's ":" and "." and "/" become "_".
QString DefaultInstanceName() {
  QString display = DisplayName();
  display.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9-]")), QStringLiteral("_"));
  return QStringLiteral("ZorviTrainer-%1-%2").arg(::getuid()).arg(display);
}

SingleInstance::SingleInstance(QString name, QObject* parent, TInstanceLimits limits)
    : QObject(parent), ServerName(std::move(name)), Limits(limits) {}

SingleInstance::~SingleInstance() {
  if (ListenFd < 0) return;
  delete Incoming;
  // Another trainer may have taken the name since (after this one stopped
  // answering): its socket file is not this one's to remove.
  struct stat info {};
  const QByteArray path = QFile::encodeName(SocketPath());
  if (::lstat(path.constData(), &info) == 0 && info.st_dev == BoundDevice && info.st_ino == BoundInode)
    ::unlink(path.constData());
  ::close(ListenFd);
}

// As QLocalSocket finds a server by name: a name without a folder is in
// the folder for temporary files.
QString SingleInstance::SocketPath() const {
  if (ServerName.startsWith(QLatin1Char('/'))) return ServerName;
  return QDir::cleanPath(QDir::tempPath() + QLatin1Char('/') + ServerName);
}

bool SingleInstance::IsRunning() {
  QLocalSocket socket;
  socket.connectToServer(SocketPath());
  if (!socket.waitForConnected(ConnectTimeoutMs)) return false;
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::AskRunningToRaise() {
  QLocalSocket socket;
  socket.connectToServer(SocketPath());
  if (!socket.waitForConnected(ConnectTimeoutMs)) return false;
  socket.write(RaiseRequest);
  socket.waitForBytesWritten(ConnectTimeoutMs);
  socket.disconnectFromServer();
  return true;
}

bool SingleInstance::HandText(const std::string& text) {
  if (qsizetype(text.size()) > MaxHandedBytes) return false;
  QLocalSocket socket;
  socket.connectToServer(SocketPath());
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

bool SingleInstance::Bind(const QByteArray& path) {
  sockaddr_un address;
  if (!Address(path, address)) return false;
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  struct stat info {};
  // Nobody can connect before listen, so the mode is set in time.
  const bool bound = ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
                     ::chmod(path.constData(), SocketMode) == 0 && ::lstat(path.constData(), &info) == 0 &&
                     ::listen(fd, ListenBacklog) == 0;
  if (!bound) {
    ::close(fd);
    return false;
  }
  ListenFd = fd;
  BoundDevice = info.st_dev;
  BoundInode = info.st_ino;
  return true;
}

bool SingleInstance::Listen(std::function<void()> raise, std::function<bool(const std::string&)> take) {
  Raise = std::move(raise);
  Take = std::move(take);
  const QByteArray path = QFile::encodeName(SocketPath());
  if (!Bind(path)) {
    if (errno != EADDRINUSE || SomebodyListens(path)) return false;
    // A socket left by a program that did not end cleanly.
    ::unlink(path.constData());
    if (!Bind(path)) return false;
  }
  Incoming = new QSocketNotifier(ListenFd, QSocketNotifier::Read, this);
  connect(Incoming, &QSocketNotifier::activated, this, [this] { Accept(); });
  return true;
}

void SingleInstance::Accept() {
  for (;;) {
    const int fd = ::accept4(ListenFd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) return;
    if (int(Pending.size()) >= Limits.MaxClients) {
      ::close(fd);
      continue;
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(fd)) {
      ::close(fd);
      delete socket;
      continue;
    }
    // Nothing beyond the request line is taken from the kernel until its
    // text is granted: a client cannot fill the trainer's memory.
    socket->setReadBufferSize(MaxRequestLine);
    TClient& client = Pending[socket];
    client.Stall = new QTimer(socket);
    client.Stall->setSingleShot(true);
    client.Stall->setInterval(Limits.StallTimeoutMs);
    connect(client.Stall, &QTimer::timeout, this, [this, socket] { Drop(socket); });
    client.Stall->start();
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { Forget(socket); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    if (socket->bytesAvailable() > 0) Read(socket);
  }
}

void SingleInstance::Drop(QLocalSocket* socket) {
  Forget(socket);
  socket->abort();
}

// Once: the disconnection of a dropped client comes after its dropping.
void SingleInstance::Forget(QLocalSocket* socket) {
  const auto found = Pending.find(socket);
  if (found == Pending.end()) return;
  AnnouncedBytes -= found->second.Announced;
  Pending.erase(found);
  socket->deleteLater();
}

// A request is a line, and for a text the bytes it announces; it may come
// in pieces, which wait on the socket until it is whole.
void SingleInstance::Read(QLocalSocket* socket) {
  const auto found = Pending.find(socket);
  if (found == Pending.end()) return;
  TClient& client = found->second;
  client.Stall->start();
  const QByteArray head = socket->peek(MaxRequestLine);
  const qsizetype end = head.indexOf('\n');
  if (end < 0) {
    if (head.size() >= MaxRequestLine) Drop(socket);  // no request of ours
    return;
  }
  const QByteArray line = head.left(end + 1);
  if (line == RaiseRequest) {
    socket->readLine();
    if (Raise) Raise();
    return;
  }
  if (!line.startsWith(TextRequest)) {
    Drop(socket);
    return;
  }
  bool number = false;
  const qlonglong size = line.mid(qsizetype(std::strlen(TextRequest))).trimmed().toLongLong(&number);
  if (client.Announced == 0) {
    if (!number || size < 0 || size > MaxHandedBytes - AnnouncedBytes) {
      socket->write(RefusedAnswer);
      socket->flush();
      socket->disconnectFromServer();
      Forget(socket);
      return;
    }
    client.Announced = qsizetype(size) + 1;  // an empty text holds its place too
    AnnouncedBytes += client.Announced;
    socket->setReadBufferSize(line.size() + qsizetype(size));
  }
  if (socket->bytesAvailable() < line.size() + size) return;
  socket->read(line.size());
  const QByteArray text = socket->read(qsizetype(size));
  const bool taken = Take && Take(text.toStdString());
  socket->write(taken ? TakenAnswer : RefusedAnswer);
  socket->flush();
  AnnouncedBytes -= client.Announced;
  client.Announced = 0;
  socket->setReadBufferSize(MaxRequestLine);
}
