// One running trainer per user and desktop: a second start finds the first
// through a local socket, asks it to come to the front, hands it the game
// it was started with, and ends.
//
// The socket is the listening trainer's own: a socket file left behind is
// replaced only when nothing answers on it (a refused connection), never
// when a trainer is there but slow to accept (stopped, or its queue full),
// and the file is removed at the end only while it is still the one this
// trainer bound. What a client may send is bounded: a few clients at once,
// the texts announced by all of them together at most MaxHandedBytes, and
// a client that stops sending is dropped after a while.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <sys/types.h>

#include <functional>
#include <map>
#include <string>

class QLocalSocket;
class QSocketNotifier;
class QTimer;

// A text handed over is refused above this size.
constexpr qsizetype MaxHandedBytes = qsizetype(64) << 20;

struct TInstanceLimits {
  int MaxClients = 4;  // at once; more are closed as they come
  // A client that sends nothing for this long is dropped; long enough for
  // a start on a loaded machine, which sends its text at once.
  int StallTimeoutMs = 30000;
};

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(QString name, QObject* parent = nullptr, TInstanceLimits limits = {});
  ~SingleInstance() override;
  // True when another instance answers.
  bool IsRunning();
  // Asks the running instance to come to the front; false when none answers.
  bool AskRunningToRaise();
  // Hands a text to the running instance and waits for its answer; true
  // when it took the text.
  bool HandText(const std::string& text);
  // Starts answering later starts: raise runs for each of them, take for
  // each text handed over, and answers whether it took it. False when
  // another trainer holds the socket, which is then left to it.
  bool Listen(std::function<void()> raise, std::function<bool(const std::string&)> take);
  const QString& Name() const { return ServerName; }
  // The socket file's path.
  QString SocketPath() const;
  int Clients() const { return int(Pending.size()); }
  qsizetype Announced() const { return AnnouncedBytes; }

 private:
  struct TClient {
    QTimer* Stall = nullptr;
    qsizetype Announced = 0;  // of the text it sends, counted against the budget
  };
  bool Bind(const QByteArray& path);
  void Accept();
  void Read(QLocalSocket* socket);
  void Drop(QLocalSocket* socket);
  void Forget(QLocalSocket* socket);

  QString ServerName;
  TInstanceLimits Limits;
  int ListenFd = -1;
  QSocketNotifier* Incoming = nullptr;
  dev_t BoundDevice = 0;  // of the socket file bound, told from one bound later
  ino_t BoundInode = 0;
  std::map<QLocalSocket*, TClient> Pending;
  qsizetype AnnouncedBytes = 0;  // of all clients
  std::function<void()> Raise;
  std::function<bool(const std::string&)> Take;
};

// The server name of the current user on the current desktop: the X or
// Wayland display the program shows its window on.
QString DefaultInstanceName();
