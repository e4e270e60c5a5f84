// The full-width principal-variation search below the root.
#include "core/board.h"
#include "core/invariant.h"
#include "core/piece_counts.h"
#include "endgame/recognisers.h"
#include "eval/evaluate.h"
#include "search/engine.h"
#include "search/hash_table.h"
#include "search/search_side.h"

constexpr int RecogniserMen = 5;            // men of both sides, kings included
constexpr int32_t NullMaterial = 550;       // no null move with this much or less on the board
constexpr int32_t NullDepthSplit = 6;       // R = 2 below it, 3 from it on
constexpr int32_t PawnEndingMaterial = 50;  // below it only kings and pawns are left
constexpr int32_t PawnEndingExtension = 2;
constexpr int32_t FutilityMargin = 160;
constexpr TMove ForcingMove = MoveTactical | MoveSeventh;  // capture, promotion or pawn to its seventh rank
// A node this deep without a hash move searches itself shallower first
// (two plies, three in check) to find one.
constexpr int32_t ReducedSearchDepth = 3;
constexpr int32_t ReducedSearchPlies = 2;
constexpr int32_t ReducedSearchPliesInCheck = 3;
// Late quiet moves lose a ply from this depth on, past the first three made
// (the ordering puts the likely best ones first), when the history says
// they fail more often than they cut off.
constexpr int32_t LateMoveDepth = 3;
constexpr int LateMoveCount = 4;
constexpr int32_t HashMoveScore = 999999999;
constexpr int32_t ProgressStep = 1000;

