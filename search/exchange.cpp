/*
 * Works out what a capture gains or loses on its target square without searching. StaticExchange
 * makes the capture in the board bytes, gathers each side's attackers and returns early where
 * pawns or knights already settle the matter. What is left is sorted, interleaved into one 0-ended
 * sequence and folded back by SwapOff, where either side may stop. The result is from the
 * capturing side's view.
 */
#include "search/exchange.h"

#include "core/piece_counts.h"

const int32_t ExchangeValue[8] = {0, 0, KingExchange, 95, 336, 336, 512, 1008};

constexpr int32_t PawnExchange = 95;
constexpr int32_t KnightEntry = 320;  // prepared knight entries of the lists
constexpr int32_t EnPassantExchange = 47;
constexpr int32_t PieceThreshold = 320;  // a pawn taking this much never loses
constexpr int32_t QueenExchange = 1008;
constexpr int32_t RookExchange = 512;
constexpr int32_t MinorExchange = 336;
constexpr int32_t PromotingPawnBonus = 100;
constexpr int32_t DefendedPawnBase = 200;
constexpr int32_t PawnDefenderCost = 50;
constexpr int SequenceLength = 16;
constexpr int ListsInExchange = 8;

constexpr uint8_t WhitePawnBit = 0x40;
constexpr uint8_t BlackPawnBit = 0x20;

constexpr int KnightJumps[8] = {31, 33, -33, -31, 14, 18, -18, -14};
constexpr int DiagonalRays[4] = {15, 17, -15, -17};

int KnightAttackers(const TChessBoard& board, int sq) {
  int packed = 0;
  for (int step : KnightJumps) {
    const uint8_t code = board.At(sq + step);
    if (code == WhiteKnight) packed += 1;
    else if (code == BlackKnight) packed += 16;
  }
  return packed;
}

static void AppendMan(uint8_t code, int32_t mark, TAttackerList& white, TAttackerList& black) {
  const int32_t value = ExchangeValue[code & TypeMask] + mark;
  if (code & BlackMan) black.Append(value);
  else white.Append(value);
}

// Walks one ray: lists the sliders of the given kind and queens, going on
// behind them; stops at anything else.
template <int SliderType, bool MarkQueens>
[[gnu::always_inline]] static inline void ScanRay(const TChessBoard& board, int sq, int step, TAttackerList& white,
                                                  TAttackerList& black) {
  int32_t mark = 0;
  for (int s = sq + step;; s += step) {
    const uint8_t code = board.At(s);
    if (code == Empty) continue;
    const int type = code & TypeMask;
    if (type != Queen && type != SliderType) return;  // the border's type is 1
    if (type == Queen) {
      AppendMan(code, MarkQueens ? mark : 0, white, black);
      // The mark stays for the rest of the ray, so a slider behind the queen sorts after the
      // unmarked men: a bishop becomes 4096 + 336 = 4432, past the queen's 1008 but before a
      // king's 8192.
      mark = BehindQueen;
    } else {
      AppendMan(code, mark, white, black);
    }
  }
}

void DiagonalAttackers(const TChessBoard& board, int sq, TAttackerList& white, TAttackerList& black) {
  for (int step : DiagonalRays) ScanRay<Bishop, false>(board, sq, step, white, black);
}

// A file or a rank without a rook or queen of either side has none to
// list; during the exchange the counters still count the capturing man on
// its origin, which only makes a line be walked in vain.
void StraightAttackers(const TChessBoard& board, int sq, TAttackerList& white, TAttackerList& black) {
  if (HeavyCount(board.WhiteHeavyFiles | board.BlackHeavyFiles, FileOf(sq))) {
    ScanRay<Rook, true>(board, sq, North, white, black);
    ScanRay<Rook, true>(board, sq, South, white, black);
  }
  if (HeavyCount(board.WhiteHeavyRanks | board.BlackHeavyRanks, RankOf(sq))) {
    ScanRay<Rook, true>(board, sq, East, white, black);
    ScanRay<Rook, true>(board, sq, West, white, black);
  }
}

void SortAscending(int32_t* values, int count) {
  for (int k = 1; k < count; ++k) {
    const int32_t v = values[k];
    int j = k;
    while (j > 0 && values[j - 1] > v) {
      values[j] = values[j - 1];
      --j;
    }
    values[j] = v;
  }
}

// gain is what the side to move has if it takes, stand what it has if it stops. Example: a rook
// takes a knight guarded by a pawn, with a second rook behind. The call gets 176, -336 and the
// sequence 95, 512, 0. Retaking with the second rook leaves -81 against -176 for stopping, so the
// pawn's capture is worth 81 and StaticExchange returns -81 = 336 - 512 + 95.
int32_t SwapOff(int32_t gain, int32_t stand, const int32_t* sequence) {
  if (sequence[0] == 0) return stand;
  // The mark only serves the sort order; what the other side can win is the man's plain value.
  const int32_t u = sequence[0] & ~BehindQueen;
  const int32_t recapture = -SwapOff(u - gain, -gain, sequence + 1);
  return recapture > stand ? recapture : stand;
}

static bool KingStepApart(int a, int b) {
  const int df = FileOf(a) - FileOf(b), dr = RankOf(a) - RankOf(b);
  return a != b && df >= -1 && df <= 1 && dr >= -1 && dr <= 1;
}

