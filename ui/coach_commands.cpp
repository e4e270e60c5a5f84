/*
 * Runs the coach's jobs for the game: a hint, a review, the check of a move before the engine
 * replies, and the judging of retried moves. StartJob sends the work to the worker and keeps a
 * finish, which OnCoachDone calls when the end is reported; the two share a result object. Work
 * reads a snapshot of the moves, so the game can go on meanwhile, and the hint and check compare
 * ply and hashes before they act on it. Coach().Job tells which job is running, and the game
 * number keeps a job of an earlier game from finishing in a later one.
 */
#include "ui/coach_commands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/notation.h"
#include "game/zorvi.h"
#include "review/analyser_choice.h"
#include "review/move_reason.h"
#include "ui/app_state.h"
#include "ui/coach_state.h"
#include "ui/dialogs.h"
#include "ui/game_menus.h"
#include "ui/game_view.h"
#include "ui/journal_keeper.h"
#include "ui/menu.h"
#include "ui/practice_command.h"
#include "ui/review_screen.h"
#include "ui/screen_stack.h"
#include "ui/status_line.h"

TCoachServices CoachServices = {MakeChosenAnalyser, {}};

std::unique_ptr<TPositionAnalyser> MakeChosenAnalyser() {
  if (CoachServices.AnalyserPath.empty()) return CreateEngineAnalyser();
  TUciEngine engine;
  engine.Path = CoachServices.AnalyserPath;
  return CreateAnalyserWithFallback(engine);
}

namespace {

constexpr uint32_t CoachQuestionStyle = BoxYesNo | BoxIconQuestion | BoxTaskModal | BoxTopmost;
constexpr int PercentOfWhole = 100;

TCoachState& Coach() { return *App->Coach; }

// Before the coach is made (the start-up's questions) nothing is its.
bool CoachMade() { return App != nullptr && App->Coach != nullptr; }

// Made at the first need and then kept, so later jobs use the same analyser; a path set after that
// does not reach it.
TWorker& Worker(WindowHandle window) {
  TCoachState& coach = Coach();
  if (!coach.Worker) coach.Worker = std::make_unique<TWorker>(window, CoachServices.MakeAnalyser());
  return *coach.Worker;
}

bool AskYesNo(WindowHandle window, const std::string& caption, const std::string& text) {
  return Ws().MessageBox(window, text, caption, CoachQuestionStyle) == IdYes;
}

// The game's first plies moves as the review reads a game.
TReviewGame GameSnapshot(int plies) {
  const TZorvi& game = *App->Controller;
  TReviewGame snapshot;
  snapshot.Start = game.Stack().At(0);
  snapshot.BlackStarts = game.BlackStarts;
  snapshot.FirstMoveNumber = game.FirstMoveNumber;
  // The moves are copied, as the worker reads them while the game may change. The count must not
  // exceed the game's plies.
  snapshot.Moves.assign(game.GameMoves, game.GameMoves + plies);
  return snapshot;
}

bool SamePosition(int ply, uint32_t hashA, uint32_t hashB) {
  const TZorvi& game = *App->Controller;
  // Both tests are needed: another move after a take-back gives the same ply with other hashes,
  // and a repetition gives the same hashes at another ply.
  return game.Ply() == ply && game.CurrentBoard().HashA == hashA && game.CurrentBoard().HashB == hashB;
}

void StartJob(WindowHandle window, TCoachJob job, TWorker::Work work, std::function<void(WindowHandle)> finish) {
  TCoachState& coach = Coach();
  coach.Job = job;
  // Remembers the game the job was started for; OnCoachDone compares it before calling the finish.
  coach.JobGame = coach.Game;
  coach.Finish = std::move(finish);
  Worker(window).Start(std::move(work));
}

void CancelJob() {
  TCoachState& coach = Coach();
  if (coach.Worker) coach.Worker->Cancel();
  coach.Job = TCoachJob::None;
  coach.Finish = nullptr;
}

std::string Termination(const std::string& result) {
  // The score is what stands before the first space: "1-0 {White mates}" gives "1-0". Without a
  // space the whole text is taken, and an empty one becomes "*", the PGN sign for a game without
  // result.
  const std::string token = result.substr(0, result.find(' '));
  return token.empty() ? "*" : token;
}

void AnswerCheck(WindowHandle window, const TMoveCheck& check, int ply, uint32_t hashA, uint32_t hashB) {
  // The game went on or back meanwhile (a command): the check is old.
  if (!SamePosition(ply, hashA, hashB)) return;
  TZorvi& game = *App->Controller;
  // The checked move is the last one, so it started from position ply - 1 and was made by the side
  // that is not to move now. CheckBeforeReply starts no check at ply 0, which keeps both indexes
  // valid.
  const TMove move = game.GameMoves[ply - 1];
  const std::string question = WarningText(game.Stack().At(ply - 1), !game.BlackToMove, move, check);
  if (!question.empty() && AskYesNo(window, WarningCaption, question)) {
    game.TakeBack();
    // The move field shows the move now last on the board.
    App->LastMoveText = game.Ply() > 0 ? game.LastNumberedSan() : "Ready";
    RedrawAll(window);
    return;
  }
  // TryMove left the reply to this point, so a move that is kept must ask for it here. After a
  // take-back the player is to move and nothing is asked.
  if (App->Playing) RequestEngineMove(window);
}

void ShowHint(WindowHandle window, const TAnalysis& analysis, int ply, uint32_t hashA, uint32_t hashB) {
  RedrawClock(window);  // over the thinking bar
  if (analysis.Stopped || analysis.Line.empty() || !SamePosition(ply, hashA, hashB)) return;
  TCoachState& coach = Coach();
  const TZorvi& game = *App->Controller;
  coach.Hint = analysis.Line.front();
  // Ply and hashes are stored with the hint so that ShownHint can tell whether it still fits the
  // board.
  coach.HintPly = ply;
  coach.HintHashA = hashA;
  coach.HintHashB = hashB;
  ++coach.HintsUsed[game.BlackToMove ? 1 : 0];
  coach.UsedInGame = true;
  App->LastMoveText = HintPrefix + SanOfMove(game.CurrentBoard(), coach.Hint, game.BlackToMove);
  RedrawAll(window);
}

// The screen's moves to judge run on the coach's worker as its jobs.
void RunOnWorker(WindowHandle window, TAnalyserWork work, std::function<void(WindowHandle)> done) {
  StartJob(
      window, TCoachJob::Retry, [work = std::move(work)](TWorkerTask& task) { work(task.Analyser); }, std::move(done));
}

void ShowReview(WindowHandle window, std::unique_ptr<TReviewSheet> sheet) {
  RedrawClock(window);
  // A review stopped before its first judged move has nothing to show.
  if (sheet->Review.Plies.empty()) return;
  // Has to come before the push, which gives the sheet away.
  KeepReviewedGame(window, *sheet);
  PushScreen(window, MakeReviewScreen(std::move(sheet), RunOnWorker));
}

}  // namespace

