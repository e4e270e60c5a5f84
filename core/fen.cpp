/*
 * Turns FEN text into a board record and a record back into text. SetupFromFen is the lenient
 * reader: it fills the board in place and lets Recompute rebuild the derived fields.
 * SetupFromOutsideFen is the strict one: it checks field by field, hands the placement alone to
 * SetupFromFen on a scratch board, tests the resulting position, and copies it to the caller's
 * board after the last test has passed. FlipColours mirrors a position in place, and WriteFen
 * prints one from the squares and state fields.
 */
#include "core/fen.h"

#include <charconv>
#include <cstring>
#include <vector>

#include "core/attack.h"
#include "core/board.h"
#include "core/escaped_text.h"

const char* const StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

namespace {

// Empty doubles as "not a man's letter": callers use the result as a condition, so Empty has to
// stay zero.
uint8_t CodeOfLetter(char c) {
  switch (c) {
    case 'P': return WhitePawn;
    case 'p': return BlackPawn;
    case 'N': return WhiteKnight;
    case 'n': return BlackKnight;
    case 'B': return WhiteBishop;
    case 'b': return BlackBishop;
    case 'R': return WhiteRook;
    case 'r': return BlackRook;
    case 'Q': return WhiteQueen;
    case 'q': return BlackQueen;
    case 'K': return WhiteKing;
    case 'k': return BlackKing;
    default: return Empty;
  }
}

// Zero ends the castling loop in SetupFromFen and marks a malformed field in SetupFromOutsideFen.
uint32_t RightOfLetter(char c) {
  switch (c) {
    case 'K': return WhiteShortRight;
    case 'Q': return WhiteLongRight;
    case 'k': return BlackShortRight;
    case 'q': return BlackLongRight;
    default: return 0;
  }
}

void ClearBoard(TChessBoard& b) {
  b.EpSquare = NoSquare;
  b.CastleRights = 0;
  b.HalfMoveClock = 0;
  // The whole array becomes border first and then the 64 real squares are opened, so the bytes
  // around them stay OffBoard and stop a ray scan.
  std::memset(b.Board, OffBoard, sizeof b.Board);
  for (int i = 0; i < 64; ++i) b.At(Sq64To88[i]) = Empty;
}

// The placement field; returns the index of the space that ends it, or -1.
int ReadPlacement(TChessBoard& b, std::string_view text) {
  // n is file + rank * 8, starting at a8 = 56. Eight files bring it to 64, and the slash takes off
  // 16, giving 48 = a7. Rank lengths are not counted here; PlacementIsWellFormed does that for
  // outside text.
  int n = 56;
  for (size_t i = 0; i + 1 < text.size(); ++i) {
    const char c = text[i];
    if (c == '/') n -= 16;
    // Tested after the slash has been applied and before any square is written, so n is a valid
    // index below. At the closing space n is 8, which passes.
    if (n < 0 || n > 63) return -1;
    if (const uint8_t code = CodeOfLetter(c)) {
      b.At(Sq64To88[n]) = code;
      ++n;
    } else if (c >= '1' && c <= '8') {
      n += c - '0';
    } else if (c == ' ') {
      return int(i);
    }
  }
  return -1;
}

}  // namespace

// Text under 12 characters or without a slash gives the start position. On false the board has
// already been cleared and perhaps partly filled, its derived fields are not rebuilt, and
// whiteToMove is unchanged. The move counters in the text are not read, so HalfMoveClock stays 0.
bool SetupFromFen(TChessBoard& b, std::string_view text, bool& whiteToMove) {
  if (text.size() < 12 || text.find('/') == std::string_view::npos) text = StartFen;
  ClearBoard(b);
  const int space = ReadPlacement(b, text);
  if (space < 0 || text.size() - space - 1 < 4) return false;

  size_t i = space + 1;
  const char side = text[i];
  if (side != 'w' && side != 'b') return false;
  i += 2;
  while (i < text.size() && RightOfLetter(text[i])) b.CastleRights |= RightOfLetter(text[i++]);
  if (i < text.size() && text[i] == '-') ++i;
  ++i;  // the space before the en-passant field
  // Without a full square name here, EpSquare keeps the NoSquare set by ClearBoard. Whether a pawn
  // really passed the square is not tested.
  if (i + 1 < text.size() && text[i] >= 'a' && text[i] <= 'h' && text[i + 1] >= '1' && text[i + 1] <= '8')
    b.EpSquare = ParseSquare(text.substr(i, 2));

  whiteToMove = side == 'w';
  Recompute(b);
  return true;
}