// Restores the two bytes the exchange changed on every exit.
struct TCaptureOnBoard {
  TChessBoard& Board;
  int From, To;
  uint8_t Mover, Victim;
  TCaptureOnBoard(TChessBoard& b, int from, int to) : Board(b), From(from), To(to) {
    Mover = b.At(from);
    Victim = b.At(to);
    b.At(to) = Mover;
    b.At(from) = Empty;
  }
  ~TCaptureOnBoard() {
    Board.At(From) = Mover;
    Board.At(To) = Victim;
  }
};

int32_t StaticExchange(TChessBoard& board, TMove move, uint8_t side) {
  const int t = MoveTarget(move), f = MoveOrigin(move);
  const uint8_t A = board.At(f), V = board.At(t);
  const int32_t a = ExchangeValue[A & TypeMask];
  int32_t v = ExchangeValue[V & TypeMask];
  if (V == Empty) return EnPassantExchange;
  if ((V == WhitePawn && t >= A7) || (V == BlackPawn && t <= H2)) v += PromotingPawnBonus;
  // A pawn stakes only 95, so it stays well ahead even if it is retaken. This returns before the
  // board is touched.
  if (a == PawnExchange && v >= PieceThreshold) return v;

  const bool whiteFirst = side == 0;
  // With the mover gone from its origin, a slider behind it can join in and the mover is not
  // listed a second time. The destructor puts both bytes back on the early returns below as well.
  TCaptureOnBoard capture(board, f, t);
  TAttackerList white, black;
  white.Count = black.Count = 0;

  // Pawns: two prepared entries, as many used as there are pawns.
  white.Values[0] = white.Values[1] = PawnExchange;
  white.Count = ((board.At(t - 17) & WhitePawnBit) ? 1 : 0) + ((board.At(t - 15) & WhitePawnBit) ? 1 : 0);
  if (white.Count > 0 && !whiteFirst) {
    // A knight taking a pawn guarded by one pawn scores 200 - 336 - 50 = -186, by two pawns -236.
    if (V == WhitePawn && a >= PieceThreshold) return DefendedPawnBase - a - PawnDefenderCost * white.Count;
    if (a >= QueenExchange && v <= RookExchange) return v - a + PawnDefenderCost;
  }
  black.Values[0] = black.Values[1] = PawnExchange;
  black.Count = ((board.At(t + 15) & BlackPawnBit) ? 1 : 0) + ((board.At(t + 17) & BlackPawnBit) ? 1 : 0);
  if (black.Count > 0 && whiteFirst) {
    if (V == BlackPawn && a >= PieceThreshold) return DefendedPawnBase - a - PawnDefenderCost * black.Count;
    if (a >= QueenExchange && v <= RookExchange) return v - a + PawnDefenderCost;
  }

  const uint32_t both = board.WhiteCounts | board.BlackCounts;
  if (both & HasKnight) {
    const int c = KnightAttackers(board, t);
    for (int k = c & 15; k > 0; --k) white.Append(KnightEntry);
    for (int k = c / 16; k > 0; --k) black.Append(KnightEntry);
  }

  // A queen taking this little from a pawn-guarded square has already returned above, so here it
  // is a knight that retakes.
  if ((A == WhiteQueen && black.Count > 0 && v <= MinorExchange) ||
      (A == BlackQueen && white.Count > 0 && v <= MinorExchange))
    return v - QueenExchange;

  // The capture does not update the king squares, so a king that is itself capturing is recognised
  // by its origin and skipped. At 8192 a king sorts last, and retaking with it on a square still
  // guarded costs too much for SwapOff to choose it.
  if (KingStepApart(board.WhiteKingSq, t) && board.WhiteKingSq != f) white.Append(KingExchange);
  if (KingStepApart(board.BlackKingSq, t) && board.BlackKingSq != f) black.Append(KingExchange);

  if (both & HasDiagonalSlider) DiagonalAttackers(board, t, white, black);
  if (both & HasStraightSlider) StraightAttackers(board, t, white, black);

  const int wn = white.Count, bn = black.Count;
  // With one list empty there is at most one recapture, and it pays whenever it is possible, since
  // it wins a at no further cost.
  if (wn == 0) return whiteFirst && bn > 0 ? v - a : v;
  if (bn == 0) return !whiteFirst ? v - a : v;

  white.Values[wn] = 0;
  black.Values[bn] = 0;
  const int wUsed = wn < ListsInExchange ? wn : ListsInExchange;
  const int bUsed = bn < ListsInExchange ? bn : ListsInExchange;
  if (wUsed > 1) SortAscending(white.Values, wUsed);
  if (bUsed > 1) SortAscending(black.Values, bUsed);

  // Alternate the recaptures, the side that did not capture first starting;
  // a list shorter than eight ends the sequence with its 0.
  int32_t sequence[SequenceLength + 1];
  const TAttackerList& first = whiteFirst ? black : white;
  const TAttackerList& second = whiteFirst ? white : black;
  const int firstUsed = whiteFirst ? bUsed : wUsed;
  const int secondUsed = whiteFirst ? wUsed : bUsed;
  int n = 0;
  for (int k = 0; k < ListsInExchange; ++k) {
    sequence[n++] = k < firstUsed ? first.Values[k] : 0;
    if (sequence[n - 1] == 0) break;
    sequence[n++] = k < secondUsed ? second.Values[k] : 0;
    if (sequence[n - 1] == 0) break;
  }
  // After a break this adds a second 0; after eight full rounds n is 16 and it fills the last
  // slot, so SwapOff finds an end either way.
  sequence[n] = 0;
  return -SwapOff(a - v, -v, sequence);
}