void StartCoach(WindowHandle window) {
  App->Coach = std::make_unique<TCoachState>();
  Ws().CheckMenuItem(window, CmdWarnBlunders, false);
  ShowGameMenus(window);
}

void EndCoach() {
  if (!CoachMade()) return;
  CancelJob();
  // A pushed screen may use the worker: it goes first.
  ClearScreens();
  // From here on CoachMade is false, so a second call, or a worker's message still in the queue,
  // does nothing.
  App->Coach.reset();
}

void ResetCoach() {
  if (!CoachMade()) return;
  TCoachState& coach = Coach();
  CancelJob();
  // CancelJob cannot reach a finish that OnCoachDone has already taken out while its notice is
  // open. Such a job keeps, say, number 3, and with the game now at 4 it is dropped.
  ++coach.Game;
  coach.Hint = NoMove;
  coach.HintPly = -1;
  coach.HintsUsed[0] = coach.HintsUsed[1] = 0;
  coach.UsedInGame = false;
}

bool CoachBusy() { return CoachMade() && Coach().Job != TCoachJob::None; }

void HintCommand(WindowHandle window) {
  const TZorvi& game = *App->Controller;
  if (CoachBusy() || game.CountLegalMoves() == 0) {
    Ws().MessageBeep(0);
    return;
  }
  const int ply = game.Ply();
  const uint32_t hashA = game.CurrentBoard().HashA, hashB = game.CurrentBoard().HashB;
  // Shared by the work, which fills it, and the finish, which reads it; both run after this
  // function has returned.
  auto analysis = std::make_shared<TAnalysis>();
  DrawProgress(window, 0);
  StartJob(
      window, TCoachJob::Hint,
      [analysis, snapshot = GameSnapshot(ply), ply](TWorkerTask& task) {
        // The analyser's own budget: the engine is chosen (or fallen back from) on this thread.
        const int64_t budget = task.Analyser.DefaultNodes();
        // Nodes beyond the budget are cut off, so the bar ends at 100: with a budget of 200000,
        // 50000 nodes show 25 and 210000 show 100. The budget must not be 0.
        const auto progress = [&task, budget](int64_t nodes) {
          task.Progress(int(std::min(nodes, budget) * PercentOfWhole / budget));
        };
        *analysis = AnalysePosition(task.Analyser, snapshot, ply, budget, &task.StopFlag, progress);
        // A search may end before its budget is spent; this fills the bar all the same.
        task.Progress(PercentOfWhole);
      },
      [analysis, ply, hashA, hashB](WindowHandle w) { ShowHint(w, *analysis, ply, hashA, hashB); });
}

