// One running trainer per user: a second start finds the first through a
// local socket, asks it to come to the front and ends.
#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>

class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(QString name, QObject* parent = nullptr);
  // True when another instance answers.
  bool IsRunning();
  // Asks the running instance to come to the front; false when none answers.
  bool AskRunningToRaise();
  // Starts answering later starts; raise runs for each of them.
  void Listen(std::function<void()> raise);
  const QString& Name() const { return ServerName; }

 private:
  QString ServerName;
  QLocalServer* Server = nullptr;
  std::function<void()> Raise;
};

// The server name of the current user.
QString DefaultInstanceName();
