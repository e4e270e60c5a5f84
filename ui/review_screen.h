// The review screen: a reviewed game shown over the game until it is closed.
// At the top each side's accuracy and its counts of inaccuracies, mistakes
// and blunders, and who judged the game with what budget (or where a
// stopped review stopped); the evaluation graph; the board at the selected
// ply with the move played and the better one; the move list with each
// judged move's mark; the selected move's score; the buttons. Besides
// browsing the plies the screen steps through what punishes a judged move
// (the analyser's line after it, then the line of the better move), jumps
// between the key moments (the mistakes and blunders of the side a person
// played) and lets the player retry a key moment, the move judged on the
// coach's worker.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "review/annotated_pgn.h"
#include "review/position_analyser.h"
#include "review/review.h"
#include "ui/eval_graph.h"
#include "ui/screen.h"
#include "ui/window_system.h"

// A review with what the screen and the annotated record need of the game.
struct TReviewSheet {
  TReviewGame Game;
  TGameReview Review;
  int32_t Hints[2] = {};  // hints used by White and by Black
  TPgnTags Tags;
  std::string Result = "*";            // the termination
  std::string Analyser;                // the analyser's name as it gives it
  int64_t Nodes = DefaultReviewNodes;  // the analyser's budget, a position
  bool Human[2] = {true, true};        // White and Black played by a person
};
// The name the trainer gives the person's side; when one side has it, only
// that side's moves are key moments, otherwise (a loaded game) both sides'.
constexpr const char* PersonName = "Human";
void SetPlayers(TReviewSheet& sheet, const std::string& white, const std::string& black);

// Where everything goes, in client coordinates; one of two forms, for a
// portrait or a landscape screen.
struct TReviewLayout {
  TRect Summary;
  int32_t SummaryLines;  // 2: a side's line holds everything; 4: two lines each
  TRect Note;            // the analyser and its budget
  int32_t NoteLines;     // 1 or 2
  TRect Graph;           // its axis labels included
  TRect Board;           // eight squares across and down
  TRect List;
  TRect Moments[2];  // the previous and the next key moment
  TRect Retry;       // Retry, and Show while retrying
  TRect Status;
  TRect Buttons[3];  // Close, Copy, Save
};
constexpr int ReviewLineHeight = 14;
constexpr int ReviewFontHeight = 12;
constexpr const char* ReviewButtonTexts[3] = {"Close", "Copy", "Save"};
constexpr const char* MomentButtonTexts[2] = {"< Key", "Key >"};
constexpr const char* RetryButtonText = "Retry";
constexpr const char* ShowButtonText = "Show";

// The retry's texts.
constexpr const char* RetryPrompt = "Find a better move";
constexpr const char* JudgingText = "Judging ";
constexpr const char* RefusedText = "Not quite, try again";
constexpr const char* AcceptedText = " is good";
constexpr const char* ShownText = " was best";

TReviewLayout ComputeReviewLayout(int screenWidth, int screenHeight);

// The pieces of a side's summary: its name and accuracy, the three counts
// each with its mark, and the hints, each with where it goes in the line
// (its rectangle) and its colour.
struct TSummaryPiece {
  std::string Text;
  TRect Rect;
  uint32_t Colour;
};
std::vector<TSummaryPiece> SummaryPieces(const TReviewSheet& sheet, const TReviewLayout& layout);
// The note's lines: who judged with what budget ("judged by Stockfish 15.1,"
// and "50,000 nodes a position"), or where a stopped review stopped and who
// judged it.
std::vector<std::string> NoteLines(const TReviewSheet& sheet, int lines);
// A ply as the list shows it ("12 Bxf7", "12.. Nf6") and its mark ("??").
std::string PlyListText(const TPlyReview& ply);
// A score as the screen shows it: "mate" for a mate on the board.
std::string ScoreText(const TReviewScore& score);
// The status line of a selected ply: the move, its mark and the score after
// it, and for a judged move the better move and its score.
std::string ReviewStatusText(const TPlyReview& ply);

// Runs work on the coach's worker and then done on the window's thread.
using TAnalyserWork = std::function<void(TPositionAnalyser& analyser)>;
using TWorkerRunner =
    std::function<void(WindowHandle window, TAnalyserWork work, std::function<void(WindowHandle)> done)>;

