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
#include "core/fen.h"
#include "core/make_move.h"
#include "core/move_input.h"
#include "game/journal.h"
#include "game/player_rating.h"

namespace {

constexpr int ExitNotAllRead = 1;
constexpr int ExitUsage = 2;

constexpr const char* UsageText =
    "usage: zorvi-engine journal FILE.pgn [--player NAME]\n"
    "  Prints the player's rating from the games against Zorvi's levels in\n"
    "  FILE.pgn, as \"rating R (LOW-HIGH) from N games\", then for the reviewed\n"
    "  games the positions before the player's mistakes, blunders and missed\n"
    "  mates: the FEN, the move played in SAN and its class, tab-separated.\n"
    "  --player NAME  the player's side is the one named NAME (default: the\n"
    "                 side that is not Zorvi)\n";

// The review's marks: its NAGs, and the words of a missed mate.
constexpr const char* MistakeNag = "$2";
constexpr const char* BlunderNag = "$4";
constexpr const char* InaccuracyNag = "$6";
constexpr const char* MissedMateWords = "Misses a forced mate.";

struct TMarkedMove {
  std::string San, Nag, Comment;
};

struct TPracticeLine {
  std::string Fen, San, Class;
};

// The moves of the main line with the NAG and the comments that follow
// each; variations are passed over.
std::vector<TMarkedMove> MarkedMoves(const std::string& text) {
  std::vector<TMarkedMove> moves;
  size_t at = 0;
  // The tags end at the first line that is not one.
  while (at < text.size()) {
    size_t first = at;
    while (first < text.size() && (text[first] == ' ' || text[first] == '\t')) ++first;
    if (first < text.size() && text[first] != '[' && text[first] != '\n' && text[first] != '\r') break;
    const size_t end = text.find('\n', at);
    at = end == std::string::npos ? text.size() : end + 1;
  }
  int depth = 0;
  while (at < text.size()) {
    const char c = text[at];
    if (c == '{') {
      const size_t close = text.find('}', at);
      const size_t end = close == std::string::npos ? text.size() : close;
      if (depth == 0 && !moves.empty()) moves.back().Comment += text.substr(at + 1, end - at - 1);
      at = end + 1;
    } else if (c == ';') {
      const size_t end = text.find('\n', at);
      at = end == std::string::npos ? text.size() : end + 1;
    } else if (c == '(') {
      ++depth, ++at;
    } else if (c == ')') {
      depth = depth > 0 ? depth - 1 : 0, ++at;
    } else if (std::strchr(" \t\r\n", c) != nullptr) {
      ++at;
    } else {
      size_t end = at;
      while (end < text.size() && std::strchr(" \t\r\n{};()", text[end]) == nullptr) ++end;
      std::string token = text.substr(at, end - at);
      at = end;
      if (depth > 0) continue;
      if (token == "1-0" || token == "0-1" || token == "1/2-1/2" || token == "*") break;
      if (token[0] == '$') {
        if (!moves.empty()) moves.back().Nag = token;
        continue;
      }
      const size_t dots = token.find_last_of('.');
      if (dots != std::string::npos) token.erase(0, dots + 1);  // a move number, with or without its move
      if (!token.empty() && !(token[0] >= '0' && token[0] <= '9')) moves.push_back({token, "", ""});
    }
  }
  return moves;
}

const char* ClassOf(const TMarkedMove& m) {
  if (m.Nag == BlunderNag) return "blunder";
  if (m.Nag == MistakeNag) return "mistake";
  if (m.Comment.find(MissedMateWords) != std::string::npos) return "missed mate";
  return nullptr;
}

bool Reviewed(const std::vector<TMarkedMove>& moves) {
  for (const TMarkedMove& m : moves)
    if (m.Nag == BlunderNag || m.Nag == MistakeNag || m.Nag == InaccuracyNag || !m.Comment.empty()) return true;
  return false;
}

// The practice positions of one reviewed game, replayed from its start; a
// move that cannot be played ends them and problem says so.
std::vector<TPracticeLine> PracticePositionsOf(const std::string& gameText, bool playerWhite, std::string& problem) {
  std::vector<TPracticeLine> lines;
  const std::vector<TMarkedMove> moves = MarkedMoves(gameText);
  if (!Reviewed(moves)) return lines;
  const std::string fen = TagValue(gameText, "FEN");
  TChessBoard board{};
  const TFenCheck start = SetupFromOutsideFen(board, fen.empty() ? std::string(StartFen) : fen);
  if (!start.Ok) {
    problem = "the starting position cannot be set up: " + start.Reason;
    return lines;
  }
  bool black = !start.WhiteToMove;
  int number = start.FullMoveNumber;
  for (const TMarkedMove& m : moves) {
    const TMove move = MoveOfText(board, black, m.San);
    if (move == NoMove) {
      problem = "move " + std::to_string(number) + (black ? "... " : ". ") + EscapedText(m.San) +
                " cannot be played; practice positions up to the move before it";
      break;
    }
    const char* cls = ClassOf(m);
    if (cls != nullptr && black != playerWhite) lines.push_back({WriteFen(board, !black, number), m.San, cls});
    MakeMove(board, move);
    if (black) ++number;
    black = !black;
  }
  return lines;
}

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
  struct stat st;
  if (stat(file.c_str(), &st) != 0) return Fail(file + ": " + std::strerror(errno), ExitUsage);
  if (!S_ISREG(st.st_mode)) return Fail(file + ": not a regular file", ExitUsage);

  const TJournalRead read = ReadJournal(file);
  int code = 0;
  if (!read.Whole) {
    Fail(read.Problem, 0);
    code = ExitNotAllRead;
  }
  if (read.Games.empty()) return Fail(file + " holds no game", ExitNotAllRead);
  const TPlayerRating rating = RatePlayer(RatedGamesOf(read.Games, player));
  std::printf("rating %s from %d %s\n", RatingText(rating).c_str(), rating.Games, rating.Games == 1 ? "game" : "games");
  for (size_t i = 0; i < read.Games.size(); ++i) {
    bool white = true;
    if (!PlayerSideOf(read.Games[i], player, white)) continue;
    std::string problem;
    for (const TPracticeLine& line : PracticePositionsOf(read.Games[i], white, problem))
      std::printf("%s\t%s\t%s\n", line.Fen.c_str(), line.San.c_str(), line.Class.c_str());
    if (!problem.empty()) {
      Fail("game " + std::to_string(i + 1) + ": " + problem, 0);
      code = ExitNotAllRead;
    }
  }
  return code;
}
