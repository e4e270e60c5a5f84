// One running trainer per user and desktop: a second start finds the first
// through a local socket, asks it to come to the front, hands it the game
// it was started with, and ends.
#pragma once

#include <QByteArray>
#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>
#include <string>

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(QString name, QObject* parent = nullptr);
  // True when another instance answers.
  bool IsRunning();
  // Asks the running instance to come to the front; false when none answers.
  bool AskRunningToRaise();
  // Hands a text to the running instance and waits for its answer; true
  // when it took the text.
  bool HandText(const std::string& text);
  // Starts answering later starts: raise runs for each of them, take for
  // each text handed over, and answers whether it took it.
  void Listen(std::function<void()> raise, std::function<bool(const std::string&)> take);
  const QString& Name() const { return ServerName; }

 private:
  void Read(QLocalSocket* socket);

  QString ServerName;
  QLocalServer* Server = nullptr;
  std::function<void()> Raise;
  std::function<bool(const std::string&)> Take;
};

// The server name of the current user on the current desktop: the X or
// Wayland display the program shows its window on.
QString DefaultInstanceName();

// A text handed over is refused above this size.
constexpr qsizetype MaxHandedBytes = qsizetype(64) << 20;
