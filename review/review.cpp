/*
 * Turns the analyser's position scores into judgements of the moves between them. ReviewGame walks
 * a whole game and hands JudgePly the analyses on both sides of a ply, while CheckMove does the
 * same for a single move. AnalysePosition stands between them and the analyser: it scores finished
 * positions itself and has earlier searches forgotten before a new one. Summarise runs last,
 * because the weights of one side's moves come from positions of the whole game.
 */
#include "review/review.h"

#include <algorithm>
#include <cmath>

#include "core/invariant.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "review/book_moves.h"
#include "review/move_reason.h"

namespace {

// The same move, the promotion piece included.
bool SamePlay(TMove a, TMove b) {
  // The promotion piece is in the mask because e7e8q and e7e8r share their squares but are
  // different moves. Bits outside the mask may differ without making two moves unequal.
  constexpr TMove Identity = MoveSquares | MovePromotion | MovePromoPiece;
  return ((a ^ b) & Identity) == 0;
}

// A position without a legal move is scored without a search.
bool FinalScore(const TChessBoard& board, bool blackToMove, TReviewScore& score) {
  // -1 is read as checkmate, won by the side not to move with 0 moves to go; 0 is a stalemate,
  // scored as 0 centipawns.
  const int legal = LegalMoveCount(board, blackToMove);
  if (legal > 0) return false;
  score = legal == -1 ? MateScoreFor(Opponent(SideOf(blackToMove)), 0) : CentipawnScore(0);
  return true;
}

// The score on the model's scale: centipawns times scale, mates as they are.
TReviewScore ModelScore(const TReviewScore& s, double scale) {
  if (s.IsMate) return s;
  // lround takes halves away from zero, so both sides are treated alike: at a scale of 0.5, 75
  // becomes 38 and -75 becomes -38.
  return CentipawnScore(int32_t(std::lround(s.Centipawns * scale)));
}

// The judgement of one ply from the analyses of the positions around it,
// the analyser's scores kept as it gave them and judged on the model's
// scale.
TPlyReview JudgePly(const TChessBoard& board, bool blackToMove, TMove move, const TAnalysis& beforeAnalysis,
                    const TAnalysis& afterAnalysis, bool book, double scale) {
  const TReviewScore before = ModelScore(beforeAnalysis.Score, scale);
  const TReviewScore after = ModelScore(afterAnalysis.Score, scale);
  TPlyReview p;
  const Colour mover = SideOf(blackToMove);
  p.Move = move;
  // The board must still be the position before the move: the SAN texts, the legal move count and
  // the reason are all read from it.
  p.San = SanOfMove(board, move, blackToMove);
  p.BlackMoved = blackToMove;
  p.Before = beforeAnalysis.Score;
  p.After = afterAnalysis.Score;
  p.BestLine = beforeAnalysis.Line;
  p.ReplyLine = afterAnalysis.Line;
  if (!p.BestLine.empty()) p.BestSan = SanOfMove(board, p.BestLine.front(), blackToMove);
  p.ChancesBefore = WinningChances(CeiledCentipawns(before, mover));
  p.ChancesAfter = WinningChances(CeiledCentipawns(after, mover));
  // The order of these tests matters: a forced move that is also in the book stays Book. The three
  // unjudged classes keep a loss of 0 and an accuracy of 100, even if the search after the move
  // scores it lower.
  if (book) p.Class = TMoveClass::Book;
  else if (LegalMoveCount(board, blackToMove) == 1) p.Class = TMoveClass::Only;
  else if (!p.BestLine.empty() && SamePlay(p.BestLine.front(), move)) p.Class = TMoveClass::Best;
  else {
    // The two scores come from separate searches, so the later one may be the better for the
    // mover; the floor at 0 keeps that from becoming a negative loss.
    p.Loss = std::max(0.0, p.ChancesBefore - p.ChancesAfter);
    p.CentipawnLoss = std::max(0, CeiledCentipawns(before, mover) - CeiledCentipawns(after, mover));
    p.Accuracy = MoveAccuracy(WinPercent(p.ChancesBefore), WinPercent(p.ChancesAfter));
    p.Class = ClassOfMove(before, after, mover, p.Mate);
    if (p.Class >= TMoveClass::Inaccuracy || p.Mate != TMateNote::None)
      p.Reason = ReasonOfMove(board, blackToMove, move, before, p.BestLine, after, p.ReplyLine).Text();
  }
  return p;
}

// The moves' weights come from every position of the game, the unjudged
// moves' included, as lila weighs every move it has scores for.
void SummariseSide(const TGameReview& review, const std::vector<double>& weights, bool black, TSideSummary& side) {
  side = {};
  std::vector<double> accuracies, sideWeights;
  double loss = 0;
  for (size_t i = 0; i < review.Plies.size(); ++i) {
    const TPlyReview& p = review.Plies[i];
    if (p.BlackMoved != black) continue;
    ++side.Counts[int(p.Class)];
    if (!p.Counted()) continue;
    ++side.Counted;
    accuracies.push_back(p.Accuracy);
    // The index is the ply's place among both sides' moves, which is how weights is laid out; the
    // side's own count would pick the wrong weight.
    sideWeights.push_back(weights[i]);
    loss += p.CentipawnLoss;
  }
  side.Accuracy = GameAccuracy(accuracies, sideWeights);
  if (side.Counted > 0) side.AverageLoss = loss / side.Counted;
}

}  // namespace

