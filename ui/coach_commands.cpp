#include "ui/coach_commands.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "core/notation.h"
#include "game/zorvi.h"
#include "review/analyser_choice.h"
#include "ui/app_state.h"
#include "ui/application.h"
#include "ui/coach_state.h"
#include "ui/dialogs.h"
#include "ui/menu.h"
#include "ui/review_screen.h"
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
constexpr int CentipawnsPerPawn = 100;
constexpr int PercentOfWhole = 100;

TCoachState& Coach() { return *App->Coach; }

// Before the coach is made (the start-up's questions) nothing is its.
bool CoachMade() { return App != nullptr && App->Coach != nullptr; }

TCoach& Worker(WindowHandle window) {
  TCoachState& coach = Coach();
  if (!coach.Worker) coach.Worker = std::make_unique<TCoach>(window, CoachServices.MakeAnalyser());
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
  snapshot.Moves.assign(game.GameMoves, game.GameMoves + plies);
  return snapshot;
}

bool SamePosition(int ply, uint32_t hashA, uint32_t hashB) {
  const TZorvi& game = *App->Controller;
  return game.Ply() == ply && game.CurrentBoard().HashA == hashA && game.CurrentBoard().HashB == hashB;
}

void StartJob(WindowHandle window, TCoachJob job, TCoach::Work work, std::function<void(WindowHandle)> finish) {
  TCoachState& coach = Coach();
  coach.Job = job;
  coach.Finish = std::move(finish);
  coach.JobSerial = Worker(window).Start(std::move(work));
}

void CancelJob() {
  TCoachState& coach = Coach();
  if (coach.Worker) coach.Worker->Cancel();
  coach.Job = TCoachJob::None;
  coach.Finish = nullptr;
}

std::string Termination(const std::string& result) {
  const std::string token = result.substr(0, result.find(' '));
  return token.empty() ? "*" : token;
}

void AnswerCheck(WindowHandle window, const TMoveCheck& check, int ply, uint32_t hashA, uint32_t hashB) {
  // The game went on or back meanwhile (a command): the check is old.
  if (!SamePosition(ply, hashA, hashB)) return;
  TZorvi& game = *App->Controller;
  const TMove move = game.GameMoves[ply - 1];
  const std::string question = WarningText(game.Stack().At(ply - 1), !game.BlackToMove, move, check);
  if (!question.empty() && AskYesNo(window, WarningCaption, question)) {
    game.TakeBack();
    App->LastMoveText.clear();
    RedrawAll(window);
    return;
  }
  if (App->Playing) RequestEngineMove(window);
}

void ShowHint(WindowHandle window, const TAnalysis& analysis, int ply, uint32_t hashA, uint32_t hashB) {
  RedrawClock(window);  // over the thinking bar
  if (analysis.Stopped || analysis.Line.empty() || !SamePosition(ply, hashA, hashB)) return;
  TCoachState& coach = Coach();
  const TZorvi& game = *App->Controller;
  coach.Hint = analysis.Line.front();
  coach.HintPly = ply;
  coach.HintHashA = hashA;
  coach.HintHashB = hashB;
  ++coach.HintsUsed[game.BlackToMove ? 1 : 0];
  coach.UsedInGame = true;
  App->LastMoveText = HintPrefix + SanOfMove(game.CurrentBoard(), coach.Hint);
  RedrawAll(window);
}

void ShowReview(WindowHandle window, std::unique_ptr<TReviewSheet> sheet) {
  RedrawClock(window);
  if (sheet->Review.Plies.empty()) return;
  OpenReviewScreen(window, std::move(sheet));
}

// While the screen is open these act on it; the rest close it first.
bool ViewCommand(int id) {
  constexpr int ViewCommands[] = {CmdFlip, CmdRed, CmdBlue, CmdGreen, CmdGray, CmdBoardMarks, CmdAbout, CmdHelp};
  return std::find(std::begin(ViewCommands), std::end(ViewCommands), id) != std::end(ViewCommands);
}

}  // namespace

void StartCoach(WindowHandle window) {
  App->Coach = std::make_unique<TCoachState>();
  Ws().CheckMenuItem(window, CmdWarnBlunders, false);
  ShowCoachMenus(window);
}

void EndCoach() {
  if (!CoachMade()) return;
  CancelJob();
  App->Coach.reset();
}