// The side to move is not touched, so a caller that keeps it must switch it as well. The
// en-passant square changes rank but not file: e3 = 36 becomes 5 * 16 + 4 = 84 = e6.
void FlipColours(TChessBoard& b) {
  if (b.EpSquare != NoSquare) b.EpSquare = (7 - RankOf(b.EpSquare)) * 16 + FileOf(b.EpSquare);
  const uint32_t r = b.CastleRights;
  // The two nibbles trade places, which hands each side's rights to the other.
  b.CastleRights = ((r << 4) & 0xF0) | ((r >> 4) & 0x0F);
  auto swap = [](uint8_t c) -> uint8_t {
    if (c == Empty) return Empty;
    // A pawn's code differs between the colours in PawnBits as well as in the colour, so both are
    // toggled. Empty returns early because toggling would make it non-empty.
    if (c & PawnBits) c ^= PawnBits;
    return c ^ ColourSwap;
  };
  // Half the board is enough, as each step exchanges a pair, such as 4 (e1) with 60 (e8). Running
  // to 64 would swap everything back.
  for (int i = 0; i < 32; ++i) {
    uint8_t& a = b.At(Sq64To88[i]);
    uint8_t& m = b.At(Sq64To88[MirrorIndex(i)]);
    const uint8_t t = a;
    a = swap(m);
    m = swap(t);
  }
  Recompute(b);
}

int ParseSquare(std::string_view text) {
  // Each letter checked on its own: "U3" or "88" would otherwise land on a
  // real square of the 0x88 board.
  if (text.size() != 2 || text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8') return -1;
  // For example, "e3" gives 4 + 16 * 2 = 36.
  return (text[0] - 'a') + 16 * (text[1] - '1');
}

// ---------------------------------------------------------------------------
// FEN text from outside the program.

namespace {

// A run of blanks or tabs counts as one separator. The fields are views into text, which must
// outlive them.
std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    if (i > start) fields.push_back(text.substr(start, i - start));
  }
  return fields;
}

// Checks the placement field's shape; fills reason on failure.
bool PlacementIsWellFormed(std::string_view p, std::string& reason) {
  // rank counts slashes from the top, so 8 - rank is the rank's usual number in the messages.
  int rank = 0, files = 0;
  for (const char c : p) {
    if (c == '/') {
      if (files != 8) {
        reason = "rank " + std::to_string(8 - rank) + " does not hold 8 squares";
        return false;
      }
      ++rank;
      files = 0;
      if (rank > 7) {
        reason = "more than 8 ranks";
        return false;
      }
    } else if (c >= '1' && c <= '8') {
      files += c - '0';
    } else if (CodeOfLetter(c)) {
      ++files;
    } else {
      reason = "unexpected character '" + EscapedText(std::string_view(&c, 1)) + "' in the placement";
      return false;
    }
    if (files > 8) {
      reason = "rank " + std::to_string(8 - rank) + " holds more than 8 squares";
      return false;
    }
  }
  // No slash follows the last rank, so its length is checked here, together with the number of
  // ranks.
  if (rank != 7 || files != 8) {
    reason = "the placement does not describe 8 ranks of 8 squares";
    return false;
  }
  return true;
}

bool ReadNumber(std::string_view s, int low, int high, int& out) {
  int v = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The whole field must be one number: "12x" stops early and fails, and a value too big for int
  // sets ec. On failure out keeps its value.
  if (ec != std::errc() || end != s.data() + s.size() || v < low || v > high) return false;
  out = v;
  return true;
}

bool MenAreValid(const TChessBoard& b, std::string& reason) {
  int kings[2] = {0, 0}, men[2] = {0, 0};
  for (int i = 0; i < 64; ++i) {
    const uint8_t c = b.At(Sq64To88[i]);
    if (c == Empty) continue;
    const int side = (c & BlackMan) ? 1 : 0;
    ++men[side];
    if ((c & TypeMask) == King) ++kings[side];
    if ((c & PawnBits) && (i < 8 || i >= 56)) {
      reason = "a pawn stands on the first or last rank";
      return false;
    }
  }
  if (kings[0] != 1 || kings[1] != 1) {
    reason = "each side needs exactly one king";
    return false;
  }
  if (men[0] > 16 || men[1] > 16) {
    reason = "a side has more than 16 men";
    return false;
  }
  return true;
}

// Rights whose king or rook is not at home cannot be used; drop them.
uint32_t UsableRights(const TChessBoard& b, uint32_t rights) {
  if (b.At(E1) != WhiteKing) rights &= ~(WhiteShortRight | WhiteLongRight);
  if (b.At(H1) != WhiteRook) rights &= ~WhiteShortRight;
  if (b.At(A1) != WhiteRook) rights &= ~WhiteLongRight;
  if (b.At(E8) != BlackKing) rights &= ~(BlackShortRight | BlackLongRight);
  if (b.At(H8) != BlackRook) rights &= ~BlackShortRight;
  if (b.At(A8) != BlackRook) rights &= ~BlackLongRight;
  return rights;
}

