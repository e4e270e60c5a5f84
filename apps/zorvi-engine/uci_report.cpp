/*
 * Formats scores, move lines, think reports and boards as text; it keeps no state and leaves the
 * writing to its callers.
 */
#include "apps/zorvi-engine/uci_report.h"

#include "core/board.h"
#include "core/fen.h"
#include "core/notation.h"

std::string ScoreText(int32_t score) {
  // The distance from MateScore is in plies and is rounded up to moves: 3 plies give (3 + 1) / 2 =
  // 2. Below, a side already mated has distance 0 and gets "mate 0" without a minus sign.
  if (score > MateBound) return "mate " + std::to_string((MateScore - score + 1) / 2);
  if (score < -MateBound) {
    const int32_t moves = (MateScore + score) / 2;
    return moves == 0 ? "mate 0" : "mate -" + std::to_string(moves);
  }
  return "cp " + std::to_string(score);
}

std::string CoordLine(const TMove* moves) {
  std::string text;
  for (int k = 0; moves && moves[k] != NoMove; ++k) {
    if (k) text += ' ';
    text += CoordMoveText(moves[k]);
  }
  return text;
}

std::string InfoLine(const TThinkReport& r) {
  // A time of 0 ms is counted as 1 ms, which avoids a division by zero.
  const int64_t nps = r.TimeMs > 0 ? r.Nodes * 1000 / r.TimeMs : r.Nodes * 1000;
  std::string line = "info depth " + std::to_string(r.Depth) + " score " + ScoreText(r.Score) + " nodes " +
                     std::to_string(r.Nodes) + " nps " + std::to_string(nps) + " time " + std::to_string(r.TimeMs);
  const std::string pv = CoordLine(r.Line);
  if (!pv.empty()) line += " pv " + pv;
  return line;
}

namespace {

constexpr const char* RankRule = "  +---+---+---+---+---+---+---+---+\n";

char LetterOf(uint8_t code) {
  if (code == Empty) return ' ';
  // The low four bits select the letter. Bit 0x20 is the ASCII case bit: set for Black's lower
  // case, cleared for White's capitals.
  const char letter = PieceLetters[code & 15];
  return (code & BlackMan) ? char(letter | 0x20) : char(letter & ~0x20);
}

}  // namespace

std::string BoardDiagram(const TChessBoard& board, bool blackToMove, int32_t fullMoveNumber) {
  std::string text = RankRule;
  for (int rank = 7; rank >= 0; --rank) {
    text += char('1' + rank);
    text += ' ';
    for (int file = 0; file < 8; ++file) {
      text += "| ";
      // Ranks are 16 squares apart in the index, so e4 is 3 * 16 + 4 = 52.
      text += LetterOf(board.At(rank * 16 + file));
      text += ' ';
    }
    text += "|\n";
    text += RankRule;
  }
  text += "    a   b   c   d   e   f   g   h\n\n";
  text += "Fen: " + WriteFen(board, !blackToMove, fullMoveNumber) + "\n";
  return text;
}