void ResetCoach() {
  if (!CoachMade()) return;
  TCoachState& coach = Coach();
  if (coach.Job == TCoachJob::Hint || coach.Job == TCoachJob::Check) CancelJob();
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
  auto analysis = std::make_shared<TAnalysis>();
  DrawProgress(window, 0);
  StartJob(
      window, TCoachJob::Hint,
      [analysis, snapshot = GameSnapshot(ply), ply](TCoachTask& task) {
        // The analyser's own budget: the engine is chosen (or fallen back from) on this thread.
        const int64_t budget = task.Analyser.DefaultNodes();
        const auto progress = [&task, budget](int64_t nodes) {
          task.Progress(int(std::min(nodes, budget) * PercentOfWhole / budget));
        };
        *analysis = task.Analyser.Analyse(snapshot, ply, budget, &task.StopFlag, progress);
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
  auto sheet = std::make_shared<TReviewSheet>();
  sheet->Game = GameSnapshot(game.Ply());
  sheet->Hints[0] = Coach().HintsUsed[0];
  sheet->Hints[1] = Coach().HintsUsed[1];
  sheet->Tags = game.HeaderTags(App->WhiteName, App->BlackName, App->Result);
  sheet->Result = Termination(App->Result);
  Coach().UsedInGame = true;
  TReviewOptions options;
  options.Book = game.Book.get();
  DrawProgress(window, 0);
  StartJob(
      window, TCoachJob::Review,
      [sheet, options](TCoachTask& task) {
        const auto progress = [&task](int done, int total) { task.Progress(done * PercentOfWhole / total); };
        TReviewOptions budgeted = options;
        budgeted.Nodes = task.Analyser.DefaultNodes();
        sheet->Review = ReviewGame(task.Analyser, sheet->Game, budgeted, progress, &task.StopFlag);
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
  StartJob(
      window, TCoachJob::Check,
      [check, snapshot = GameSnapshot(ply - 1), move = game.GameMoves[ply - 1]](TCoachTask& task) {
        *check = CheckMove(task.Analyser, snapshot, move, WarningNodes);
      },
      [check, ply, hashA, hashB](WindowHandle w) { AnswerCheck(w, *check, ply, hashA, hashB); });
  return true;
}

std::string WarningText(const TChessBoard& before, bool blackMoved, TMove move, const TMoveCheck& check) {
  if (check.Class != TMoveClass::Blunder) return "";
  const Colour mover = SideOf(blackMoved);
  const std::string san = SanOfMove(before, move);
  std::string loss;
  if (check.Mate == TMateNote::WalksIntoMate) loss = " allows a forced mate";
  else if (check.Mate == TMateNote::MissedMate) loss = " lets a forced mate go";
  else {
    const int centipawns = ModelCentipawns(check.Before, mover) - ModelCentipawns(check.After, mover);
    const int pawns = std::max(1, int(std::lround(double(centipawns) / CentipawnsPerPawn)));
    loss = " loses about " + std::to_string(pawns) + (pawns == 1 ? " pawn" : " pawns");
  }
  std::string text = san + loss;
  if (check.BestMove != NoMove) text += "; " + SanOfMove(before, check.BestMove) + " was better";
  return text + ". Take it back?";
}

void OfferReview(WindowHandle window) {
  if (!Coach().UsedInGame || CoachBusy() || App->Controller->Ply() == 0) return;
  if (AskYesNo(window, ReviewCaption, "Review the game?")) ReviewCommand(window);
}

void ShowCoachMenus(WindowHandle window) {
  if (!CoachMade() || !App->Controller) return;
  const int enabled = App->Controller->Ply() > 0 ? 1 : 0;
  if (Coach().ReviewMenuShown == enabled) return;
  Coach().ReviewMenuShown = enabled;
  Ws().EnableMenuItem(window, CmdReviewGame, enabled != 0);
}

TMove ShownHint(const TChessBoard& position) {
  if (!CoachMade() || Coach().Hint == NoMove) return NoMove;
  const TCoachState& coach = Coach();
  if (&position != &App->Controller->CurrentBoard() || !SamePosition(coach.HintPly, coach.HintHashA, coach.HintHashB))
    return NoMove;
  return coach.Hint;
}

bool CoachTakesCommand(WindowHandle window, int id) {
  if (!CoachMade()) return false;
  TCoachState& coach = Coach();
  if (id == CmdStop && coach.Job != TCoachJob::None) {
    if (coach.Worker) coach.Worker->Stop();
    return true;
  }
  if (!ReviewScreenOpen()) return false;
  if (id == CmdCopyGame) CopyReview(window);
  else if (id == CmdSavePgn) SaveReview(window);
  else if (ViewCommand(id)) {
    RunCommand(window, id);
    RedrawReviewScreen(window);
  } else {
    CloseReviewScreen(window);
    return false;
  }
  return true;
}

bool CoachTakesTap(WindowHandle window, int x, int y) {
  if (!CoachMade()) return false;
  if (ReviewScreenOpen()) {
    ReviewTap(window, x, y);
    return true;
  }
  return CoachTakesPointer(window);
}

// While a move is checked the board waits, as it does while the engine thinks.
bool CoachTakesPointer(WindowHandle) { return CoachMade() && (ReviewScreenOpen() || Coach().Job == TCoachJob::Check); }

bool CoachTakesKey(WindowHandle window, uint32_t key) {
  if (!CoachMade()) return false;
  if (ReviewScreenOpen()) {
    ReviewKey(window, key);
    return true;
  }
  return Coach().Job == TCoachJob::Check;
}

bool CoachPaints(DeviceHandle device) {
  if (!CoachMade() || !ReviewScreenOpen()) return false;
  PaintReviewScreen(device);
  return true;
}

intptr_t OnCoachDone(WindowHandle window, uintptr_t first, intptr_t) {
  if (!CoachMade()) return 0;
  TCoachState& coach = Coach();
  if (!coach.Worker || !coach.Worker->Finished(uint32_t(first))) return 0;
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
  if (finish) finish(window);
  return 0;
}

intptr_t OnCoachProgress(WindowHandle window, uintptr_t first, intptr_t second) {
  if (!CoachMade()) return 0;
  const TCoachState& coach = Coach();
  if (!coach.Worker || !coach.Worker->Current(uint32_t(first)) || ReviewScreenOpen()) return 0;
  DrawProgress(window, int(second));
  return 0;
}
