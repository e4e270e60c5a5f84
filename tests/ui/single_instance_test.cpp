// The single-instance socket: whose file it is, and what a client may make
// the trainer hold.
#include "platform/qt/single_instance.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Only a guard against a hang: every wait ends on its event.
constexpr int EventGuardMs = 60000;

// Runs Qt's events on this thread while it waits, because the instance under test lives here and
// can answer only then. The condition is asked once more at the end, also after it has come true,
// so it must bear being called again.
bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  while (!done() && clock.elapsed() < EventGuardMs) QApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

// The path must fit into sun_path with room for the ending zero, which the zeroed structure
// supplies.
sockaddr_un AddressOf(const QString& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const QByteArray bytes = QFile::encodeName(path);
  std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
  return address;
}

// A socket file of another program: listening (but never accepting, as a
// stopped trainer), or left behind by one that ended.
int BindRaw(const QString& path, bool listening) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  const sockaddr_un address = AddressOf(path);
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << std::strerror(errno);
  if (listening) {
    // A backlog of 0 asks for the shortest queue, so a few unaccepted clients are enough to fill
    // it.
    EXPECT_EQ(::listen(fd, 0), 0);
  }
  // The caller owns the descriptor. Closing it leaves the socket file in place until that is
  // unlinked.
  return fd;
}

// Gives a connected descriptor for the caller to close, or -1. Without blocking, a full queue
// makes the connect fail at once, where a blocking one would wait for room.
int ConnectRaw(const QString& path, bool blocking = true) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | (blocking ? 0 : SOCK_NONBLOCK), 0);
  const sockaddr_un address = AddressOf(path);
  if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Tells whether the file at a path is still the same one, since a replacement under the same name
// has its own inode. 0 means there is no file.
ino_t InodeOf(const QString& path) {
  struct stat info {};
  return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// What the trainer sends a raw client until it closes the connection.
bool ReadUntilClosed(int fd, std::string& received) {
  return WaitFor([fd, &received] {
    char buffer[256];
    // Must not block: the trainer's side runs on this same thread and could then never send or
    // close.
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0) received.append(buffer, size_t(n));
    // 0 is an orderly close, and a real error counts as closed too. EAGAIN just means that nothing
    // has come yet.
    return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
  });
}

QString UniqueName(const char* what) {
  // The process id keeps test runs apart, and the last part keeps the tests of one run apart.
  return QStringLiteral("ZorviInstanceTest-%1-%2").arg(::getpid()).arg(QString::fromLatin1(what));
}

TEST(QtInstanceSocket, AFileNobodyListensOnIsReplaced) {
  SingleInstance first(UniqueName("stale"));
  ::close(BindRaw(first.SocketPath(), false));
  // The file has to be there still after its owner closed, or the test would show no replacement.
  ASSERT_NE(InodeOf(first.SocketPath()), 0u);
  EXPECT_TRUE(first.Listen({}, {}));
  EXPECT_TRUE(SingleInstance(first.Name()).IsRunning());
}

// A trainer that stops answering (SIGSTOP) still listens: its queue may be
// full, but its socket is not taken from it.
TEST(QtInstanceSocket, ALiveSocketIsLeftToItsOwnerEvenWithAFullQueue) {
  for (const bool full : {false, true}) {
    const QString name = UniqueName(full ? "full" : "slow");
    SingleInstance later(name);
    const int owner = BindRaw(later.SocketPath(), true);
    const ino_t inode = InodeOf(later.SocketPath());
    std::vector<int> queued;
    // Entered in the full case alone. It connects until one attempt fails, and keeps the
    // descriptors open so that their places in the queue stay taken.
    while (full) {
      const int fd = ConnectRaw(later.SocketPath(), false);
      if (fd < 0) break;
      queued.push_back(fd);
    }
    {
      // Scoped so that its destructor has run before the inode is compared: neither the failed
      // Listen nor the cleanup may touch the owner's file.
      SingleInstance second(name);
      EXPECT_FALSE(second.Listen({}, {})) << "full " << full;
    }
    EXPECT_EQ(InodeOf(later.SocketPath()), inode) << "full " << full;
    for (const int fd : queued) ::close(fd);
    ::close(owner);
    ::unlink(QFile::encodeName(later.SocketPath()).constData());
  }
}

