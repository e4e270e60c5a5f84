#include "core/movegen.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>

#include "core/attack.h"
#include "core/invariant.h"
#include "core/piece_counts.h"
#include "core/side.h"

namespace {

constexpr int KnightSteps[8] = {14, -14, 18, -18, 31, -31, 33, -33};
constexpr int KingSteps[8] = {1, -1, 16, -16, 17, -17, 15, -15};
constexpr int BishopRays[4] = {17, -17, -15, 15};
constexpr int RookRays[4] = {16, -16, -1, 1};
constexpr int PromotionOrder[4] = {3, 2, 1, 0};  // queen, rook, bishop, knight

constexpr TMove PromoPieceStep = 0x10000;  // one step of MovePromoPiece

// Origin and target both sq: adding a step to the word moves its target.
inline TMove BaseWord(int sq) { return TMove(sq * 129); }

// The list size rests on this: no man reaches more squares than a queen
// does on an empty board.
constexpr int EmptyBoardReach(int from, const int (&rays)[4]) {
  int n = 0;
  for (const int d : rays)
    for (int to = from + d; IsSquare(to); to += d) ++n;
  return n;
}

constexpr int MostQueenReach() {
  int most = 0;
  for (int sq = 0; sq < 128; ++sq)
    if (IsSquare(sq)) {
      const int n = EmptyBoardReach(sq, BishopRays) + EmptyBoardReach(sq, RookRays);
      if (n > most) most = n;
    }
  return most;
}

static_assert(MostQueenReach() == QueenReach);
static_assert(3 * int(std::size(PromotionOrder)) <= QueenReach);  // a pawn on its seventh rank

template <Colour C>
TMove* Promotions(TMove* out, TMove word) {
  for (const int p : PromotionOrder) *out++ = word + MovePromotion + PromoPieceStep * p;
  return out;
}

template <Colour C>
TMove* PawnMoves(const TChessBoard& b, int from, TMove* out) {
  using S = Side<C>;
  const TMove base = BaseWord(from);
  const int rank = RankOf(from);
  if (rank == S::SeventhRank) {
    if (b.At(from + S::Up) == Empty) out = Promotions<C>(out, base + S::Up);
    if (b.At(from + S::CaptureLeft) & S::EnemyMan) out = Promotions<C>(out, base + S::CaptureLeft + MoveCapture);
    if (b.At(from + S::CaptureRight) & S::EnemyMan) out = Promotions<C>(out, base + S::CaptureRight + MoveCapture);
    return out;
  }
  const TMove w = base + (rank == S::SixthRank ? MoveSeventh : 0);
  if (b.At(from + S::Up) == Empty) {
    *out++ = w + S::Up;
    if (rank == S::StartRank && b.At(from + 2 * S::Up) == Empty) *out++ = w + 2 * S::Up;
  }
  if (b.At(from + S::CaptureLeft) & S::EnemyMan) *out++ = w + S::CaptureLeft + MoveCapture;
  if (b.At(from + S::CaptureRight) & S::EnemyMan) *out++ = w + S::CaptureRight + MoveCapture;
  return out;
}

// Knight and king steps: a target is taken unless it holds an own man or the border.
template <Colour C>
TMove* Steps(const TChessBoard& b, int from, const int (&steps)[8], TMove extra, TMove* out) {
  using S = Side<C>;
  const TMove base = BaseWord(from) + extra;
  for (const int d : steps) {
    const uint8_t t = b.At(from + d);
    if (t & S::Blocked) continue;
    *out++ = base + d + ((t & S::EnemyMan) ? MoveCapture : 0);
  }
  return out;
}

template <Colour C>
TMove* Rays(const TChessBoard& b, int from, const int (&rays)[4], TMove* out) {
  using S = Side<C>;
  const TMove base = BaseWord(from);
  for (const int d : rays) {
    int to = from + d;
    for (; b.At(to) == Empty; to += d) *out++ = base + (to - from);
    if (b.At(to) & S::EnemyMan) *out++ = base + (to - from) + MoveCapture;
  }
  return out;
}

template <Colour C>
TMove* EnPassants(const TChessBoard& b, TMove* out) {
  using S = Side<C>;
  const int ep = b.EpSquare;
  if (ep == NoSquare) return out;
  // The pawn on the +-17 diagonal first, then the one on the +-15 diagonal.
  constexpr int first = S::IsWhite ? -17 : 17, second = S::IsWhite ? -15 : 15;
  for (const int from : {ep + first, ep + second})
    if (b.At(from) == S::OwnPawn) *out++ = TMove(from * 128 + ep) + MoveEnPassant + MoveCapture;
  return out;
}

// One man's pseudo-legal moves; a list hole reads the border: type 1.
template <Colour C>
TMove* ManMoves(const TChessBoard& b, int from, TMove* out) {
  switch (b.At(from) & TypeMask) {
    case Pawn: return PawnMoves<C>(b, from, out);
    case Knight: return Steps<C>(b, from, KnightSteps, 0, out);
    case Bishop: return Rays<C>(b, from, BishopRays, out);
    case Rook: return Rays<C>(b, from, RookRays, out);
    case Queen: return Rays<C>(b, from, RookRays, Rays<C>(b, from, BishopRays, out));
    default: return out;
  }
}

template <Colour C>
TMove* Castlings(const TChessBoard& b, TMove* out) {
  using S = Side<C>;
  constexpr int e = S::KingHome;
  if ((b.CastleRights & S::ShortRight) && b.At(e) == S::OwnKing && b.At(e + 1) == Empty && b.At(e + 2) == Empty &&
      b.At(e + 3) == S::OwnRook && !AttackedBy<S::Them>(b, e + 1, false) && !AttackedBy<S::Them>(b, e + 2, false))
    *out++ = S::ShortCastle;
  if ((b.CastleRights & S::LongRight) && b.At(e - 4) == S::OwnRook && b.At(e - 3) == Empty && b.At(e - 2) == Empty &&
      b.At(e - 1) == Empty && !AttackedBy<S::Them>(b, e - 1, false) && !AttackedBy<S::Them>(b, e - 2, false))
    *out++ = S::LongCastle;
  return out;
}

// The lines through the king on which an enemy slider could pin a man.
template <Colour C>
int PinDirections(const TChessBoard& b, int k) {
  using T = Side<Opponent(C)>;
  int dirs = 0;
  if (HeavyCount(T::HeavyFiles(b), FileOf(k))) dirs |= FileLine;
  if (HeavyCount(T::HeavyRanks(b), RankOf(k))) dirs |= RankLine;
  if (T::Counts(b) & HasDiagonalSlider) dirs |= DiagonalLines;
  return dirs;
}

// Is the man on from, on line class cls through the king k, pinned: nothing
// between them, and behind it an enemy slider that moves along that line?
template <Colour C>
bool Pinned(const TChessBoard& b, int k, int from, int cls) {
  using T = Side<Opponent(C)>;
  const int s = from > k ? LineStep[cls] : -LineStep[cls];
  int sq = k + s;
  while (b.At(sq) == Empty) sq += s;
  if (sq != from) return false;
  const uint8_t behind = RayScan(b, from, s);
  return behind == T::OwnQueen || behind == ((cls & StraightLines) ? T::OwnRook : T::OwnBishop);
}

// The square met first stepping from sq by step.
inline int FirstMet(const TChessBoard& b, int sq, int step) {
  do sq += step;
  while (b.At(sq) == Empty);
  return sq;
}

// Has the man on from a capture on sq? A list hole reads the border: type 1.
template <Colour C>
bool Attacks(const TChessBoard& b, int from, int sq) {
  using S = Side<C>;
  const int type = b.At(from) & TypeMask;
  if (type == Pawn) return sq == from + S::CaptureLeft || sq == from + S::CaptureRight;
  if (type < Pawn) return false;
  const int cls = ClassOf(from, sq);
  if (type == Knight) return cls == KnightJump;
  const int lines = type == Bishop ? DiagonalLines : type == Rook ? StraightLines : AnyLine;
  if (!(cls & lines)) return false;
  return FirstMet(b, from, sq > from ? LineStep[cls] : -LineStep[cls]) == sq;
}

// The men of the side's list that have a capture on sq, in list order,
// written to out with the end mark.
template <Colour C>
const uint8_t* Takers(const TChessBoard& b, int sq, uint8_t (&out)[16]) {
  int n = 0;
  for (const uint8_t* p = Side<C>::Pieces(b); *p != OffBoard; ++p)
    if (Attacks<C>(b, *p, sq)) out[n++] = *p;
  out[n] = OffBoard;
  return out;
}

// Drops the words of [first, end) that leave the king attacked; the rest
// keep their order. Returns the new end.
template <Colour C>
TMove* KeepLegal(TChessBoard& b, TMove* first, TMove* end, bool inCheck) {
  return std::remove_if(first, end, [&](TMove m) { return !TestMove<C>(b, m, inCheck); });
}

// In check every move is tested but those that cannot meet the check.
template <Colour C>
TMove* KeepEvasions(TChessBoard& b, TMove* first, TMove* end, int king, int checkInfo) {
  return std::remove_if(first, end, [&](TMove m) {
    const int originLine = ClassOf(king, MoveOrigin(m)), targetLine = ClassOf(king, MoveTarget(m));
    const int capture = int(m & MoveCapture);
    // Dropped: a target on no line of the check, a quiet move along a line
    // through the king, a quiet move onto a knight-jump square.
    if (!(checkInfo & targetLine) || originLine + capture == targetLine || (targetLine & AnyLine) + capture == 0)
      return true;
    return !TestMove<C>(b, m, true);
  });
}

}  // namespace