void ReviewCommand(WindowHandle window) {
  const TZorvi& game = *App->Controller;
  if (CoachBusy() || game.Ply() == 0) {
    Ws().MessageBeep(0);
    return;
  }
  // Shared rather than unique because the finish is kept in a std::function, which needs captures
  // that can be copied. The finish moves the contents into the unique sheet that the screen owns.
  auto sheet = std::make_shared<TReviewSheet>();
  sheet->Game = GameSnapshot(game.Ply());
  sheet->Hints[0] = Coach().HintsUsed[0];
  sheet->Hints[1] = Coach().HintsUsed[1];
  sheet->Tags = game.HeaderTags(App->WhiteName, App->BlackName, App->Result);
  sheet->Result = Termination(App->Result);
  SetPlayers(*sheet, App->WhiteName, App->BlackName);
  Coach().UsedInGame = true;
  TReviewOptions options;
  // A borrowed pointer: the controller's book has to live until the review has ended or been
  // cancelled.
  options.Book = game.Book.get();
  DrawProgress(window, 0);
  StartJob(
      window, TCoachJob::Review,
      [sheet, options](TWorkerTask& task) {
        // Rounded down: 30 of 80 steps show 37.
        const auto progress = [&task](int done, int total) { task.Progress(done * PercentOfWhole / total); };
        // The captured options are const inside the lambda, so the budget, which is asked for on
        // the worker's thread, goes into a copy.
        TReviewOptions budgeted = options;
        budgeted.Nodes = task.Analyser.DefaultNodes();
        sheet->Review = ReviewGame(task.Analyser, sheet->Game, budgeted, progress, &task.StopFlag);
        sheet->Analyser = task.Analyser.Name();
        sheet->Nodes = budgeted.Nodes;
      },
      [sheet](WindowHandle w) { ShowReview(w, std::make_unique<TReviewSheet>(std::move(*sheet))); });
}

void WarnBlundersCommand(WindowHandle window) {
  TCoachState& coach = Coach();
  coach.WarnBlunders = !coach.WarnBlunders;
  Ws().CheckMenuItem(window, CmdWarnBlunders, coach.WarnBlunders);
  // The worker and its engine are made now, not in the first move's check.
  if (coach.WarnBlunders) Worker(window);
}

// Tells the caller who asks for the engine's reply: on true a check is running and AnswerCheck
// will do it, on false the caller must. A running review or check is left alone and the move goes
// unchecked.
bool CheckBeforeReply(WindowHandle window) {
  TCoachState& coach = Coach();
  if (!coach.WarnBlunders || coach.Job == TCoachJob::Review || coach.Job == TCoachJob::Check) return false;
  if (coach.Job == TCoachJob::Hint) CancelJob();  // its position is gone
  const TZorvi& game = *App->Controller;
  const int ply = game.Ply();
  if (ply == 0) return false;
  const uint32_t hashA = game.CurrentBoard().HashA, hashB = game.CurrentBoard().HashB;
  auto check = std::make_shared<TMoveCheck>();
  coach.UsedInGame = true;
  // The snapshot ends before the move to judge: after 12 plies it holds the first 11, and the move
  // is GameMoves[11].
  StartJob(
      window, TCoachJob::Check,
      [check, snapshot = GameSnapshot(ply - 1), move = game.GameMoves[ply - 1]](TWorkerTask& task) {
        *check = CheckMove(task.Analyser, snapshot, move, task.Analyser.DefaultNodes());
      },
      [check, ply, hashA, hashB](WindowHandle w) { AnswerCheck(w, *check, ply, hashA, hashB); });
  return true;
}

