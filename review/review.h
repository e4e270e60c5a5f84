// Game review: every move of a game judged by the engine. Each position of
// the game is analysed once (N + 1 searches for N plies); a move is judged
// by the winning chances it loses, and each side gets its accuracy, its
// average loss and the count of each class.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/types.h"
#include "review/position_analyser.h"
#include "review/review_game.h"
#include "review/review_score.h"

class TChessBook;

// The node budget of one position: a 40-move game (81 positions) takes
// well under 10 s on one core.
constexpr int64_t DefaultReviewNodes = 200000;
// The budget of the single-move check behind a blunder warning: the
// review's, so that the warning's better move is the review's.
constexpr int64_t WarningNodes = DefaultReviewNodes;

enum class TMoveClass : uint8_t {
  Book,        // the position and the move are in the book: not judged
  Only,        // the only legal move: not judged
  Best,        // the engine's own choice: not judged
  Good,        // judged, losing less than an inaccuracy
  Inaccuracy,  // $6
  Mistake,     // $2
  Blunder,     // $4
};
constexpr int MoveClassCount = 7;

// A forced mate let go or walked into, besides the class.
enum class TMateNote : uint8_t { None, MissedMate, WalksIntoMate };

// The review of one ply.
struct TPlyReview {
  TMove Move = NoMove;
  std::string San;  // the move as played, in SAN
  int32_t MoveNumber = 1;
  bool BlackMoved = false;
  TReviewScore Before;           // the position before the move, White's view, as the analyser gave it
  std::vector<TMove> BestLine;   // the engine's line there, its best move first
  std::string BestSan;           // the best move in SAN
  TReviewScore After;            // the position after the move, White's view
  std::vector<TMove> ReplyLine;  // the analyser's line after the move, the reply first
  std::string Reason;            // why a judged move is worse than the best one; empty when not known
  double ChancesBefore = 0;      // winning chances -1..1, the mover's view
  double ChancesAfter = 0;       // the mover's view
  double Loss = 0;               // winning chances lost, >= 0
  int32_t CentipawnLoss = 0;     // >= 0, of the clamped scores
  double Accuracy = 100;         // of this move, 0..100
  TMoveClass Class = TMoveClass::Good;
  TMateNote Mate = TMateNote::None;
  bool Judged() const { return Class >= TMoveClass::Good; }
  // Counted in the side's accuracy and average loss.
  bool Counted() const { return Class >= TMoveClass::Best; }
};

struct TSideSummary {
  double Accuracy = 100;   // lila's game accuracy of the counted moves (GameAccuracy)
  double AverageLoss = 0;  // centipawns, the mean over the counted moves
  int32_t Counted = 0;     // judged and best moves
  int32_t Counts[MoveClassCount] = {};
  int32_t Count(TMoveClass c) const { return Counts[int(c)]; }
};

struct TGameReview {
  std::vector<TPlyReview> Plies;  // the reviewed plies, from the first
  TSideSummary White;
  TSideSummary Black;
  bool Complete = false;  // every ply reviewed: not stopped
  int64_t Nodes = 0;      // searched over the whole review
  std::string Fault;      // why the analyser stopped the review, when it did
};

struct TReviewOptions {
  int64_t Nodes = DefaultReviewNodes;
  const TChessBook* Book = nullptr;  // the book the engine plays from, or none
};

// Called after each analysed position, on the reviewing thread.
using TReviewProgress = std::function<void(int positionsDone, int positionsTotal)>;

// One judgement per position: the position after the first plies moves of
// game, analysed to nodes from a fresh state (ForgetSearches first), so that the
// review, the hint and the warning give the same line for the same position
// and budget. A position without a legal move is scored without a search.
TAnalysis AnalysePosition(TPositionAnalyser& analyser, const TReviewGame& game, int plies, int64_t nodes,
                          const std::atomic<bool>* stop = nullptr, const TNodeProgress& progress = {});

// Reviews game on analyser. A stop (the flag set from any thread) ends the
// review soon after; the plies reviewed so far are kept and Complete is
// false.
TGameReview ReviewGame(TPositionAnalyser& analyser, const TReviewGame& game, const TReviewOptions& options,
                       const TReviewProgress& progress = {}, const std::atomic<bool>* stop = nullptr);

// The judgement of one move from one position, for a warning before the move
// is played: the position is searched before and after the move.
struct TMoveCheck {
  TReviewScore Before;  // White's view, on the model's scale (the analyser's ScoreScale applied)
  TReviewScore After;
  TMove BestMove = NoMove;
  std::vector<TMove> BestLine;   // the analyser's line before the move
  std::vector<TMove> ReplyLine;  // and after it
  std::string Reason;            // as TPlyReview::Reason
  std::string Fault;             // why the analyser could not judge: then no class is given
  double Loss = 0;
  TMoveClass Class = TMoveClass::Good;
  TMateNote Mate = TMateNote::None;
};
TMoveCheck CheckMove(TPositionAnalyser& analyser, const TReviewGame& gameSoFar, TMove move,
                     int64_t nodes = WarningNodes);

// The summary of both sides over the plies.
void Summarise(TGameReview& review);

// lila's Advice for a move from the scores before and after it (White's
// view): by the winning chances lost when neither is a mate, else by
// MateAdvice, which also sets mate; Good when it gives no advice.
TMoveClass ClassOfMove(const TReviewScore& before, const TReviewScore& after, Colour mover, TMateNote& mate);