TAnalysis AnalysePosition(TPositionAnalyser& analyser, const TReviewGame& game, int plies, int64_t nodes,
                          const std::atomic<bool>* stop, const TNodeProgress& progress) {
  bool black = false;
  const TChessBoard board = PositionAfter(game, plies, black);
  TAnalysis a;
  // A finished position returns before the analyser is asked: there is no legal best move to give,
  // and TUciAnalyser::Search treats that as a fault.
  if (FinalScore(board, black, a.Score)) return a;
  analyser.ForgetSearches();
  return analyser.Analyse(game, plies, nodes, stop, progress);
}

TMoveClass ClassOfMove(const TReviewScore& before, const TReviewScore& after, Colour mover, TMateNote& mate) {
  mate = TMateNote::None;
  if (!before.IsMate && !after.IsMate) {
    // Chances flatten as the score grows, so equal centipawn losses weigh differently. From 100 to
    // 0 the loss is about 0.18, an inaccuracy; from 600 to 500 it is about 0.08, and the move is
    // Good.
    const double loss =
        WinningChances(CeiledCentipawns(before, mover)) - WinningChances(CeiledCentipawns(after, mover));
    if (loss >= BlunderLoss) return TMoveClass::Blunder;
    if (loss >= MistakeLoss) return TMoveClass::Mistake;
    if (loss >= InaccuracyLoss) return TMoveClass::Inaccuracy;
    return TMoveClass::Good;
  }
  const Colour other = Opponent(mover);
  const bool mating = before.IsMate && before.Winner == mover;
  const bool mated = after.IsMate && after.Winner == other;
  int32_t cp = 0;  // lila counts a mate as no centipawns here
  if (!before.IsMate && mated) {
    mate = TMateNote::WalksIntoMate;
    // In the mover's view, a score of -1200 before the mate makes the move an inaccuracy, -800 a
    // mistake and 50 a blunder: the more was already lost, the milder the class.
    cp = mover == White ? before.Centipawns : -before.Centipawns;
    if (cp < -MateInaccuracyCentipawns) return TMoveClass::Inaccuracy;
    if (cp < -MateMistakeCentipawns) return TMoveClass::Mistake;
    return TMoveClass::Blunder;
  }
  if (mating && (!after.IsMate || mated)) {
    mate = TMateNote::MissedMate;
    // If the mover's mate became the opponent's, cp stays 0 and the move is a blunder. Otherwise
    // what is left decides: 1200 is an inaccuracy, 800 a mistake, 300 a blunder.
    if (!after.IsMate) cp = mover == White ? after.Centipawns : -after.Centipawns;
    if (cp > MateInaccuracyCentipawns) return TMoveClass::Inaccuracy;
    if (cp > MateMistakeCentipawns) return TMoveClass::Mistake;
    return TMoveClass::Blunder;
  }
  // This also takes a mate that stays the mover's but gets longer, and whatever is played when the
  // mover was already being mated.
  return TMoveClass::Good;
}

