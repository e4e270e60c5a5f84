// journal FILE.pgn [--player NAME]: the player's rating from the games
// against the trainer's levels, and the practice positions of the reviewed
// games: the position before each mistake, blunder or missed mate of the
// player's, the move played and its class.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "apps/zorvi-engine/commands.h"
#include "core/escaped_text.h"
#include "game/journal.h"
#include "game/player_rating.h"
#include "review/practice_positions.h"

namespace {

// Also returned when the file holds no game. After a partial read the rating and positions are
// still printed, so this code does not mean empty output.
constexpr int ExitNotAllRead = 1;
constexpr int ExitUsage = 2;

constexpr const char* UsageText =
    "usage: zorvi-engine journal FILE.pgn [--player NAME]\n"
    "  Prints the player's rating from the games against Zorvi's levels in\n"
    "  FILE.pgn, as \"rating R (LOW-HIGH) from N games\", then for the reviewed\n"
    "  games the positions before the player's mistakes, blunders and missed\n"
    "  mates: the FEN, the move played in SAN and its class, tab-separated.\n"
    "  --player NAME  the player's side is the one named NAME (default: the\n"
    "                 side named Human, else the one that is not Zorvi)\n";

// Hands the code back so that a caller can report and return in one statement. Calls that pass 0
// ignore the result: they only print, and the run goes on.
int Fail(const std::string& message, int code) {
  std::fprintf(stderr, "zorvi-engine journal: %s\n", message.c_str());
  return code;
}

}  // namespace

int JournalCommand(int argc, char** argv) {
  std::string file, player;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::fputs(UsageText, stdout);
      return 0;
    }
    // A --player that comes last has no value, fails this test and falls to the next branch, which
    // reports it as incomplete. The word after it is taken as the name even if it starts with a
    // dash.
    if (arg == "--player" && i + 1 < argc) {
      player = argv[++i];
      if (player.empty()) return Fail("--player takes a name", ExitUsage);
    } else if (!arg.empty() && arg[0] == '-') {
      std::fputs(UsageText, stderr);
      return Fail("unknown or incomplete option " + EscapedText(std::string(arg)), ExitUsage);
    } else if (file.empty()) {
      file = arg;
    } else {
      return Fail("unexpected argument " + EscapedText(std::string(arg)), ExitUsage);
    }
  }
  if (file.empty()) {
    std::fputs(UsageText, stderr);
    return ExitUsage;
  }
  // stat follows symbolic links, so a link to a regular file passes, while a directory or a pipe
  // is refused before ReadJournal is called.
  struct stat st;
  if (stat(file.c_str(), &st) != 0) return Fail(file + ": " + std::strerror(errno), ExitUsage);
  if (!S_ISREG(st.st_mode)) return Fail(file + ": not a regular file", ExitUsage);

  const TJournalRead read = ReadJournal(file);
  int code = 0;
  // A partial read does not end the run: the problem goes to standard error, the games that were
  // read are still used, and the exit code is kept for the end.
  if (!read.Whole) {
    Fail(read.Problem, 0);
    code = ExitNotAllRead;
  }
  if (read.Games.empty()) return Fail(file + " holds no game", ExitNotAllRead);
  const TPlayerRating rating = RatePlayer(RatedGamesOf(read.Games, player));
  std::printf("rating %s from %d %s\n", RatingText(rating).c_str(), rating.Games, rating.Games == 1 ? "game" : "games");
  // The positions the practice screen brings back, read as it reads them.
  for (size_t i = 0; i < read.Games.size(); ++i) {
    bool white = true;
    if (!PlayerSideOf(read.Games[i], player, white)) continue;  // as the rating counts the player's games
    // The index passed on counts from 0, while the message below counts from 1: the first game is
    // passed as 0 and reported as game 1.
    const TPracticeGame game = ReadPracticeGame(read.Games[i], player.empty() ? DefaultPlayerName : player, int32_t(i));
    for (const TPracticePosition& position : game.Positions) std::printf("%s\n", PracticeListLine(position).c_str());
    // Positions found before the problem are already printed, and the loop goes on to the next
    // game.
    if (!game.Problem.empty()) {
      Fail("game " + std::to_string(i + 1) + ": " + EscapedText(game.Problem), 0);
      code = ExitNotAllRead;
    }
  }
  return code;
}
