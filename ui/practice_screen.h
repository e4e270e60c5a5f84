// The practice screen: the positions before the player's old mistakes, one
// at a time, on a board seen from the player's side. "Find a better move
// than 14. Qe7"; the coach's worker judges each try against the analyser's
// best, three tries, then Show gives the best move and steps through what
// the move played runs into. The results go to the Leitner schedule kept in
// practice.tsv beside the journal. Escape returns to the screen below.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "review/practice_file.h"
#include "review/practice_schedule.h"
#include "review/review.h"
#include "ui/screen.h"
#include "ui/worker.h"

constexpr int PracticeTries = 3;

constexpr const char* PracticeCaption = "Practice";
constexpr const char* TryAgainText = "Not quite, try again";
constexpr const char* NoMoreTriesText = "Not quite. Show gives the best move.";
constexpr const char* SolvedText = "Solved!";
constexpr const char* PracticeJudgingText = "Judging your move...";
constexpr const char* ReadingText = "Reading the journal...";
constexpr const char* ReviewingText = "Reviewing your games...";
// The line shown after Show: its first moves (the board steps through all).
constexpr size_t ShownLineMoves = 4;
constexpr const char* NothingDueText = "Nothing to practise today.";
constexpr const char* NoMistakesText = "No mistakes to practise yet.";
constexpr const char* PracticeButtonTexts[3] = {"Show", "Next", "Close"};

// Where everything goes, in client coordinates, in one of two forms.
struct TPracticeLayout {
  TRect Prompt;   // "Find a better move than ..."
  TRect Message;  // the verdict of the last try, or the best move
  TRect Board;    // eight squares across and down
  TRect Line;     // the line after the move, or its reason
  TRect Summary;  // solved today and due
  TRect Boxes;    // the positions in each box
  TRect Trend;    // the accuracy of the last reviewed games, with its label at the left
  TRect TrendGraph;
  TRect Buttons[3];  // Show, Next, Close
  TRect Screen{};    // the whole screen, painted over what the screen below left
};
constexpr int PracticeFontHeight = 12;
TPracticeLayout ComputePracticeLayout(int screenWidth, int screenHeight);

struct TPracticeSetup {
  std::string JournalPath;
  std::string Player = DefaultPlayerName;
  // Today's day number (days from 1970-01-01) by the local clock.
  std::function<int32_t()> Today;
  int32_t Theme = 0;
  int64_t Nodes = 0;      // per judged move; 0: the analyser's own budget, as the hint and the review use
  TReviewOptions Review;  // for the games reviewed first
  // The player's rating as a line ("Your rating: 1420 (1310-1530), based on
  // 12 games"), shown in the message line before the first try; empty: none.
  std::string RatingText;
  // The screen's size now, when it can turn; none: the size it was made with.
  std::function<std::pair<int, int>()> ScreenSize;
};

enum class TPracticePhase : uint8_t {
  Reading,    // the journal, on the worker
  Reviewing,  // the games not yet reviewed, on the worker
  Trying,     // the player's move is awaited
  Judging,    // a try, on the worker
  Solved,
  Missed,   // no try left: Show
  Showing,  // the best move's and the played move's lines, on the worker
  Shown,
  Done,  // nothing (more) to practise
};

// What the screen shows, apart from the board: for the screen and its tests.
struct TPracticeView {
  TPracticePhase Phase = TPracticePhase::Reading;
  std::optional<TPracticePosition> Here;  // on the board
  bool Given = false;                     // its failure is recorded
  std::string Prompt, Message, Line, Summary, Boxes, Trend;
  int Tries = 0;  // wrong tries at the current position
  bool ShowEnabled = false, NextEnabled = false;
};

class TPracticeScreen final : public TScreen {
 public:
  TPracticeScreen(TWorker& worker, TPracticeSetup setup, int screenWidth, int screenHeight);
  ~TPracticeScreen() override;

  void Activate(WindowHandle window) override;
  void Paint(DeviceHandle device) override;
  void Tap(WindowHandle window, int x, int y) override;
  void Release(WindowHandle window, int x, int y) override;
  void Key(WindowHandle window, uint32_t key) override;
  bool Command(WindowHandle window, int id) override;

  // At MsgCoachDone, on the window thread: true when it was this screen's job.
  bool WorkerDone(WindowHandle window, uint32_t serial);
  void Resize(WindowHandle window, int screenWidth, int screenHeight);
  // At MsgCoachProgress of this screen's job: the percent of the reviews done.
  void Progress(WindowHandle window, int percent);

  // A try from the board (origin and target squares, 0x88); a pawn reaching
  // the last rank becomes a queen. False when it is no legal move or no try
  // is awaited.
  bool TryMove(WindowHandle window, int from, int to);
  void Show(WindowHandle window);
  void Next(WindowHandle window);
  void Close(WindowHandle window);

  TPracticeView View() const;
  // The board as shown: the position, and the squares of the best move when
  // it is shown.
  const TChessBoard& ShownBoard() const { return Board; }
  TMove ShownBest() const { return Best; }
  const TPracticePosition* Position() const;
  const TPracticeSession* Session() const { return SessionState.get(); }
  // The last notice about the journal or the practice file; empty when none.
  const std::string& Notice() const { return LastNotice; }

 private:
  void StartJob(TWorker::Work work, std::function<void(WindowHandle)> finish);
  // A move from the position to practise judged on the worker against the
  // analyser's best; done hears the judgement on the window's thread.
  void StartCheck(TMove move, std::function<void(WindowHandle, const TMoveCheck&)> done);
  void Loaded(WindowHandle window);
  void BeginSession(WindowHandle window);
  void ShowPosition(WindowHandle window);
  void Judged(WindowHandle window, const TMoveCheck& check, TMove move);
  void Record(WindowHandle window, bool solved);
  // The current position counts as failed, once.
  void GiveUp(WindowHandle window);
  void FollowScreen();
  void Redraw(WindowHandle window);
  void StepLine(WindowHandle window, int steps);
  int SquareAt(int x, int y) const;
  TRect SquareRect(int square) const;
  bool PlayerToMove() const;

  TWorker& Worker;
  TPracticeSetup Setup;
  TPracticeLayout Layout;
  uint32_t JobSerial = 0;
  bool JobRunning = false;
  std::function<void(WindowHandle)> Finish;
  bool Started = false;

  // What the reading job brings.
  struct TLoaded;
  std::shared_ptr<TLoaded> Load;
  std::vector<double> Trend;
  std::unique_ptr<TPracticeSession> SessionState;
  bool StateWritable = true;
  std::string LastNotice;

  TPracticePhase Phase = TPracticePhase::Reading;
  std::optional<TPracticePosition> Here;  // on the board
  bool Given = false;                     // its failure is recorded
  TChessBoard Start{};                    // the position to practise
  bool BlackToMove = false;
  TChessBoard Board{};  // as shown
  int Tries = 0;
  std::string Message, LineText;
  TMove Best = NoMove;
  std::vector<TMove> Punishment;  // the played move, then the analyser's line after it
  int Stepped = 0;                // moves of Punishment on the board
  int Selected = -1;              // the square of the man picked up
  int ReviewPercent = 0;
  int CursorFile = 4, CursorRank = 1;
  bool CursorShown = false;
};