void Summarise(TGameReview& review) {
  // White's win percentages, of the chances the plies were judged by.
  const auto white = [](const TPlyReview& p, double chances) { return WinPercent(p.BlackMoved ? -chances : chances); };
  // N plies give N + 1 percentages, from which VolatilityWeights makes N weights, one per ply.
  std::vector<double> whiteWinPercents;
  if (!review.Plies.empty())
    whiteWinPercents.push_back(white(review.Plies.front(), review.Plies.front().ChancesBefore));
  for (const TPlyReview& p : review.Plies) whiteWinPercents.push_back(white(p, p.ChancesAfter));
  const std::vector<double> weights = VolatilityWeights(whiteWinPercents);
  SummariseSide(review, weights, false, review.White);
  SummariseSide(review, weights, true, review.Black);
}

TGameReview ReviewGame(TPositionAnalyser& analyser, const TReviewGame& game, const TReviewOptions& options,
                       const TReviewProgress& progress, const std::atomic<bool>* stop) {
  TGameReview review;
  analyser.NewGame();
  const int plies = int(game.Moves.size());
  // Plies counted from move 1: a game that starts with Black's move 5 gives 2 * 4 + 1 = 9.
  const int startPlies = 2 * (game.FirstMoveNumber - 1) + (game.BlackStarts ? 1 : 0);
  TAnalysis before = AnalysePosition(analyser, game, 0, options.Nodes, stop);
  review.Nodes += before.Nodes;
  // Without the first analysis no ply can be judged, so the review returns with no plies and
  // Complete false.
  if (before.Stopped) return review.Fault = before.Fault, review;
  if (progress) progress(1, plies + 1);
  TChessBoard board = game.Start;
  for (int i = 0; i < plies; ++i) {
    if (stop && stop->load()) break;
    const TAnalysis after = AnalysePosition(analyser, game, i + 1, options.Nodes, stop);
    review.Nodes += after.Nodes;
    // The ply that led here is dropped, as JudgePly needs a finished analysis on both sides; its
    // nodes are already counted.
    if (after.Stopped) {
      review.Fault = after.Fault;
      break;
    }
    const bool black = game.BlackStarts != (i % 2 == 1);
    const TMove move = game.Moves[size_t(i)];
    const bool book = options.Book && IsBookMove(*options.Book, board, black, startPlies + i, move);
    TPlyReview p = JudgePly(board, black, move, before, after, book, analyser.ScoreScale());
    // When Black starts at move 5, i = 0 gives 5 and i = 1 gives 5 + 2 / 2 = 6, White's next move.
    p.MoveNumber = game.FirstMoveNumber + (i + (game.BlackStarts ? 1 : 0)) / 2;
    review.Plies.push_back(std::move(p));
    // The board moves on after the judging, together with before, so that both describe the same
    // position when the next ply begins.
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
  // The move must be legal in the position reached, since it is appended to the game and analysed
  // from there.
  ZORVI_ASSERT(IsLegalMove(board, move, black));
  analyser.NewGame();
  const TAnalysis before = AnalysePosition(analyser, game, plies, nodes, nullptr);
  game.Moves.push_back(move);
  const TAnalysis after = AnalysePosition(analyser, game, plies + 1, nodes, nullptr);
  // No stop flag was passed, so a stopped analysis is taken as a fault, and the earlier one's text
  // is preferred.
  if (before.Stopped || after.Stopped) {
    TMoveCheck faulty;
    faulty.Fault = before.Stopped ? before.Fault : after.Fault;
    return faulty;
  }
  const double scale = analyser.ScoreScale();
  // The book is left out here, so a book move gets a class like other moves.
  const TPlyReview p = JudgePly(board, black, move, before, after, false, scale);
  TMoveCheck check;
  check.Before = ModelScore(p.Before, scale);
  check.After = ModelScore(p.After, scale);
  check.BestMove = p.BestLine.empty() ? NoMove : p.BestLine.front();
  check.BestLine = p.BestLine;
  check.ReplyLine = p.ReplyLine;
  check.Reason = p.Reason;
  check.Loss = p.Loss;
  check.Class = p.Class;
  check.Mate = p.Mate;
  return check;
}