// Builds one question from the move, the reason and, if known, the better move, both moves written
// from the position before. An empty text means no blunder, and AnswerCheck then asks nothing.
std::string WarningText(const TChessBoard& before, bool blackMoved, TMove move, const TMoveCheck& check) {
  if (check.Class != TMoveClass::Blunder) return "";
  const TMoveReason reason =
      ReasonOfMove(before, blackMoved, move, check.Before, check.BestLine, check.After, check.ReplyLine);
  std::string text = SanOfMove(before, move, blackMoved) + " " + reason.WarningText();
  if (check.BestMove != NoMove) text += "; " + SanOfMove(before, check.BestMove, blackMoved) + " was better";
  return text + ". Take it back?";
}

void OfferReview(WindowHandle window) {
  // Offered only if a hint, check or review was used in this game, and not while a job runs, since
  // ReviewCommand would just beep.
  if (!Coach().UsedInGame || CoachBusy() || App->Controller->Ply() == 0) return;
  if (AskYesNo(window, ReviewCaption, "Review the game?")) ReviewCommand(window);
}

TMove ShownHint(const TChessBoard& position) {
  if (!CoachMade() || Coach().Hint == NoMove) return NoMove;
  const TCoachState& coach = Coach();
  // The address keeps the hint off other positions, and the hashes hide it once a move is played.
  // It is not erased: given at ply 10, it goes at ply 11 and returns when that move is taken back.
  if (&position != &App->Controller->CurrentBoard() || !SamePosition(coach.HintPly, coach.HintHashA, coach.HintHashB))
    return NoMove;
  return coach.Hint;
}

bool StopCoachJob() {
  if (!CoachMade() || Coach().Job == TCoachJob::None) return false;
  // Asks the work to end but keeps its finish, unlike CancelJob. ShowHint then drops a stopped
  // analysis, while ShowReview shows the moves already judged.
  if (Coach().Worker) Coach().Worker->Stop();
  return true;
}

bool CoachChecksMove() { return CoachMade() && Coach().Job == TCoachJob::Check; }

void PracticeCommand(WindowHandle window) {
  // As for a review: not while the coach works for the game.
  if (CoachBusy()) {
    Ws().MessageBeep(0);
    return;
  }
  // The screen works with the coach's own worker, which is why EndCoach clears the screens before
  // it lets the worker go.
  OpenPractice(window, Worker(window));
}

intptr_t OnCoachDone(WindowHandle window, uintptr_t first, intptr_t) {
  if (!CoachMade()) return 0;
  // A practice screen on top takes the message whole, as the worker is then running its tasks.
  // Popped screens are released only after its method has returned.
  if (TPracticeScreen* practice = PracticeOnTop()) {
    practice->WorkerDone(window, uint32_t(first));
    ReleasePoppedScreens();
    return 0;
  }
  TCoachState& coach = Coach();
  if (!coach.Worker || !coach.Worker->Finished(uint32_t(first))) return 0;
  // Cleared before the finish runs, so that the finish finds the coach free and a job it starts is
  // not wiped out afterwards.
  coach.Job = TCoachJob::None;
  const std::function<void(WindowHandle)> finish = std::move(coach.Finish);
  coach.Finish = nullptr;
  // The job's thread is joined: what the analyser says is read safely.
  if (!coach.AnalyserNoticeShown) {
    const std::string notice = coach.Worker->Analyser().Notice();
    if (!notice.empty()) {
      coach.AnalyserNoticeShown = true;
      Ws().MessageBox(window, notice, AnalyserCaption, NoticeBoxStyle);
    }
  }
  // A job of an older game has nothing to say about this one.
  if (finish && coach.JobGame == coach.Game) finish(window);
  return 0;
}

intptr_t OnCoachProgress(WindowHandle window, uintptr_t first, intptr_t second) {
  if (!CoachMade()) return 0;
  const TCoachState& coach = Coach();
  if (!coach.Worker || !coach.Worker->Current(uint32_t(first))) return 0;
  if (TPracticeScreen* practice = PracticeOnTop()) {
    practice->Progress(window, int(second));
    return 0;
  }
  // The bar is drawn straight onto the window and would paint over a covering screen.
  if (BottomCovered()) return 0;
  DrawProgress(window, int(second));
  return 0;
}