TEST(QtInstanceSocket, TheEndRemovesOnlyItsOwnSocketFile) {
  const QString name = UniqueName("end");
  QString path;
  {
    SingleInstance alone(name);
    ASSERT_TRUE(alone.Listen({}, {}));
    path = alone.SocketPath();
  }
  EXPECT_EQ(InodeOf(path), 0u) << "its own file is removed";
  int other = -1;
  ino_t inode = 0;
  {
    SingleInstance first(name);
    ASSERT_TRUE(first.Listen({}, {}));
    // Another trainer took the name meanwhile.
    ::unlink(QFile::encodeName(path).constData());
    // Binds a new file at the same path while the first instance still runs, so its end finds a
    // file that is not its own.
    other = BindRaw(path, true);
    inode = InodeOf(path);
  }
  EXPECT_EQ(InodeOf(path), inode) << "the other's file is left";
  ::close(other);
  ::unlink(QFile::encodeName(path).constData());
}

TEST(QtInstanceSocket, AStalledClientIsDropped) {
  TInstanceLimits limits;
  limits.StallTimeoutMs = 20;
  SingleInstance first(UniqueName("stalled"), nullptr, limits);
  ASSERT_TRUE(first.Listen({}, [](const std::string&) { return true; }));
  // Three ways to stall: silence, an announced length with no text after it, and 3 bytes out of
  // 1000.
  for (const std::string& sent : {std::string(), std::string("text 67108864\n"), std::string("text 1000\nabc")}) {
    const int client = ConnectRaw(first.SocketPath());
    ASSERT_GE(client, 0);
    ASSERT_EQ(::send(client, sent.data(), sent.size(), 0), ssize_t(sent.size()));
    std::string received;
    EXPECT_TRUE(ReadUntilClosed(client, received)) << sent;
    // A stalled client is closed without an answer, unlike one over the budget, which is told
    // "refused".
    EXPECT_EQ(received, "") << sent;
    ::close(client);
    // Both counts must return to 0, or dropped clients would go on using up places and budget.
    EXPECT_TRUE(WaitFor([&first] { return first.Clients() == 0 && first.Announced() == 0; })) << sent;
  }
}

TEST(QtInstanceSocket, ClientsBeyondTheLimitAreClosedAtOnce) {
  TInstanceLimits limits;
  limits.MaxClients = 2;
  SingleInstance first(UniqueName("many"), nullptr, limits);
  ASSERT_TRUE(first.Listen({}, {}));
  const int a = ConnectRaw(first.SocketPath());
  const int b = ConnectRaw(first.SocketPath());
  // Both must be counted before the third connects, or the limit of 2 would not yet be reached.
  ASSERT_TRUE(WaitFor([&first] { return first.Clients() == 2; }));
  const int c = ConnectRaw(first.SocketPath());
  std::string received;
  EXPECT_TRUE(ReadUntilClosed(c, received));
  EXPECT_EQ(first.Clients(), 2);
  for (const int fd : {a, b, c}) ::close(fd);
  EXPECT_TRUE(WaitFor([&first] { return first.Clients() == 0; }));
}

// What all clients announce together is bounded: one holding most of the
// budget leaves no room for a second, until it goes.
TEST(QtInstanceSocket, AnnouncedTextsShareOneBudget) {
  SingleInstance first(UniqueName("budget"));
  std::vector<std::string> taken;
  ASSERT_TRUE(first.Listen({}, [&taken](const std::string& text) {
    taken.push_back(text);
    return true;
  }));
  const int holder = ConnectRaw(first.SocketPath());
  // The text itself is not sent, so the announcement alone holds the budget. It leaves 10 bytes
  // free, too few for the 100 the next client asks for.
  const std::string announce = "text " + std::to_string(MaxHandedBytes - 10) + "\n";
  ASSERT_EQ(::send(holder, announce.data(), announce.size(), 0), ssize_t(announce.size()));
  ASSERT_TRUE(WaitFor([&first] { return first.Announced() > 0; }));
  const int late = ConnectRaw(first.SocketPath());
  const std::string small = "text 100\n";
  ASSERT_EQ(::send(late, small.data(), small.size(), 0), ssize_t(small.size()));
  std::string received;
  EXPECT_TRUE(ReadUntilClosed(late, received));
  EXPECT_EQ(received, "refused\n");
  ::close(late);
  ::close(holder);
  ASSERT_TRUE(WaitFor([&first] { return first.Announced() == 0; }));
  // HandText waits for the trainer's answer, so it runs on another thread while this one handles
  // the events that produce it.
  auto handed = std::async(std::launch::async, [&first] { return SingleInstance(first.Name()).HandText("1. e4"); });
  // Polled with no waiting time. Calling get() straight away would block this thread and the
  // answer with it.
  ASSERT_TRUE(WaitFor([&handed] { return handed.wait_for(std::chrono::seconds(0)) == std::future_status::ready; }));
  EXPECT_TRUE(handed.get());
  // The holder's unfinished text and the refused one did not reach the callback.
  EXPECT_EQ(taken, std::vector<std::string>{"1. e4"});
}

}  // namespace
