// The game as PGN text: header lines, numbered SAN moves, the saved record.
#include <cstdio>

#include "core/make_move.h"
#include "core/notation.h"
#include "game/results.h"
#include "game/zorvi.h"

namespace {

constexpr int MovesPerLine = 6;       // full moves on one line of the record
constexpr size_t ResultTokenEnd = 3;  // a first space from here on ends the token
constexpr const char* LineEnd = "\r\n";

// PGN readers take "=" only as the promotion mark, so the stalemate mark
// after a move is left out of the record.
std::string RecordSan(const TChessBoard& board, TMove move) {
  std::string san = SanOfMove(board, move);
  if (!san.empty() && san.back() == '=') san.pop_back();
  return san;
}

std::string Digits(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

std::string_view ResultOrUnfinished(std::string_view result) {
  return result.empty() ? std::string_view(ResultUnfinished) : result;
}

}  // namespace

std::string TZorvi::GameMovesText(bool lineBreaks) const {
  // The record replays the game from its base position.
  TChessBoard board = Boards->At(0);
  std::string text;
  for (int i = 0; i <= GameLimit && GameMoves[i] != NoMove; ++i) {
    const TMove m = GameMoves[i];
    const bool black = BlackPly(i);
    // A game set up with Black to move opens with "N... ".
    if (!black) text += std::to_string(MoveNumberOfPly(i)) + ". ";
    else if (i == 0) text += std::to_string(MoveNumberOfPly(i)) + "... ";
    text += RecordSan(board, m) + " ";
    if (black && lineBreaks && (MoveNumberOfPly(i) - FirstMoveNumber) % MovesPerLine == MovesPerLine - 1)
      text += LineEnd;
    MakeMove(board, m);
  }
  return text;
}

std::string TZorvi::PgnHeader(std::string_view white, std::string_view black, std::string_view result) const {
  result = ResultOrUnfinished(result);
  const size_t space = result.find(' ');
  if (space != std::string_view::npos && space >= ResultTokenEnd) result = result.substr(0, space);
  const TDate d = Today();
  const std::string year = Digits(d.Year, 4);
  std::string text;
  text += "[Event \"Training " + year + "\"]\r\n";
  text += "[Date \"" + year + "." + Digits(d.Month, 2) + "." + Digits(d.Day, 2) + "\"]\r\n";
  text += "[White \"" + std::string(white) + "\"]\r\n";
  text += "[Black \"" + std::string(black) + "\"]\r\n";
  text += "[Result \"" + std::string(result) + "\"]\r\n";
  // Readers set up a game that did not start from the standard position.
  if (!SetUpFen.empty()) text += "[SetUp \"1\"]\r\n[FEN \"" + SetUpFen + "\"]\r\n";
  text += "\r\n";
  return text;
}

std::string TZorvi::GameRecordText(std::string_view white, std::string_view black, std::string_view result) const {
  return LineEnd + PgnHeader(white, black, result) + GameMovesText(true) + std::string(ResultOrUnfinished(result)) +
         LineEnd;
}
