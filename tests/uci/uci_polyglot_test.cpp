// A real client: Debian's polyglot adapter runs zorvi-engine over UCI and
// speaks the xboard protocol to this test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine_pipe.h"
#include "test_games.h"

namespace {

// Where Debian's package installs the adapter. The test is skipped, not failed, on a machine
// without it.
constexpr const char* PolyglotPath = "/usr/games/polyglot";

// Searching backwards from position 0 can only match at the very start, so the rest of a long line
// is not scanned.
bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// Owns a fresh directory for the length of a test. Path stays empty when it could not be made, so
// callers check that first, and the destructor then removes nothing.
struct TTempDir {
  TTempDir() {
    // An array rather than a pointer to the literal, since mkdtemp writes the chosen name over the
    // X's.
    char name[] = "/tmp/zorvi_uci_XXXXXX";
    if (mkdtemp(name)) Path = name;
  }
  ~TTempDir() {
    // The overload with an error code is used so that a failed removal does not throw out of the
    // destructor.
    std::error_code ec;
    if (!Path.empty()) std::filesystem::remove_all(Path, ec);
  }
  std::string Path;
};

TEST(UciPolyglot, PlaysLegalMovesThroughTheAdapter) {
  if (!std::filesystem::exists(PolyglotPath)) GTEST_SKIP() << "polyglot is not installed";
  // Declared before the pipe, so it is destroyed after it and the directory outlasts the pipe to
  // the adapter.
  TTempDir dir;
  ASSERT_FALSE(dir.Path.empty());
  // Absolute because the adapter starts the engine from another directory, where a relative path
  // would not lead to it.
  const std::string engine = std::filesystem::absolute(EnginePath()).string();
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the adapter reads it.
  std::ofstream(dir.Path + "/zorvi.ini") << "[PolyGlot]\n"
                                         << "EngineName = Zorvi\n"
                                         << "EngineCommand = " << engine << "\n"
                                         << "EngineDir = " << std::filesystem::path(engine).parent_path().string()
                                         << "\n"
                                         << "Book = false\n"
                                         << "Log = false\n"
                                         << "[Engine]\n"
                                         << "Hash = 8\n"
                                         << "OwnBook = false\n";
  TEnginePipe pg({PolyglotPath, dir.Path + "/zorvi.ini"}, dir.Path);
  ASSERT_TRUE(pg.ok());
  pg.Send("xboard");
  pg.Send("protover 2");
  // done=1 closes the adapter's feature list; the game starts only after that.
  ASSERT_FALSE(pg.WaitFor([](const std::string& l) { return l.find("done=1") != std::string::npos; }).empty());
  pg.Send("new");
  pg.Send("level 0 0:10 0");

  std::string position = "position startpos moves";
  // Each round plays two half-moves, ours and the engine's, so six rounds make twelve. Both are
  // appended to position, which the legality checks replay from the start.
  for (int ply = 0; ply < 6; ++ply) {
    const std::string mine = SomeLegalMove(position, unsigned(ply * 7 + 3));
    ASSERT_FALSE(mine.empty());
    position += " " + mine;
    // xboard clocks count in hundredths of a second: 1000 is the ten seconds set by the level
    // command.
    pg.Send("time 1000");
    pg.Send("otim 1000");
    pg.Send("usermove " + mine);
    const std::string answer = pg.WaitFor([](const std::string& l) { return StartsWith(l, "move "); });
    ASSERT_FALSE(answer.empty()) << "no answer to " << mine;
    const std::string move = answer.substr(5);
    EXPECT_TRUE(IsLegalAfter(position, move)) << position << " answered " << move;
    position += " " + move;
  }
  for (const std::string& l : pg.Lines()) EXPECT_FALSE(StartsWith(l, "Illegal move")) << l;
  pg.Send("quit");
  EXPECT_EQ(pg.WaitExit(HangTimeout), 0);
}

}  // namespace
