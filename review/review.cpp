#include "review/review.h"

#include <algorithm>

#include "core/invariant.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "review/book_moves.h"

namespace {

// The same move, the promotion piece included.
bool SamePlay(TMove a, TMove b) {
  constexpr TMove Identity = MoveSquares | MovePromotion | MovePromoPiece;
  return ((a ^ b) & Identity) == 0;
}

// A position without a legal move is scored without a search.
bool FinalScore(const TChessBoard& board, bool blackToMove, TReviewScore& score) {
  const int legal = LegalMoveCount(board, blackToMove);
  if (legal > 0) return false;
  score = legal == -1 ? MateScoreFor(Opponent(SideOf(blackToMove)), 0) : CentipawnScore(0);
  return true;
}

TAnalysis AnalysePosition(TPositionAnalyser& analyser, const TReviewGame& game, int plies, int64_t nodes,
                          const std::atomic<bool>* stop) {
  bool black = false;
  const TChessBoard board = PositionAfter(game, plies, black);
  TAnalysis a;
  if (FinalScore(board, black, a.Score)) return a;
  return analyser.Analyse(game, plies, nodes, stop, {});
}

bool MatesFor(const TReviewScore& s, Colour side) { return s.IsMate && s.Winner == side; }

TMateNote MateNoteOf(const TReviewScore& before, const TReviewScore& after, Colour mover) {
  const Colour other = Opponent(mover);
  if (MatesFor(after, other) && !MatesFor(before, other)) return TMateNote::WalksIntoMate;
  if (MatesFor(before, mover) && !MatesFor(after, mover)) return TMateNote::MissedMate;
  return TMateNote::None;
}

TMoveClass ClassOfLoss(double loss) {
  if (loss >= BlunderLoss) return TMoveClass::Blunder;
  if (loss >= MistakeLoss) return TMoveClass::Mistake;
  if (loss >= InaccuracyLoss) return TMoveClass::Inaccuracy;
  return TMoveClass::Good;
}

int32_t LossCentipawns(const TReviewScore& s, Colour view) {
  return std::clamp(ModelCentipawns(s, view), -ClampCentipawns, ClampCentipawns);
}

// The judgement of one ply from the analyses of the positions around it.
TPlyReview JudgePly(const TChessBoard& board, bool blackToMove, TMove move, const TAnalysis& before,
                    const TAnalysis& afterAnalysis, bool book) {
  const TReviewScore& after = afterAnalysis.Score;
  TPlyReview p;
  const Colour mover = SideOf(blackToMove);
  p.Move = move;
  p.San = SanOfMove(board, move);
  p.BlackMoved = blackToMove;
  p.Before = before.Score;
  p.After = after;
  p.BestLine = before.Line;
  p.ReplyLine = afterAnalysis.Line;
  if (!p.BestLine.empty()) p.BestSan = SanOfMove(board, p.BestLine.front());
  p.ChancesBefore = WinningChancesOf(before.Score, mover);
  p.ChancesAfter = WinningChancesOf(after, mover);
  if (book) p.Class = TMoveClass::Book;
  else if (LegalMoveCount(board, blackToMove) == 1) p.Class = TMoveClass::Only;
  else if (!p.BestLine.empty() && SamePlay(p.BestLine.front(), move)) p.Class = TMoveClass::Best;
  else {
    p.Loss = std::max(0.0, p.ChancesBefore - p.ChancesAfter);
    p.CentipawnLoss = std::max(0, LossCentipawns(before.Score, mover) - LossCentipawns(after, mover));
    p.Accuracy = MoveAccuracy(WinPercent(p.ChancesBefore), WinPercent(p.ChancesAfter));
    p.Class = ClassOfLoss(p.Loss);
    p.Mate = MateNoteOf(before.Score, after, mover);
    return p;
  }
  // Not judged: the move loses nothing.
  p.Accuracy = MoveAccuracy(WinPercent(p.ChancesBefore), WinPercent(p.ChancesBefore));
  return p;
}

void SummariseSide(const TGameReview& review, bool black, TSideSummary& side) {
  side = {};
  double accuracy = 0;
  double loss = 0;
  for (const TPlyReview& p : review.Plies) {
    if (p.BlackMoved != black) continue;
    ++side.Counts[int(p.Class)];
    if (!p.Counted()) continue;
    ++side.Counted;
    accuracy += p.Accuracy;
    loss += p.CentipawnLoss;
  }
  if (side.Counted == 0) return;
  side.Accuracy = accuracy / side.Counted;
  side.AverageLoss = loss / side.Counted;
}

}  // namespace

void Summarise(TGameReview& review) {
  SummariseSide(review, false, review.White);
  SummariseSide(review, true, review.Black);
}

TGameReview ReviewGame(TPositionAnalyser& analyser, const TReviewGame& game, const TReviewOptions& options,
                       const TReviewProgress& progress, const std::atomic<bool>* stop) {
  TGameReview review;
  analyser.NewGame();
  const int plies = int(game.Moves.size());
  const int startPlies = 2 * (game.FirstMoveNumber - 1) + (game.BlackStarts ? 1 : 0);
  TAnalysis before = AnalysePosition(analyser, game, 0, options.Nodes, stop);
  review.Nodes += before.Nodes;
  if (before.Stopped) return review.Fault = before.Fault, review;
  if (progress) progress(1, plies + 1);
  TChessBoard board = game.Start;
  for (int i = 0; i < plies; ++i) {
    if (stop && stop->load()) break;
    const TAnalysis after = AnalysePosition(analyser, game, i + 1, options.Nodes, stop);
    review.Nodes += after.Nodes;
    if (after.Stopped) {
      review.Fault = after.Fault;
      break;
    }
    const bool black = game.BlackStarts != (i % 2 == 1);
    const TMove move = game.Moves[size_t(i)];
    const bool book = options.Book && IsBookMove(*options.Book, board, black, startPlies + i, move);
    TPlyReview p = JudgePly(board, black, move, before, after, book);
    p.MoveNumber = game.FirstMoveNumber + (i + (game.BlackStarts ? 1 : 0)) / 2;
    review.Plies.push_back(std::move(p));
    MakeMove(board, move);
    before = after;
    if (progress) progress(i + 2, plies + 1);
  }
  review.Complete = int(review.Plies.size()) == plies;
  Summarise(review);
  return review;
}

TMoveCheck CheckMove(TPositionAnalyser& analyser, const TReviewGame& gameSoFar, TMove move, int64_t nodes) {
  TReviewGame game = gameSoFar;
  const int plies = int(game.Moves.size());
  bool black = false;
  const TChessBoard board = PositionAfter(game, plies, black);
  ZORVI_ASSERT(IsLegalMove(board, move, black));
  analyser.NewGame();
  const TAnalysis before = AnalysePosition(analyser, game, plies, nodes, nullptr);
  game.Moves.push_back(move);
  const TAnalysis after = AnalysePosition(analyser, game, plies + 1, nodes, nullptr);
  if (before.Stopped || after.Stopped) {
    TMoveCheck faulty;
    faulty.Fault = before.Stopped ? before.Fault : after.Fault;
    return faulty;
  }
  const TPlyReview p = JudgePly(board, black, move, before, after, false);
  TMoveCheck check;
  check.Before = p.Before;
  check.After = p.After;
  check.BestMove = p.BestLine.empty() ? NoMove : p.BestLine.front();
  check.BestLine = p.BestLine;
  check.ReplyLine = p.ReplyLine;
  check.Reason = p.Reason;
  check.Loss = p.Loss;
  check.Class = p.Class;
  check.Mate = p.Mate;
  return check;
}
