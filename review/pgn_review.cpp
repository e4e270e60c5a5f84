#include "review/pgn_review.h"

#include "core/escaped_text.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/move_input.h"
#include "core/notation.h"
#include "game/pgn_input.h"
#include "review/annotated_pgn.h"
#include "search/board_list.h"

namespace {

constexpr const char* Unfinished = "*";

// A game longer than the stack holds is read one move beyond it, so that
// the review can tell it is cut.
constexpr size_t MovesRead = size_t(GameLimit) + 1;

// A tag left open is a game that cannot be read, and is named as one.
bool Holds(const TPgnGame& pgn) { return pgn.HoldsGame() || !pgn.AllTags.empty() || pgn.OpenTagLine != 0; }

// A message quotes at most this much of a word from the input.
constexpr size_t QuotedBytes = 40;

// The players as the summary line names them: control bytes written out,
// so that they never reach the terminal raw.
std::string OrUnknown(const std::string& name) { return name.empty() ? "?" : EscapedText(name); }

// "12... Nf6": the move of game after its first plies moves.
std::string MoveWhere(const TReviewGame& game, size_t plies) {
  bool black = false;
  const TChessBoard board = PositionAfter(game, int(plies), black);
  const size_t ply = plies + (game.BlackStarts ? 1 : 0);
  return std::to_string(game.FirstMoveNumber + int(ply / 2)) + (black ? "... " : ". ") +
         SanOfMove(board, game.Moves[plies], black);
}

}  // namespace

TPgnReview ReviewPgnText(TPositionAnalyser& analyser, std::string_view text, const TReviewOptions& options,
                         const TReviewProgress& progress, const std::atomic<bool>* stop) {
  TPgnReview r;
  const TPgnGame pgn = ReadFirstPgnGame(text, MovesRead);
  if (!Holds(pgn)) return r;
  r.Found = true;
  r.White = OrUnknown(pgn.Tags.White);
  r.Black = OrUnknown(pgn.Tags.Black);
  const std::string result = !pgn.Termination.empty()   ? pgn.Termination
                             : !pgn.Tags.Result.empty() ? pgn.Tags.Result
                                                        : Unfinished;

  TReviewGame game;
  const TFenCheck start = SetupFromOutsideFen(game.Start, pgn.HasFen ? pgn.Fen : std::string(StartFen));
  if (!start.Ok) {
    // The game keeps its place in the output, with its tags and no moves.
    r.Problem = "the starting position cannot be set up: " + start.Reason;
    r.Pgn = AnnotatedPgn(game, r.Review, pgn.AllTags, result,
                         "The starting position cannot be set up: " + start.Reason + ".");
    return r;
  }
  game.BlackStarts = !start.WhiteToMove;
  game.FirstMoveNumber = start.FullMoveNumber;
  if (pgn.OpenTagLine != 0) {
    // The game's text may start with the line end after the game before, so
    // a line number in it would mislead.
    r.Problem = "a tag is not closed on its line; nothing after it is read";
    r.Pgn = AnnotatedPgn(game, r.Review, pgn.AllTags, result, "In the input, a tag is not closed on its line.");
    return r;
  }

  TChessBoard board = game.Start;
  bool black = game.BlackStarts;
  std::string note;
  for (const std::string& token : pgn.Moves) {
    if (game.Moves.size() == size_t(GameLimit)) {
      r.Problem = "longer than " + std::to_string(GameLimit) + " plies; reviewed up to there";
      note = "The game goes on beyond " + std::to_string(GameLimit) + " plies; the review stops here.";
      break;
    }
    const TMove move = MoveOfText(board, black, token);
    if (move == NoMove) {
      const int ply = int(game.Moves.size()) + (game.BlackStarts ? 1 : 0);
      const std::string where =
          std::to_string(game.FirstMoveNumber + ply / 2) + (black ? "... " : ". ") + EscapedStart(token, QuotedBytes);
      r.Problem = "move " + where + " cannot be played; reviewed up to the move before it";
      note = "The next move, " + where + ", cannot be played; the review stops here.";
      break;
    }
    game.Moves.push_back(move);
    MakeMove(board, move);
    black = !black;
  }
  r.Review = ReviewGame(analyser, game, options, progress, stop);
  if (!r.Review.Fault.empty()) {
    // The move whose position the analyser could not judge.
    const size_t done = r.Review.Plies.size();
    const std::string where =
        done < game.Moves.size() ? "move " + MoveWhere(game, done) : std::string("the starting position");
    r.Problem = "analyser fault at " + where + ": " + r.Review.Fault + "; reviewed up to the move before it";
    note = "The analyser failed at " + where + ": " + r.Review.Fault + "; the review stops here.";
  }
  if (r.Problem.empty() && !r.Review.Complete) r.Problem = "stopped before the end; reviewed up to there";
  r.Complete = r.Problem.empty();
  r.Pgn = AnnotatedPgn(game, r.Review, pgn.AllTags, result, note, JudgeText(analyser.Name(), options.Nodes));
  return r;
}

bool HoldsPgnGame(std::string_view text) { return Holds(ReadFirstPgnGame(text, MovesRead)); }