class TReviewScreen final : public TScreen {
 public:
  // Looking at the plies; stepping through a punishment line; retrying a
  // key moment.
  enum class TMode : uint8_t { Browse, Line, Retry };
  // A retry: waiting for a move; the move on the worker; "Not quite, try
  // again"; the move will do; the best move shown after a miss.
  enum class TVerdict : uint8_t { Waiting, Judging, Refused, Accepted, Shown };

  // Without a runner the screen offers no retry.
  TReviewScreen(std::unique_ptr<TReviewSheet> sheet, TWorkerRunner runner);
  ~TReviewScreen() override;

  void Paint(DeviceHandle device) override;
  void Tap(WindowHandle window, int x, int y) override;
  void PointerMove(WindowHandle window, int x, int y) override;
  void Release(WindowHandle window, int x, int y) override;
  void Wheel(WindowHandle window, int steps) override;
  void Key(WindowHandle window, uint32_t key) override;
  // Copy and Save act on the review; the board's view commands are left to
  // the game; any other command closes the screen and is left to the game.
  bool Command(WindowHandle window, int id) override;

  const TReviewSheet& Sheet() const { return *Review; }
  int Selected() const { return SelectedPly; }
  int FirstLine() const { return TopLine; }
  TMode Mode() const { return Now; }
  TVerdict Verdict() const { return Judgement; }
  int LineStep() const { return Now == TMode::Line ? Step : -1; }
  // What the board, its arrow and the status line show now.
  const TChessBoard& ShownPosition() const;
  TMove ShownArrow() const;
  std::string StatusText() const;
  // The ply i is a key moment / can be retried.
  bool KeyMoment(int ply) const;
  bool CanRetry(int ply) const;
  void Select(WindowHandle window, int ply);

 private:
  struct TLineStep {
    TChessBoard Position;  // after Move
    TMove Move;
    std::string Text;  // the move, numbered
    bool Better;       // of the better move's line
  };
  struct TAttempt;

  TReviewLayout Layout() const;
  const TPlyReview& Ply() const { return Review->Review.Plies[size_t(SelectedPly)]; }
  void Redraw(WindowHandle window);
  void EnterLine(WindowHandle window);
  void StartRetry(WindowHandle window);
  void RetryTap(WindowHandle window, int square);
  void TryMove(WindowHandle window, TMove move);
  void ShowBest(WindowHandle window);
  void Leave();
  void JumpToMoment(WindowHandle window, int direction);
  int SquareAt(int x, int y) const;
  void DrawBoard(DeviceHandle device, const TReviewLayout& layout) const;
  void DrawList(DeviceHandle device, const TReviewLayout& layout) const;
  void DrawButtons(DeviceHandle device, const TReviewLayout& layout) const;

  std::unique_ptr<TReviewSheet> Review;
  TWorkerRunner Runner;
  std::vector<TChessBoard> Positions;  // before each reviewed ply
  int SelectedPly = 0;
  int TopLine = 0;  // of the list
  TMode Now = TMode::Browse;
  // The punishment line.
  std::vector<TLineStep> Steps;
  int Step = 0;
  // The retry.
  TVerdict Judgement = TVerdict::Waiting;
  TChessBoard Tried{};  // the position after the tried move
  TMove TriedMove = NoMove;
  int From = -1;                      // the chosen man's square, or -1
  int Cursor = 0x33;                  // the keys' square
  bool CursorShown = false;           // after the first key
  bool Dragging = false;              // the chosen man follows the pointer
  int DragX = 0, DragY = 0;           // the pointer, in client coordinates
  bool Pressed = false;               // the pointer went down on the chosen man
  std::shared_ptr<TAttempt> Attempt;  // the move being judged; leaving the retry or the screen drops it
};

std::unique_ptr<TScreen> MakeReviewScreen(std::unique_ptr<TReviewSheet> sheet, TWorkerRunner runner = {});

// The review screen on top of the main window, or none.
TReviewScreen* ShownReview();
bool ReviewScreenOpen();
int SelectedReviewPly();
void CloseReviewScreen(WindowHandle window);
// The annotated game as a record of the games file: CR LF line ends, after
// an empty line.
std::string GamesFileRecord(const std::string& pgn);
std::string ReviewRecordText(const TReviewSheet& sheet);