// Scores are from side's view and negated at each level. The result is the best score found, so it
// may lie outside alpha..beta. Once Aborted is set the returned value means nothing, and callers
// test the flag before using it. check is nonzero when side is in check.
int32_t TEngine::AlphaBeta(int32_t depth, int32_t alpha, int32_t beta, Colour side, bool noNull, int32_t check,
                           TMove* found) {
  // Pushing a move does not relocate slots, so p stays this node's position while children lie
  // above it; Current() then means the child.
  TChessBoard& p = Current();
  const int ply = Ply();
  const int32_t mat = p.WhiteMaterial + p.BlackMaterial;
  const Colour other = Opponent(side);
  const bool pv = alpha + 1 != beta;
  ZORVI_ASSERT(alpha < beta);
  ZORVI_ASSERT(ply >= 0 && ply <= MaxSearchPly && ply + 1 < KillerPlies);
  ZORVI_ASSERT(PieceListsAgree(p));

  if (pv) PrincipalVar.InitPly(ply);
  if (MaxPly <= ply) return 0;

  if (MenCount(p.WhiteCounts) + MenCount(p.BlackCounts) <= RecogniserMen && depth < 2) {
    const int32_t key = MaterialSignature(p);
    if (key == 0) return 0;  // bare kings
    if (IsRecognisedEnding(key)) {
      uint8_t noVerdict = 0;
      const int32_t score = EndgameProbe(p, side, noVerdict);
      if (!noVerdict) return side == 0 ? score : -score;
    }
  }

  if (check != 0) {
    // A node in check gets a ply more and never drops into Quiesce: depth -1 becomes 0, and -3 is
    // lifted to 0 as well.
    depth = depth + 1;
    if (depth < 0) depth = 0;
  }
  // Depth 0 is still a full-width node; its unextended children arrive here with -1.
  if (depth < 0) return Quiesce(alpha, beta, side);

  if (!EnterNode()) return 0;

  int32_t kind, hashScore;
  TMove hashMove;
  // The probe stands before the pv test because its hash move orders the moves at pv nodes too;
  // only the cutoffs are left to zero-window nodes.
  if (HashTable.Probe(p, beta, depth, ply, side, kind, hashScore, hashMove) && !pv) {
    if (kind == LowerBound) {
      if (hashScore >= beta) return hashScore;
    } else if (kind == UpperBound) {
      if (alpha >= hashScore) return hashScore;
      hashMove = NoMove;
      if (hashScore >= beta) kind = AvoidNull;
    } else if (kind == Exact) {
      return hashScore;
    }
  }

  // If side can pass and still reach beta, a real move should do so too. Passing is not possible
  // in check, and it misleads with little material, where having to move can be the harm. noNull
  // prevents two passes in a row.
  if (depth > 0 && mat > NullMaterial && kind != AvoidNull && !pv && !noNull && check == 0 && beta < MateBound) {
    Stack->Push(NoMove);
    HashTable.Prefetch(Current(), other);
    const int32_t r = depth < NullDepthSplit ? 2 : 3;
    // Depth 5 searches the reply at 5 - 2 - 1 = 2, and depth 6 at 6 - 3 - 1 = 2. Depth 1 gives -2,
    // which goes to Quiesce unless in check.
    int32_t score = -AlphaBeta(depth - r - 1, -beta, -beta + 1, other, true, 0);
    Stack->Pop();
    if (Aborted) return 0;
    if (score >= beta) {
      // A mate found after a pass is not a proven one. MateBound itself does not count as a mate
      // and is still above beta here.
      if (score > MateBound) score = MateBound;
      HashTable.Store(p, depth, LowerBound, score, NoMove, ply, side);
      return score;
    }
  }

  TMoveList list;
  const int n = GenerateMovesFor(side, p, list.Moves, check, false);
  // Adding ply makes a nearer mate score better for the winner: mated at ply 3 beats mated at ply
  // 5.
  if (n == -1) return ply - MateScore;
  if (n < -1) return StalemateScore;

  // With a hash move in front, the other moves stay unscored until i reaches 1, so a cutoff by it
  // saves scoring and sorting.
  bool hashFirst = false;
  if (n > 1) {
    if (hashMove == NoMove && depth >= ReducedSearchDepth) {
      TMove reduced = NoMove;  // only what the reduced search itself finds counts
      // In check the call below adds a ply on entry, so taking three makes two: depth 5 goes in as
      // 2 and is searched at 3.
      const int32_t plies = check != 0 ? ReducedSearchPliesInCheck : ReducedSearchPlies;
      // Null moves are off for this search because a null cutoff would return before its move loop
      // and leave reduced empty.
      AlphaBeta(depth - plies, alpha, beta, side, true, check, &reduced);
      if (Aborted) return 0;
      hashMove = reduced & MoveSquares;
    }
    if (hashMove == NoMove) hashMove = MateKillers[ply] & MoveSquares;
    list.Scores[0] = 0;
    if (hashMove != NoMove) {
      for (int i = 0; i < n; ++i) {
        // Only the squares are compared, since a listed move may still carry flags such as
        // MoveUntested that a stored one has lost.
        if ((list.Moves[i] & MoveSquares) == hashMove) {
          const TMove m = list.Moves[i];
          list.Moves[i] = list.Moves[0];
          list.Moves[0] = m;
          list.Scores[0] = HashMoveScore;
          hashFirst = true;
          break;
        }
      }
    }
    if (!hashFirst) ScoreMoves(list, n, side);
  }

  int32_t bound = UpperBound;
  int32_t best = -Infinity;
  TMove bestMove = NoMove;
  int32_t staticScore = Infinity;
  // A sole reply to check is searched one ply deeper.
  const int32_t single = n == 1 && check != 0 ? 1 : 0;
  int made = 0;

  for (int i = 0; i < n; ++i) {
    int32_t ext = single;
    if (i == 1) {
      if (hashFirst) ScoreMoves(list, n, side);
      SortMoves(list, n);
      // Only the futility test needs this score, so a node cut off by its first listed move never
      // pays for it.
      if (depth == 1) staticScore = Evaluate(Evaluator, p, Infinity, side);
    }
    TMove m = list.Moves[i];
    if (m & MoveUntested) {
      // Legality is tested only when a move's turn comes, so moves behind a cutoff cost nothing.
      if (!TestMoveFor(side, p, m, false)) continue;
      m &= ~MoveUntested;
      list.Moves[i] = m;
    }
    // A quiet move that the futility test passes over is made only when it
    // checks or repeats, and both are told before the move.
    const bool futile =
        depth == 1 && made > 0 && check == 0 && (m & ForcingMove) == 0 && !pv && staticScore + FutilityMargin < alpha;
    // Moves skipped as futile count too: a legal move exists, so the node is not stalemate. The
    // first one made is never futile, which gives best a real score.
    made = made + 1;
    bool searched = true;
    int32_t score = 0;
    if (futile && !Stack->RepeatsAfter(m) && !MoveGivesCheck(p, m)) {
      searched = false;
    } else {
      Stack->Push(m);
      TChessBoard& c = Current();
      HashTable.Prefetch(c, other);
      // A repetition is not searched and keeps the draw score of 0.
      if (c.HalfMoveClock >= RepeatClock && Stack->IsRepetition(false)) {
        PrincipalVar.InitPly(ply + 1);
      } else {
        // Only the move that crosses into a pawn ending is extended, not each move within it.
        if (mat > PawnEndingMaterial && c.WhiteMaterial + c.BlackMaterial < PawnEndingMaterial)
          ext += PawnEndingExtension;
        const int32_t gc = GivesCheck(c, m);
        ZORVI_ASSERT(!futile || gc != 0);
        const bool quiet = check == 0 && gc == 0 && (m & ForcingMove) == 0 && !pv;
        bool reduced = false;
        if (depth >= LateMoveDepth && made >= LateMoveCount && quiet && single == 0 && HashTable.ShouldReduce(m, c)) {
          reduced = true;
          ext -= 1;
        }
        if (i == 0) {
          score = -AlphaBeta(depth - 1 + ext, -beta, -alpha, other, false, gc);
        } else {
          // The zero window asks only whether the move beats alpha. With alpha 20 and beta 60 the
          // child gets -21..-20; an answer of 35 calls for a second search with -60..-20.
          score = -AlphaBeta(depth - 1 + ext, -alpha - 1, -alpha, other, false, gc);
          if (score > alpha && score < beta && !Aborted)
            score = -AlphaBeta(depth - 1 + ext, -beta, -alpha, other, false, gc);
        }
        // A cutoff found at reduced depth is not trusted until the search with the ply put back
        // confirms it.
        if (reduced && score >= beta && !Aborted) {
          ext += 1;
          score = -AlphaBeta(depth - 1 + ext, -alpha - 1, -alpha, other, false, gc);
          if (score > alpha && score < beta && !Aborted)
            score = -AlphaBeta(depth - 1 + ext, -beta, -alpha, other, false, gc);
        }
      }
      // Popping comes before the abort test so that a stopped think unwinds to the stack it was
      // given.
      Stack->Pop();
      if (Aborted) return 0;
    }

    if (searched) {
      if (score > best) best = score;
      if (score > alpha) {
        bestMove = m;
        alpha = score;
        if (score >= beta) {
          bound = LowerBound;
          if (score > MateBound) {
            MateKillers[ply] = m;
          } else if ((m & MoveTactical) == 0) {
            Killers[ply] = m;
          }
          HashTable.GoodMove(m, depth, p);
          if ((m & MoveTactical) == 0) {
            // The moves listed before a quiet cutoff move failed to cut off, and the history that
            // ShouldReduce consults is told so.
            for (int j = 0; j < i; ++j) HashTable.BadMove(list.Moves[j], p);
          }
          break;
        }
        bound = Exact;
        PrincipalVar.Update(ply, m);
      }
    }

    if (ProgressCounter < ProgressStep) {
      ProgressCounter = ProgressCounter + 1;
    } else {
      ProgressCounter = 0;
      if (Listener) Report(false);
    }
  }

  // The generated moves may all have failed the legality test.
  if (made == 0) return StalemateScore;
  // Killers one ply down belong to this node's children; clearing them lets the next node at this
  // ply start fresh.
  MateKillers[ply + 1] = NoMove;
  Killers[ply + 1] = NoMove;
  HashTable.Store(p, depth, bound, best, bestMove, ply, side);
  if (found) *found = bestMove;
  return best;
}
