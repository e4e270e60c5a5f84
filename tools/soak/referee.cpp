/*
 * Decides from the boards of a game whether it is over and how, for comparison with the
 * controller's verdict. RefereeResult looks for a legal move first, then for repetition, dead
 * material and the move clock. The clock is rebuilt by comparing each board with the one before
 * it, square by square.
 */
#include "tools/soak/referee.h"

#include "core/attack.h"
#include "core/board.h"
#include "core/movegen.h"
#include "game/results.h"

namespace {

constexpr int FiftyMoveClock = 100;  // the rule applies above it
constexpr int RepeatsForDraw = 2;    // two earlier occurrences: the third time

uint8_t ManAt(const TChessBoard& b, int index64) { return b.At(Sq64To88[index64]); }

bool SamePlacement(const TChessBoard& a, const TChessBoard& b) {
  for (int i = 0; i < 64; ++i)
    if (ManAt(a, i) != ManAt(b, i)) return false;
  return true;
}

int MenOn(const TChessBoard& b) {
  int n = 0;
  for (int i = 0; i < 64; ++i) n += ManAt(b, i) != Empty;
  return n;
}

// A moving pawn leaves its square, so pushes, captures and promotions all show up here; a pawn
// that was captured does too.
bool PawnsMoved(const TChessBoard& before, const TChessBoard& after) {
  for (int i = 0; i < 64; ++i) {
    const bool was = TypeOf(ManAt(before, i)) == Pawn, is = TypeOf(ManAt(after, i)) == Pawn;
    if (was != is || (was && ManAt(before, i) != ManAt(after, i))) return true;
  }
  return false;
}

// A king stepping from its start square two files aside castles.
bool Castled(const TChessBoard& before, const TChessBoard& after) {
  const struct {
    int From, ShortTo, LongTo;
    uint8_t Man;
  } kings[2] = {{E1, G1, C1, WhiteKing}, {E8, G8, C8, BlackKing}};
  for (const auto& k : kings) {
    if (before.At(k.From) != k.Man || after.At(k.From) == k.Man) continue;
    // No single king step leads from the e-file to the g-file or c-file, so this can only be
    // castling.
    if (after.At(k.ShortTo) == k.Man || after.At(k.LongTo) == k.Man) return true;
  }
  return false;
}

bool Irreversible(const TChessBoard& before, const TChessBoard& after) {
  return MenOn(after) < MenOn(before) || PawnsMoved(before, after) || Castled(before, after);
}

}  // namespace

bool RefereeDeadMaterial(const TChessBoard& board) {
  int minors = 0, others = 0;
  for (int i = 0; i < 64; ++i) {
    const uint8_t man = ManAt(board, i);
    if (man == Empty) continue;
    const int type = TypeOf(man);
    if (type == King) continue;
    if (type == Knight || type == Bishop) ++minors;
    else ++others;
  }
  return others == 0 && minors <= 1;
}

// Count() is the index of the current board, hence the <=. A base clock of 3 and two quiet plies
// give 5; a capture after them gives 0.
int RefereeClock(const TChessBoardList& boards) {
  int clock = boards.At(0).HalfMoveClock;
  for (int i = 1; i <= boards.Count(); ++i) clock = Irreversible(boards.At(i - 1), boards.At(i)) ? 0 : clock + 1;
  return clock;
}

int RefereeRepeats(const TChessBoardList& boards) {
  int repeats = 0;
  // With Count() at 8 the boards 6, 4, 2 and 0 are compared, those with the same side to move.
  for (int i = boards.Count() - 2; i >= 0; i -= 2) repeats += SamePlacement(boards.At(i), boards.Current());
  return repeats;
}

std::string RefereeResult(const TChessBoardList& boards, bool blackToMove) {
  TChessBoard b = boards.Current();
  TMove moves[MaxMoves];
  const int check = InCheck(b, blackToMove);
  const int n = GenerateSideMoves(SideOf(blackToMove), b, moves, check, true);
  // Having no move comes before the draws, so a mate stands even when its position also repeats or
  // runs over the clock.
  if (n <= 0 && !check) return ResultStalemate;
  if (n <= 0) return blackToMove ? ResultWhiteMates : ResultBlackMates;
  if (RefereeRepeats(boards) >= RepeatsForDraw) return ResultRepetition;
  if (RefereeDeadMaterial(b)) return ResultMaterial;
  // A clock of 100 lets the game go on; 101 ends it.
  if (RefereeClock(boards) > FiftyMoveClock) return ResultFiftyMoves;
  return {};
}
