/*
 * Holds the usage, help and version texts with their exit codes, and turns the words left on a
 * command line into a checked position on the board.
 */
#include "apps/zorvi-engine/options.h"

#include <cstdio>
#include <string>

#include "core/escaped_text.h"
#include "core/fen.h"
#include "zorvi_version.h"

namespace {

constexpr const char* UsageText =
    "usage: zorvi-engine                      speak UCI on standard input and output\n"
    "       zorvi-engine perft DEPTH [FEN]    count the legal move paths to DEPTH\n"
    "       zorvi-engine eval [FEN]           the static evaluation of a position\n"
    "       zorvi-engine bench [DEPTH]        search the built-in positions\n"
    "       zorvi-engine review GAMES.pgn [-o OUT.pgn] [--engine PATH [--engine-option N=V]...]\n"
    "                                [--nodes N] [--jobs N]\n"
    "                                         annotate every game of a PGN file\n"
    "       zorvi-engine journal FILE.pgn [--player NAME]\n"
    "                                         the player's rating and practice positions\n"
    "       zorvi-engine --help | --version\n";

}  // namespace

int Usage() {
  std::fputs(UsageText, stderr);
  return 2;
}

// The argument is escaped first, so that control characters in it do not reach the terminal raw.
int UnknownArgument(const char* argument) {
  std::fprintf(stderr, "zorvi-engine: unknown command or option %s\n", EscapedText(argument).c_str());
  return Usage();
}

int Help() {
  std::fputs(UsageText, stdout);
  return 0;
}

int Version() {
  std::printf("zorvi-engine %s\n", ZORVI_VERSION);
  return 0;
}

// The caller must strip the command name first. An unquoted FEN arrives as several words and a
// quoted one as a single word; both give the same string. On failure blackToMove keeps the
// caller's value.
bool PositionFromArgs(int argc, char** argv, TChessBoard& board, bool& blackToMove) {
  std::string fen;
  for (int i = 0; i < argc; ++i) {
    if (i) fen += ' ';
    fen += argv[i];
  }
  // A single empty argument also ends up here, and so gives the start position rather than an
  // error.
  if (fen.empty()) fen = StartFen;
  const TFenCheck check = SetupFromOutsideFen(board, fen);
  if (!check.Ok) {
    std::fprintf(stderr, "invalid FEN: %s\n", check.Reason.c_str());
    return false;
  }
  blackToMove = !check.WhiteToMove;
  return true;
}
