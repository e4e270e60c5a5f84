// The review screen: a reviewed game shown in the main window in place of
// the game, until Close. At the top each side's accuracy and its counts of
// inaccuracies, mistakes and blunders; the evaluation graph; the board at
// the selected ply with the move played and the better one; the move list
// with each judged move's mark; the selected move's score; Close, Copy and
// Save. Taps on the graph or the list and the arrow keys select a ply.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "review/annotated_pgn.h"
#include "review/review.h"
#include "ui/eval_graph.h"
#include "ui/window_system.h"

// A review with what the screen and the annotated record need of the game.
struct TReviewSheet {
  TReviewGame Game;
  TGameReview Review;
  int32_t Hints[2] = {};  // hints used by White and by Black
  TPgnTags Tags;
  std::string Result = "*";  // the termination
};

// The open screen.
struct TReviewScreen {
  std::unique_ptr<TReviewSheet> Sheet;
  std::vector<TChessBoard> Positions;  // before each reviewed ply
  int32_t Selected = 0;
  int32_t FirstLine = 0;  // of the list
  bool ClockWasRunning = false;
};

// Where everything goes, in client coordinates; one of two forms, for a
// portrait or a landscape screen.
struct TReviewLayout {
  TRect Summary;
  int32_t SummaryLines;  // 2: a side's line holds everything; 4: two lines each
  TRect Graph;
  TRect Board;  // eight squares across and down
  TRect List;
  TRect Status;
  TRect Buttons[3];  // Close, Copy, Save
};
constexpr int ReviewLineHeight = 14;
constexpr int ReviewFontHeight = 12;
constexpr const char* ReviewButtonTexts[3] = {"Close", "Copy", "Save"};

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
// A ply as the list shows it ("12 Bxf7", "12.. Nf6") and its mark ("??").
std::string PlyListText(const TPlyReview& ply);
// The status line of a selected ply: the move, its mark and the score after
// it, and for a judged move the better move and its score.
std::string ReviewStatusText(const TPlyReview& ply);

// The screen's life in the main window: its state made as it goes on the
// window's stack of screens; Close pops it, and as it comes off the stack
// its state goes and the human's clock runs again if it ran before.
void OpenReviewScreen(WindowHandle window, std::unique_ptr<TReviewSheet> sheet);
bool ReviewScreenOpen();
void CloseReviewScreen(WindowHandle window);
void EndReviewScreen(WindowHandle window);
void PaintReviewScreen(DeviceHandle device);
void RedrawReviewScreen(WindowHandle window);
void ReviewTap(WindowHandle window, int x, int y);
// The arrow keys; true when the key was one.
bool ReviewKey(WindowHandle window, uint32_t key);
void SelectReviewPly(WindowHandle window, int ply);
int SelectedReviewPly();
// The annotated game on the clipboard, or appended to a games file.
void CopyReview(WindowHandle window);
// The annotated game as a record of the games file: CR LF line ends, after
// an empty line.
std::string GamesFileRecord(const std::string& pgn);
void SaveReview(WindowHandle window);
std::string ReviewRecordText(const TReviewSheet& sheet);