// An en-passant square is kept only when an enemy pawn could just have
// passed over it with a double step.
int UsableEpSquare(const TChessBoard& b, int ep, bool whiteToMove) {
  if (ep < 0) return NoSquare;
  // push is the direction of the pawn that just moved. With White to move and ep = 84 (e6), push
  // is -16: the pawn came from 100 (e7), now empty, and stands on 68 (e5).
  const int rank = whiteToMove ? 5 : 2, push = whiteToMove ? -16 : 16;
  const uint8_t pawn = whiteToMove ? BlackPawn : WhitePawn;
  if (RankOf(ep) != rank || b.At(ep) != Empty || b.At(ep - push) != Empty || b.At(ep + push) != pawn) return NoSquare;
  return ep;
}

}  // namespace

// On failure b is left as it was and Reason holds the first problem found. Omitted fields mean no
// castling rights, no en-passant square and the default counters of TFenCheck.
TFenCheck SetupFromOutsideFen(TChessBoard& b, std::string_view text) {
  TFenCheck r;
  const auto fields = SplitFields(text);
  if (fields.size() < 2 || fields.size() > 6) {
    r.Reason = fields.empty() ? "empty FEN" : "a FEN has 2 to 6 fields";
    return r;
  }
  if (!PlacementIsWellFormed(fields[0], r.Reason)) return r;
  if (fields[1] != "w" && fields[1] != "b") {
    r.Reason = "the side to move must be w or b";
    return r;
  }
  r.WhiteToMove = fields[1] == "w";

  uint32_t rights = 0;
  if (fields.size() > 2 && fields[2] != "-") {
    for (const char c : fields[2]) {
      if (!RightOfLetter(c)) {
        r.Reason = "malformed castling field";
        return r;
      }
      rights |= RightOfLetter(c);
    }
  }
  int ep = -1;
  if (fields.size() > 3 && fields[3] != "-") {
    const auto f = fields[3];
    if (f.size() != 2 || f[0] < 'a' || f[0] > 'h' || f[1] < '1' || f[1] > '8') {
      r.Reason = "malformed en-passant field";
      return r;
    }
    ep = ParseSquare(f);
  }
  if (fields.size() > 4 && !ReadNumber(fields[4], 0, 9999, r.HalfMoveClock)) {
    r.Reason = "malformed half-move clock";
    return r;
  }
  if (fields.size() > 5 && !ReadNumber(fields[5], 1, 99999, r.FullMoveNumber)) {
    r.Reason = "malformed move number";
    return r;
  }

  TChessBoard probe;
  // The fixed tail keeps the outside rights and en-passant square away from the lenient reader. A
  // well-formed placement has at least 15 characters and seven slashes, so the start position
  // cannot be substituted and the result needs no test.
  const std::string placement = std::string(fields[0]) + " w - - 0 1";
  bool white = true;
  SetupFromFen(probe, placement, white);
  if (!MenAreValid(probe, r.Reason)) return r;
  // InCheck expects blackToMove. Passing WhiteToMove instead makes it examine the king of the side
  // that has just moved.
  if (InCheck(probe, r.WhiteToMove)) {
    r.Reason = "the side not to move is in check";
    return r;
  }

  // Both filters look at the men on the board, so they run after the placement has been set up.
  probe.CastleRights = UsableRights(probe, rights);
  probe.EpSquare = UsableEpSquare(probe, ep, r.WhiteToMove);
  probe.HalfMoveClock = r.HalfMoveClock;
  b = probe;
  r.Ok = true;
  return r;
}

std::string WriteFen(const TChessBoard& b, bool whiteToMove, int fullMoveNumber) {
  std::string fen;
  for (int rank = 7; rank >= 0; --rank) {
    int empty = 0;
    for (int file = 0; file < 8; ++file) {
      const uint8_t c = b.At(rank * 16 + file);
      if (c == Empty) {
        ++empty;
        continue;
      }
      // A run of empty squares is written when a man ends it, or after the h-file below. It is at
      // most 8, so one digit is enough.
      if (empty) fen += char('0' + empty), empty = 0;
      const char letter = PieceLetters[c & 15];
      // PieceLetters holds lower-case letters, and White's are shifted to capitals.
      fen += (c & WhiteMan) ? char(letter - 'a' + 'A') : letter;
    }
    if (empty) fen += char('0' + empty);
    if (rank) fen += '/';
  }
  fen += whiteToMove ? " w " : " b ";
  const size_t before = fen.size();
  if (b.CastleRights & WhiteShortRight) fen += 'K';
  if (b.CastleRights & WhiteLongRight) fen += 'Q';
  if (b.CastleRights & BlackShortRight) fen += 'k';
  if (b.CastleRights & BlackLongRight) fen += 'q';
  // An unchanged length means no right was written, and the field then needs its dash.
  if (fen.size() == before) fen += '-';
  fen += ' ';
  if (b.EpSquare != NoSquare && IsSquare(b.EpSquare)) {
    fen += char('a' + FileOf(b.EpSquare));
    fen += char('1' + RankOf(b.EpSquare));
  } else {
    fen += '-';
  }
  fen += ' ' + std::to_string(b.HalfMoveClock) + ' ' + std::to_string(fullMoveNumber);
  return fen;
}