template <Colour C>
bool TestMove(TChessBoard& b, TMove move, bool inCheck) {
  using S = Side<C>;
  const int from = MoveOrigin(move), to = MoveTarget(move);
  const uint8_t man = b.At(from), saved = b.At(to);
  const int victim = to - S::Up;
  if (move & MoveEnPassant) b.At(victim) = Empty;
  b.At(to) = man;
  b.At(from) = Empty;
  bool legal;
  if (man == S::OwnKing) legal = !AttackedBy<S::Them>(b, to, false);
  // Out of check, any other man can only open the line from its king
  // through its origin; en passant also takes a second man off.
  else if (!inCheck && !(move & MoveEnPassant)) legal = !AttackedThrough<S::Them>(b, S::KingSq(b), from);
  else legal = !AttackedBy<S::Them>(b, S::KingSq(b), !inCheck);
  b.At(from) = man;
  b.At(to) = saved;
  if (move & MoveEnPassant) b.At(victim) = S::EnemyPawn;
  return legal;
}

template bool TestMove<White>(TChessBoard&, TMove, bool);
template bool TestMove<Black>(TChessBoard&, TMove, bool);

// Each man's moves are filtered as soon as they are written. Out of check
// only a man on a line through the king on which an enemy slider could pin
// it needs a look; the verdict holds for all its moves, and a pinned man
// keeps those along its line. In a contact check a man other than the king
// can only take the checker, so only the men that can are walked.
// Castling is legal as generated: its squares were tested with the king
// still on its home.
template <Colour C>
int GenerateMoves(TChessBoard& b, TMove* out, int checkInfo, bool testKingMoves) {
  using S = Side<C>;
  const int k = S::KingSq(b);
  const int pinDirs = checkInfo ? 0 : PinDirections<C>(b, k);
  TMove* const start = out;
  out = EnPassants<C>(b, out);
  if (checkInfo) out = KeepEvasions<C>(b, start, out, k, checkInfo);
  else if (pinDirs) out = KeepLegal<C>(b, start, out, false);  // the captured pawn may have been the shield
  uint8_t takers[16];
  const uint8_t* men = S::Pieces(b);
  if (checkInfo & ContactCheck) men = Takers<C>(b, checkInfo >> CheckerShift, takers);
  for (const uint8_t* p = men; *p != OffBoard; ++p) {
    const int from = *p;
    TMove* const first = out;
    out = ManMoves<C>(b, from, out);
    if (out == first) continue;  // list holes end here too
    const int line = ClassOf(k, from) & pinDirs;
    if (checkInfo) out = KeepEvasions<C>(b, first, out, k, checkInfo);
    else if (line && Pinned<C>(b, k, from, line))
      out = std::remove_if(first, out, [&](TMove m) { return ClassOf(k, MoveTarget(m)) != line; });
  }
  if (checkInfo) testKingMoves = true;
  TMove* const kingMoves = out;
  out = Steps<C>(b, k, KingSteps, testKingMoves ? 0 : MoveUntested, out);
  if (testKingMoves) out = KeepLegal<C>(b, kingMoves, out, checkInfo != 0);
  if (!checkInfo) out = Castlings<C>(b, out);
  const int count = int(out - start);
  ZORVI_ASSERT(count <= MaxMoves);
  if (count) return count;
  return checkInfo ? -1 : -2;
}

template int GenerateMoves<White>(TChessBoard&, TMove*, int, bool);
template int GenerateMoves<Black>(TChessBoard&, TMove*, int, bool);

int GenerateLegalMoves(const TChessBoard& board, Colour side, TMove* out) {
  TChessBoard b = board;
  return GenerateSideMoves(side, b, out, InCheck(b, side == Black), true);
}

bool IsLegalMove(const TChessBoard& board, TMove move, bool blackToMove) {
  if (move == NoMove) return false;
  TMove moves[MaxMoves];
  const int n = GenerateLegalMoves(board, SideOf(blackToMove), moves);
  for (int i = 0; i < n; ++i)
    if (SameMove(moves[i], move)) return true;
  return false;
}

int LegalMoveCount(const TChessBoard& board, bool blackToMove) {
  TMove moves[MaxMoves];
  return GenerateLegalMoves(board, SideOf(blackToMove), moves);
}
