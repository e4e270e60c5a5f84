/*
 * Runs a practice session: the journal is read on the worker, unreviewed games are reviewed first
 * if the player agrees, and then one position after another is shown for a better move. Each
 * longer piece of work is a job whose first half runs on the worker and whose second half runs in
 * WorkerDone on the window's side. Phase says what is under way and decides which taps, keys and
 * buttons count. Start is the position to solve, while Board is the one drawn.
 */
#include "ui/practice_screen.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <utility>

#include "core/fen.h"
#include "core/make_move.h"
#include "core/move_input.h"
#include "core/notation.h"
#include "game/journal.h"
#include "review/pgn_review.h"
#include "review/practice_positions.h"
#include "ui/board_marks.h"
#include "ui/board_render.h"
#include "ui/hint_marks.h"
#include "ui/menu.h"
#include "ui/screen_stack.h"

namespace {

constexpr const char* PracticeFace = "Tahoma";
constexpr uint32_t ScreenGround = 0xFFFFFF;
constexpr uint32_t ButtonFrame = 0x000000;
constexpr uint32_t DisabledColour = 0xA0A0A0;
// White at this opacity over black text gives DisabledColour.
constexpr int DisabledShade = DisabledColour & 0xFF;
constexpr uint32_t TrendColour = 0x2060C0;
constexpr uint32_t TrendAxis = 0xA0A0A0;
constexpr int TrendLineWidth = 2;  // screen pixels
constexpr int TrendMark = 1;       // pixels round a game's point
constexpr int LineHeight = 14;
constexpr uint32_t ReviewQuestionStyle = BoxYesNo | BoxIconQuestion | BoxTaskModal | BoxTopmost;
constexpr uint32_t NoticeStyle = BoxOk | BoxIconInformation | BoxTaskModal | BoxTopmost;
constexpr int PercentOfWhole = 100;
constexpr int ShowButton = 0, NextButton = 1, CloseButton = 2;

// The two forms at their own size; a larger screen centres them.
constexpr int PortraitWidth = 240, PortraitHeight = 320;
constexpr int LandscapeWidth = 320, LandscapeHeight = 240;

// Prompt, Message, Board, Line, Summary, Boxes, Trend, TrendGraph, Buttons.
constexpr TPracticeLayout PortraitLayout = {
    {2, 1, 238, 15},    {2, 15, 238, 29},     {24, 30, 216, 222},
    {2, 224, 238, 238}, {2, 240, 238, 254},   {2, 256, 110, 270},
    {2, 272, 110, 286}, {112, 257, 236, 285}, {{6, 290, 76, 314}, {85, 290, 155, 314}, {164, 290, 234, 314}},
};
constexpr TPracticeLayout LandscapeLayout = {
    {2, 195, 318, 209}, {2, 209, 318, 223}, {0, 0, 192, 192},
    {2, 223, 318, 237}, {196, 2, 318, 16},  {196, 16, 318, 30},
    {196, 32, 318, 46}, {198, 48, 316, 80}, {{200, 86, 316, 108}, {200, 114, 316, 136}, {200, 142, 316, 164}},
};

// Moves the rectangle and leaves its size alone.
TRect Offset(const TRect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

// Left and top belong to the rectangle, right and bottom do not, so two that share an edge never
// both claim a point.
bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

TFontStyle PracticeFont() { return TFontStyle{PracticeFace, PracticeFontHeight, 400, 0}; }

// The line of moves from the board, numbered from the mover.
std::string LineSan(TChessBoard board, bool black, int moveNumber, const std::vector<TMove>& moves) {
  std::string text;
  for (size_t k = 0; k < moves.size(); ++k) {
    if (!text.empty()) text += ' ';
    // White's moves carry a number, Black's only when the line opens with one. From Black's move
    // 12 the text runs "12... " and a move, then "13. " and the next two.
    if (!black) text += std::to_string(moveNumber) + ". ";
    else if (k == 0) text += std::to_string(moveNumber) + "... ";
    text += WriteSan(board, moves[k], black);
    if (black) ++moveNumber;
    black = !black;
  }
  return text;
}

// The move number is the last field of a FEN: "... - 3 17" gives 17. Where the text ends sooner,
// the last field is "-" or a square, atoi gives 0 and the count starts at 1.
int FullMoveNumber(const std::string& fen) {
  const size_t at = fen.rfind(' ');
  if (at == std::string::npos) return 1;
  const int n = std::atoi(fen.c_str() + at + 1);
  return n > 0 ? n : 1;
}

}  // namespace

// What the loading and reviewing jobs fill in. Both the job and the screen hold it by shared
// pointer, so the job can still write to it when the screen has gone.
struct TPracticeScreen::TLoaded {
  TJournalRead Journal;
  TPracticeFileRead State;
  TPracticeJournal Practice;
  std::string AppendProblem;
};

TPracticeLayout ComputePracticeLayout(int screenWidth, int screenHeight) {
  // A screen as wide as it is high takes the portrait form.
  const bool landscape = screenWidth > screenHeight;
  TPracticeLayout layout = landscape ? LandscapeLayout : PortraitLayout;
  // On a 480 x 640 screen the portrait form moves by 120 and 160, so the board's left edge goes
  // from 24 to 144. A screen smaller than the form gives 0, not a negative shift.
  const int dx = std::max(0, (screenWidth - (landscape ? LandscapeWidth : PortraitWidth)) / 2);
  const int dy = std::max(0, (screenHeight - (landscape ? LandscapeHeight : PortraitHeight)) / 2);
  for (TRect* r : {&layout.Prompt, &layout.Message, &layout.Board, &layout.Line, &layout.Summary, &layout.Boxes,
                   &layout.Trend, &layout.TrendGraph, &layout.Buttons[0], &layout.Buttons[1], &layout.Buttons[2]})
    *r = Offset(*r, dx, dy);
  // Not shifted like the rest, so that Paint clears the margins round the form too.
  layout.Screen = {0, 0, screenWidth, screenHeight};
  return layout;
}

TPracticeScreen::TPracticeScreen(TWorker& worker, TPracticeSetup setup, int screenWidth, int screenHeight)
    : Worker(worker), Setup(std::move(setup)), Layout(ComputePracticeLayout(screenWidth, screenHeight)) {}

// The work handed to the worker holds copies and shared data, not the screen, so cancelling is
// enough here; the second half of the job goes with Finish.
TPracticeScreen::~TPracticeScreen() {
  if (JobRunning) Worker.Cancel();
}

// The work runs on the worker and must not touch the screen's fields; finish is kept here for
// WorkerDone and may. There is one Finish, so a job is started only when no other of this screen
// is running.
void TPracticeScreen::StartJob(TWorker::Work work, std::function<void(WindowHandle)> finish) {
  Finish = std::move(finish);
  JobSerial = Worker.Start(std::move(work));
  JobRunning = true;
}

bool TPracticeScreen::WorkerDone(WindowHandle window, uint32_t serial) {
  // A serial that is not the running job's is left alone: a job that Close gave up still may
  // report its end.
  if (!JobRunning || serial != JobSerial || !Worker.Finished(serial)) return false;
  JobRunning = false;
  // Finish is moved out and JobRunning cleared before the call, because finish may start the next
  // job, as Loaded does with the reviews. Clearing them afterwards would wipe out that new job.
  const std::function<void(WindowHandle)> finish = std::move(Finish);
  Finish = nullptr;
  if (finish) finish(window);
  // Drawn once here for every finish step, which is why Judged and BeginSession do not redraw.
  Redraw(window);
  return true;
}

void TPracticeScreen::Activate(WindowHandle) {
  // The screen can be activated again later; the journal is read the first time only.
  if (Started) return;
  Started = true;
  Load = std::make_shared<TLoaded>();
  const std::shared_ptr<TLoaded> load = Load;
  const std::string journal = Setup.JournalPath, player = Setup.Player;
  // Read once, on the worker: a long journal never holds the window up.
  StartJob(
      [load, journal, player](TWorkerTask&) {
        load->Journal = ReadJournal(journal);
        load->State = ReadPracticeFile(PracticePathBeside(journal));
        load->Practice = ReadPracticeJournal(load->Journal.Games, player);
      },
      [this](WindowHandle w) { Loaded(w); });
}

void TPracticeScreen::Loaded(WindowHandle window) {
  // A practice file that was not read whole is not written to in this session; Record asks this
  // flag before it saves.
  StateWritable = Load->State.Whole;
  std::string notice = Load->Journal.Problem;
  // Both problems go into one notice, each on its own line.
  if (!Load->State.Whole) notice += (notice.empty() ? "" : "\r\n") + Load->State.Problem;
  if (!notice.empty()) {
    LastNotice = notice;
    Ws().MessageBox(window, notice, PracticeCaption, NoticeStyle);
  }
  const size_t count = Load->Practice.Unreviewed.size();
  if (count == 0) return BeginSession(window);
  const std::string question = std::to_string(count) + (count == 1 ? " game is" : " games are") +
                               " not reviewed yet. Review " + (count == 1 ? "it" : "them") + " first, to practise " +
                               (count == 1 ? "its" : "their") + " mistakes too?";
  // Any answer but Yes goes straight to the positions already known.
  if (Ws().MessageBox(window, question, PracticeCaption, ReviewQuestionStyle) != IdYes) return BeginSession(window);
  Phase = TPracticePhase::Reviewing;
  std::vector<std::string> texts;
  // Unreviewed holds indexes into Journal.Games, so these texts are copied out before the list is
  // moved away below.
  for (const size_t g : Load->Practice.Unreviewed) texts.push_back(Load->Journal.Games[g]);
  const std::shared_ptr<TLoaded> load = Load;
  const std::string journal = Setup.JournalPath, player = Setup.Player;
  const TReviewOptions options = Setup.Review;
  // The journal's texts go to the worker, which reads them again with the reviews.
  std::vector<std::string> games = std::move(Load->Journal.Games);
  StartJob(
      [load, texts, journal, player, options, games](TWorkerTask& task) mutable {
        // A stop is seen between two games here, and within a game through the flag given to the
        // review.
        for (size_t i = 0; i < texts.size() && !task.StopFlag.load(); ++i) {
          const TReviewProgress progress = [&](int done, int total) {
            // Each game counts as an equal share: at 10 of 40 in the second of four games, (1 * 40
            // + 10) * 100 / (4 * 40) gives 31.
            task.Progress(int((i * total + size_t(done)) * PercentOfWhole / (texts.size() * size_t(total))));
          };
          TPgnReview review = ReviewPgnText(task.Analyser, texts[i], options, progress, &task.StopFlag);
          // A review cut short by a stop is neither written to the journal nor practised.
          if (!review.Found || !review.Complete) continue;
          std::string error;
          // The first failure is kept for the notice. The review joins the list in memory even so,
          // and its mistakes are practised this time.
          if (!AppendToJournal(journal, review.Pgn, error) && load->AppendProblem.empty()) load->AppendProblem = error;
          games.push_back(std::move(review.Pgn));
        }
        // Worked out afresh from the old texts with the new reviews behind them, replacing what
        // the first reading found.
        load->Practice = ReadPracticeJournal(games, player);
      },
      [this](WindowHandle w) {
        if (!Load->AppendProblem.empty()) {
          LastNotice = Load->AppendProblem;
          Ws().MessageBox(w, LastNotice, PracticeCaption, NoticeStyle);
        }
        BeginSession(w);
      });
}

// Empties Load into the session and lets it go, so this must be the last step that uses it. Both
// ways out of Loaded end here, with or without reviews.
void TPracticeScreen::BeginSession(WindowHandle window) {
  Trend = std::move(Load->Practice.Trend);
  const int32_t today = Setup.Today ? Setup.Today() : 0;
  SessionState =
      std::make_unique<TPracticeSession>(std::move(Load->Practice.Positions), std::move(Load->State.State), today);
  Load.reset();
  ShowPosition(window);
}

// Points into Here, so the pointer holds until ShowPosition takes the next position.
const TPracticePosition* TPracticeScreen::Position() const { return Here ? &*Here : nullptr; }

// Clears all that belonged to the last position before it asks the session for the current one.
// With none left, or one that cannot be set up, the phase becomes Done.
void TPracticeScreen::ShowPosition(WindowHandle) {
  Tries = 0;
  Message.clear();
  LineText.clear();
  Best = NoMove;
  Punishment.clear();
  Stepped = 0;
  Selected = -1;
  Given = false;
  Here.reset();
  // A copy, because Record lets the session go on while this position is still on the screen. Next
  // has only to read Current again.
  if (SessionState && SessionState->Current() != nullptr) Here = *SessionState->Current();
  const TPracticePosition* p = Position();
  if (p == nullptr) {
    Phase = TPracticePhase::Done;
    return;
  }
  const TFenCheck fen = SetupFromOutsideFen(Start, p->Fen);
  if (!fen.Ok) {
    // A position that cannot be set up cannot be practised; it stays scheduled as it is.
    Phase = TPracticePhase::Done;
    LastNotice = "The position " + p->Fen + " cannot be set up: " + fen.Reason;
    return;
  }
  BlackToMove = !fen.WhiteToMove;
  // Start stays as it is until the next position; Board may run a try or some moves of a line
  // ahead and is set back from it.
  Board = Start;
  Phase = TPracticePhase::Trying;
}

bool TPracticeScreen::PlayerToMove() const { return Phase == TPracticePhase::Trying; }

// Judges one move from Start as a game without earlier moves. The result lies in a shared record
// that the worker fills and done reads afterwards. Setup.Nodes of 0 or less means the analyser's
// own default.
void TPracticeScreen::StartCheck(TMove move, std::function<void(WindowHandle, const TMoveCheck&)> done) {
  auto check = std::make_shared<TMoveCheck>();
  TReviewGame game;
  game.Start = Start;
  game.BlackStarts = BlackToMove;
  const int64_t nodes = Setup.Nodes;
  StartJob(
      [check, game, move, nodes](TWorkerTask& task) {
        *check = CheckMove(task.Analyser, game, move, nodes > 0 ? nodes : task.Analyser.DefaultNodes());
      },
      [check, done = std::move(done)](WindowHandle w) { done(w, *check); });
}

// True means the move was taken and is being judged, not that it is good.
bool TPracticeScreen::TryMove(WindowHandle window, int from, int to) {
  if (!PlayerToMove()) return false;
  std::string text = SquareName(from) + SquareName(to);
  const uint8_t man = Start.At(from);
  const int lastRank = BlackToMove ? 0 : 7;
  // A pawn reaching the last rank becomes a queen without a question: e7 (0x64) to e8 (0x74) is
  // sent as "e7e8q". Without the letter the text would name no piece to promote to.
  if (TypeOf(man) == Pawn && (to >> 4) == lastRank) text += 'q';
  const TMove move = MoveOfText(Start, BlackToMove, text);
  // The choice is dropped for a refused move as well, so the player picks a man afresh.
  Selected = -1;
  if (move == NoMove) {
    Redraw(window);
    return false;
  }
  Board = Start;
  MakeMove(Board, move);
  // Set before the check starts; while it lasts PlayerToMove is false and no second move gets in.
  Phase = TPracticePhase::Judging;
  Message = PracticeJudgingText;
  StartCheck(move, [this, move](WindowHandle w, const TMoveCheck& check) { Judged(w, check, move); });
  Redraw(window);
  return true;
}

void TPracticeScreen::Judged(WindowHandle window, const TMoveCheck& check, TMove move) {
  // Accepted when it loses less than an inaccuracy against the analyser's best.
  if (check.Class < TMoveClass::Inaccuracy) {
    Phase = TPracticePhase::Solved;
    Message = std::string(SolvedText) + " " + SanOfMove(Start, move, BlackToMove) + " holds.";
    Record(window, true);
    return;
  }
  ++Tries;
  // Takes the refused move back off the board.
  Board = Start;
  if (Tries < PracticeTries) {
    Phase = TPracticePhase::Trying;
    Message = TryAgainText;
    return;
  }
  Phase = TPracticePhase::Missed;
  Message = NoMoreTriesText;
  // The last miss is recorded at once, whether or not the player asks for the answer afterwards.
  GiveUp(window);
}

void TPracticeScreen::GiveUp(WindowHandle window) {
  // Show calls this again after a miss; the flag keeps one position from counting as failed twice.
  if (Given) return;
  Given = true;
  Record(window, false);
}

void TPracticeScreen::Record(WindowHandle window, bool solved) {
  if (!SessionState || !Here) return;
  // The key finds this position's card after Solved or Failed, when the session may already stand
  // at another one.
  const std::string key = Here->Key;
  if (solved) SessionState->Solved();
  else SessionState->Failed();
  if (!StateWritable) return;
  // Looked up after the session has dealt with the result, so that the card saved is the changed
  // one. Only this card is handed over for saving.
  const TPracticeCard* card = SessionState->State().Find(key);
  std::string error;
  if (card != nullptr && !SavePracticeCards(PracticePathBeside(Setup.JournalPath), {*card}, error)) {
    // Told once; the session goes on in memory.
    StateWritable = false;
    LastNotice = error;
    Ws().MessageBox(window, error, PracticeCaption, NoticeStyle);
  }
}

void TPracticeScreen::Show(WindowHandle window) {
  // The answer can be had after the last miss, or earlier once one try has failed; View enables
  // the button by the same test.
  if (Phase != TPracticePhase::Missed && !(Phase == TPracticePhase::Trying && Tries > 0)) return;
  const TPracticePosition* p = Position();
  if (p == nullptr) return;
  const TMove played = MoveOfText(Start, BlackToMove, p->Played);
  // Left before GiveUp, so a game move that cannot be read costs the player nothing.
  if (played == NoMove) return;
  // Shown is given up: back to the first box, and again at the session's end.
  GiveUp(window);
  Phase = TPracticePhase::Showing;
  Message = PracticeJudgingText;
  Board = Start;
  // The move checked is the one played in the game: its check yields the better move and the reply
  // that punishes it. Here is still the same position when the result comes, as Next does nothing
  // in the Showing phase.
  StartCheck(played, [this, played](WindowHandle, const TMoveCheck& judged) {
    const TMoveCheck* check = &judged;
    Phase = TPracticePhase::Shown;
    Best = check->BestMove;
    Message = Best == NoMove ? "The analyser gives no better move." : "Best was " + SanOfMove(Start, Best, BlackToMove);
    // The line opens with the played move itself, so that it can be replayed from Start.
    Punishment = {played};
    Punishment.insert(Punishment.end(), check->ReplyLine.begin(), check->ReplyLine.end());
    // The text stops after ShownLineMoves moves; StepLine still goes through the whole line.
    const std::vector<TMove> shown(Punishment.begin(),
                                   Punishment.begin() + long(std::min(Punishment.size(), ShownLineMoves)));
    const std::string line = LineSan(Start, BlackToMove, FullMoveNumber(Here->Fen), shown);
    LineText = check->Reason.empty() ? line + " (" + EvalText(check->After) + ")" : check->Reason + ": " + line;
  });
  Redraw(window);
}

void TPracticeScreen::StepLine(WindowHandle window, int steps) {
  if (Phase != TPracticePhase::Shown || Punishment.empty()) return;
  // Held between the start and the end of the line: in a line of five, a step on from 5 stays at
  // 5.
  Stepped = std::clamp(Stepped + steps, 0, int(Punishment.size()));
  Board = Start;
  // Replayed from Start each time, so a step back needs no move undone. At 0 the best move's marks
  // return, as Paint ties them to that step.
  for (int k = 0; k < Stepped; ++k) MakeMove(Board, Punishment[size_t(k)]);
  Redraw(window);
}

void TPracticeScreen::Next(WindowHandle window) {
  // A position still being tried cannot be skipped; it must be solved, missed or shown first.
  if (Phase != TPracticePhase::Missed && Phase != TPracticePhase::Shown && Phase != TPracticePhase::Solved) return;
  ShowPosition(window);
  Redraw(window);
}

void TPracticeScreen::Close(WindowHandle window) {
  // With JobRunning false and Finish empty, a late end of the job is turned away by WorkerDone.
  if (JobRunning) {
    Worker.Cancel();
    JobRunning = false;
    Finish = nullptr;
  }
  // Comes last, as the screen's own fields may not outlive it.
  PopScreen(window);
}

void TPracticeScreen::Resize(WindowHandle window, int screenWidth, int screenHeight) {
  Layout = ComputePracticeLayout(screenWidth, screenHeight);
  Redraw(window);
}

// Called first by taps, releases, keys and painting, so that points are tested against the same
// layout that is drawn. Without a ScreenSize function the layout of the constructor or Resize
// stands.
void TPracticeScreen::FollowScreen() {
  if (!Setup.ScreenSize) return;
  const auto [width, height] = Setup.ScreenSize();
  Layout = ComputePracticeLayout(width, height);
}

TRect TPracticeScreen::SquareRect(int square) const {
  int f = square & 7, r = square >> 4;
  if (BlackToMove) {  // the board from the player's side
    f = 7 - f;
    r = 7 - r;
  }
  const int sw = (Layout.Board.Right - Layout.Board.Left) / 8, sh = (Layout.Board.Bottom - Layout.Board.Top) / 8;
  // On the portrait form squares are 24 wide, so e2 lies at 24 + 4 * 24 = 120 across and 30 + 6 *
  // 24 = 174 down. With Black to move it is turned to 96 and 54.
  const int left = Layout.Board.Left + f * sw, top = Layout.Board.Top + (7 - r) * sh;
  return {left, top, left + sw, top + sh};
}

// The reverse of SquareRect, -1 off the board: the point (125, 180) on the portrait form gives
// file 4 and rank 1, thus 0x14, with White to move.
int TPracticeScreen::SquareAt(int x, int y) const {
  if (!Inside(Layout.Board, x, y)) return -1;
  const int sw = (Layout.Board.Right - Layout.Board.Left) / 8, sh = (Layout.Board.Bottom - Layout.Board.Top) / 8;
  int f = (x - Layout.Board.Left) / sw, r = 7 - (y - Layout.Board.Top) / sh;
  // A board whose size does not divide by eight leaves a strip at the right and the bottom that
  // belongs to no square.
  if (f > 7 || r < 0) return -1;
  if (BlackToMove) {
    f = 7 - f;
    r = 7 - r;
  }
  return r * 16 + f;
}

void TPracticeScreen::Tap(WindowHandle window, int x, int y) {
  FollowScreen();
  for (int b = 0; b < 3; ++b) {
    if (!Inside(Layout.Buttons[b], x, y)) continue;
    const TPracticeView view = View();
    if (b == ShowButton && view.ShowEnabled) Show(window);
    if (b == NextButton && view.NextEnabled) Next(window);
    if (b == CloseButton) Close(window);
    // A tap on a disabled button ends here as well and never reaches the board.
    return;
  }
  const int square = SquareAt(x, y);
  if (square < 0 || !PlayerToMove()) return;
  const uint8_t man = Start.At(square);
  const bool own = man != Empty && ((man & BlackMan) != 0) == BlackToMove;
  if (Selected < 0 || own) {
    // A tap on another man of one's own changes the choice, one on the same man drops it, and with
    // nothing chosen any other square is ignored.
    Selected = own && square != Selected ? square : -1;
    Redraw(window);
    return;
  }
  TryMove(window, Selected, square);
}

void TPracticeScreen::Release(WindowHandle window, int x, int y) {
  FollowScreen();
  // A drag: the man picked up at the tap is put down here.
  const int square = SquareAt(x, y);
  // A release on the square of the tap leaves the man chosen, so tapping twice works as well as
  // dragging. After a move by tap Selected is -1 and the release does nothing.
  if (Selected >= 0 && square >= 0 && square != Selected) TryMove(window, Selected, square);
}

void TPracticeScreen::Key(WindowHandle window, uint32_t key) {
  FollowScreen();
  // These keys depend on the phase and come before the cursor's, which share the arrows and Enter.
  if (key == KeyEscape) return Close(window);
  if (Phase == TPracticePhase::Shown && (key == KeyRight || key == KeyEnter)) return StepLine(window, 1);
  if (Phase == TPracticePhase::Shown && key == KeyLeft) return StepLine(window, -1);
  if (Phase == TPracticePhase::Solved && key == KeyEnter) return Next(window);
  if (Phase == TPracticePhase::Missed && key == KeyEnter) return Show(window);
  if (!PlayerToMove()) return;
  // The cursor moves over the board as it is seen; the keys show it.
  CursorShown = true;
  switch (key) {
    // Rank and file are counted from the lower left of the board as drawn, whichever side is to
    // move.
    case KeyUp: CursorRank = std::min(CursorRank + 1, 7); break;
    case KeyDown: CursorRank = std::max(CursorRank - 1, 0); break;
    case KeyRight: CursorFile = std::min(CursorFile + 1, 7); break;
    case KeyLeft: CursorFile = std::max(CursorFile - 1, 0); break;
    case KeyEnter: {
      const int sw = (Layout.Board.Right - Layout.Board.Left) / 8, sh = (Layout.Board.Bottom - Layout.Board.Top) / 8;
      // Enter is a tap on the middle of the cursor's square, so choosing and turning the board
      // stay in one place. File 4, rank 1 gives (132, 186) on the portrait form: e2, or d7 with
      // Black to move.
      Tap(window, Layout.Board.Left + CursorFile * sw + sw / 2, Layout.Board.Bottom - CursorRank * sh - sh / 2);
      return;
    }
    default: return;
  }
  Redraw(window);
}

bool TPracticeScreen::Command(WindowHandle, int id) {
  // Stop ends the reviews soon; the games reviewed so far are practised.
  if (id == CmdStop && Phase == TPracticePhase::Reviewing && JobRunning) {
    // Stop and not Cancel, since the job's finish step must still run to begin the session.
    Worker.Stop();
    return true;
  }
  // The game below stays as it was: only the commands that leave it alone
  // reach it.
  return !(id == CmdQuit || id == CmdHelp || id == CmdAbout);
}

void TPracticeScreen::Progress(WindowHandle window, int percent) {
  // A report that arrives after the reviews have ended is dropped.
  if (Phase != TPracticePhase::Reviewing) return;
  ReviewPercent = std::clamp(percent, 0, PercentOfWhole);
  Redraw(window);
}

// Works out texts and enabled buttons from the state without changing it. Paint and Tap both ask
// it, so a button drawn as enabled is one that answers.
TPracticeView TPracticeScreen::View() const {
  TPracticeView v;
  v.Phase = Phase;
  v.Tries = Tries;
  v.Message = Message;
  v.Line = LineText;
  const TPracticePosition* p = Position();
  switch (Phase) {
    case TPracticePhase::Reading: v.Prompt = ReadingText; break;
    case TPracticePhase::Reviewing:
      v.Prompt = std::string(ReviewingText) + " " + std::to_string(ReviewPercent) + "%";
      break;
    case TPracticePhase::Done:
      // No cards at all means no mistakes are known; with cards, nothing is due now.
      v.Prompt = SessionState && SessionState->State().Cards.empty() ? NoMistakesText : NothingDueText;
      break;
    default:
      if (p != nullptr) v.Prompt = "Find a better move than " + p->MoveText;
  }
  v.ShowEnabled = Phase == TPracticePhase::Missed || (Phase == TPracticePhase::Trying && Tries > 0);
  v.NextEnabled = Phase == TPracticePhase::Solved || Phase == TPracticePhase::Missed || Phase == TPracticePhase::Shown;
  if (SessionState) {
    const TPracticeSummary s = SessionState->Summary();
    v.Summary = "Today " + std::to_string(s.SolvedToday) + " solved, " + std::to_string(s.Due) + " due";
    v.Boxes = "Boxes";
    for (const int n : s.Boxes) v.Boxes += " " + std::to_string(n);
  }
  // The player's rating stands in the message line until the first try.
  if (v.Message.empty() && Phase == TPracticePhase::Trying && Tries == 0) v.Message = Setup.RatingText;
  if (!Trend.empty()) {
    // The mean over all games, rounded: 80 and 91 give 85.5 and show as 86%. An empty trend is
    // kept out above, as it would divide by zero.
    const double mean = std::accumulate(Trend.begin(), Trend.end(), 0.0) / double(Trend.size());
    v.Trend = "Accuracy " + std::to_string(int(std::lround(mean))) + "%";
  }
  return v;
}

void TPracticeScreen::Redraw(WindowHandle window) {
  // A job may end while another screen lies on top; painting then would draw over it.
  if (TopScreen() != this) return;
  const DeviceHandle device = Ws().GetDC(window);
  Paint(device);
  Ws().ReleaseDC(window, device);
}

void TPracticeScreen::Paint(DeviceHandle device) {
  FollowScreen();
  const TPracticeView v = View();
  Ws().FillRect(device, Layout.Screen, ScreenGround);
  const TFontStyle font = PracticeFont();
  Ws().DrawText(device, v.Prompt, Layout.Prompt, TextLeft | TextFit, font);
  Ws().DrawText(device, v.Message, Layout.Message, TextLeft | TextFit, font);
  Ws().DrawText(device, v.Line, Layout.Line, TextLeft | TextFit, font);
  Ws().DrawText(device, v.Summary, Layout.Summary, TextLeft | TextFit, font);
  Ws().DrawText(device, v.Boxes, Layout.Boxes, TextLeft | TextFit, font);
  Ws().DrawText(device, v.Trend, Layout.Trend, TextLeft | TextFit, font);

  // The board, the player's side at the bottom.
  const bool showBoard =
      Phase != TPracticePhase::Reading && Phase != TPracticePhase::Reviewing && Phase != TPracticePhase::Done;
  const int theme = Setup.Theme;
  for (int square = 0; square < 128; ++square) {
    // Skips the numbers between the ranks, such as 0x18, which are no squares.
    if (square & 0x88) continue;
    const int file = square & 7, rank = square >> 4;
    TSquareLook look;
    look.Piece = showBoard ? Board.At(square) : 0;
    // File and rank both even or both odd make a dark square, as a1 is.
    look.Ground = ((file ^ rank) & 1) == 0 ? DarkSquareColour : LightSquareColour;
    // The best move belongs to the position at step 0; further on the board shows the line of the
    // played move.
    if (Phase == TPracticePhase::Shown && Stepped == 0) look.Ground = HintGround(Best, square, theme, look.Ground);
    look.Selected = square == Selected;
    look.Theme = theme;
    Ws().DrawSquare(device, SquareRect(square), look);
  }
  if (Phase == TPracticePhase::Shown && Stepped == 0 && Best != NoMove && ArrowFits(Best))
    DrawMoveArrow(device, SquareRect(MoveOrigin(Best)), SquareRect(MoveTarget(Best)), HintArrow[unsigned(theme) % 4]);
  if (PlayerToMove() && CursorShown) {
    const int sw = (Layout.Board.Right - Layout.Board.Left) / 8, sh = (Layout.Board.Bottom - Layout.Board.Top) / 8;
    // The cursor is placed straight from the board's lower left, not through SquareRect, which
    // would turn it for Black.
    const int left = Layout.Board.Left + CursorFile * sw, top = Layout.Board.Bottom - (CursorRank + 1) * sh;
    for (const TRect& edge :
         {TRect{left, top, left + sw, top + CursorWidth}, TRect{left, top + sh - CursorWidth, left + sw, top + sh},
          TRect{left, top, left + CursorWidth, top + sh}, TRect{left + sw - CursorWidth, top, left + sw, top + sh}})
      Ws().FillRect(device, edge, CursorColour);
  }

  // The trend: the accuracy of each game, 0 at the bottom, 100% at the top.
  const TRect& g = Layout.TrendGraph;
  Ws().FillRect(device, {g.Left, g.Bottom - 1, g.Right, g.Bottom}, TrendAxis);
  const int n = int(Trend.size());
  const auto at = [&](int i) {
    // A single game stands in the middle; more are spread from edge to edge, three on the portrait
    // form at 112, 173.5 and 235.
    const double x = n == 1 ? (g.Left + g.Right) / 2.0 : g.Left + (g.Right - g.Left - 1) * double(i) / double(n - 1);
    // On the portrait form 0% lies at 284, just on the axis, 50% at 271 and 100% at 258.
    const double y = g.Bottom - 1 - (g.Bottom - g.Top - 2) * std::clamp(Trend[size_t(i)], 0.0, 100.0) / 100.0;
    return std::pair{x, y};
  };
  for (int i = 0; i < n; ++i) {
    const auto [x0, y0] = at(i);
    // The last game is paired with itself, so its length is 0; the floor below keeps the division
    // defined, and a short stub is drawn instead of a segment.
    const auto [x1, y1] = at(std::min(i + 1, n - 1));
    // A segment as a thin quadrilateral, its width across the segment.
    const double dx = x1 - x0, dy = y1 - y0, length = std::max(std::hypot(dx, dy), 1e-9);
    const double nx = i + 1 < n ? -dy / length * TrendLineWidth / 2 : TrendLineWidth / 2.0;
    const double ny = i + 1 < n ? dx / length * TrendLineWidth / 2 : TrendLineWidth / 2.0;
    const double ex = i + 1 < n ? x1 : x0 + TrendLineWidth, ey = i + 1 < n ? y1 : y0;
    const TPoint corners[4] = {
        {int32_t(std::lround((x0 + nx) * PointUnit)), int32_t(std::lround((y0 + ny) * PointUnit))},
        {int32_t(std::lround((ex + nx) * PointUnit)), int32_t(std::lround((ey + ny) * PointUnit))},
        {int32_t(std::lround((ex - nx) * PointUnit)), int32_t(std::lround((ey - ny) * PointUnit))},
        {int32_t(std::lround((x0 - nx) * PointUnit)), int32_t(std::lround((y0 - ny) * PointUnit))},
    };
    Ws().FillPolygon(device, corners, 4, TrendColour);
    // Each game's own mark, so that a single game shows too.
    const int px = int(std::lround(x0)), py = int(std::lround(y0));
    // Three pixels square, one on each side of the point.
    Ws().FillRect(device, {px - TrendMark, py - TrendMark, px + TrendMark + 1, py + TrendMark + 1}, TrendColour);
  }

  const bool enabled[3] = {v.ShowEnabled, v.NextEnabled, true};
  for (int b = 0; b < 3; ++b) {
    const TRect& r = Layout.Buttons[b];
    // The whole button is filled in the frame's colour, then its inside cleared, which leaves an
    // edge one pixel wide.
    Ws().FillRect(device, r, enabled[b] ? ButtonFrame : DisabledColour);
    const TRect inner{r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1};
    Ws().FillRect(device, inner, ScreenGround);
    // A portrait button from 290 to 314 has 22 pixels inside, so its 14-pixel line starts 4 below
    // the inner edge, at 295.
    const int top = inner.Top + (inner.Bottom - inner.Top - LineHeight) / 2;
    const TRect text{inner.Left, top, inner.Right, top + LineHeight};
    // A disabled text is the enabled one greyed, so that both sit on one baseline.
    Ws().DrawText(device, PracticeButtonTexts[b], text, TextCentre, font);
    if (!enabled[b]) Ws().ShadeRect(device, text, ScreenGround, DisabledShade);
  }
}
