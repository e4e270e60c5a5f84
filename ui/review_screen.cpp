#include "ui/review_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "ui/app_state.h"
#include "ui/board_marks.h"
#include "ui/board_render.h"
#include "ui/coach_state.h"
#include "ui/hint_marks.h"
#include "ui/save_pgn.h"
#include "ui/screen_stack.h"
#include "ui/status_line.h"

namespace {

constexpr const char* ReviewFace = "Tahoma";
constexpr int BoldWeight = 700;
constexpr uint32_t ScreenGround = 0xFFFFFF;
constexpr uint32_t TextColour = 0x000000;
constexpr uint32_t SelectedLine = 0xC8D8F0;
constexpr uint32_t HintsColour = HintArrow[0];
constexpr uint32_t ButtonFrame = 0x000000;
constexpr int LabelInset = 2;  // pixels between a list line's text and the list's edges

// The two forms at their own size; a larger screen centres them.
constexpr int PortraitWidth = 240, PortraitHeight = 320;
constexpr int LandscapeWidth = 320, LandscapeHeight = 240;

constexpr TReviewLayout PortraitLayout = {
    {0, 0, 240, 30},
    2,
    {0, 30, 240, 104},
    {0, 106, 152, 258},
    {154, 106, 240, 258},
    {0, 262, 240, 278},
    {{6, 286, 76, 310}, {85, 286, 155, 310}, {164, 286, 234, 310}},
};
constexpr TReviewLayout LandscapeLayout = {
    {180, 0, 320, 58},
    4,
    {0, 170, 320, 212},
    {0, 0, 176, 168},
    {180, 60, 320, 168},
    {0, 218, 170, 234},
    {{174, 215, 220, 238}, {223, 215, 269, 238}, {272, 215, 318, 238}},
};

// Where a summary's pieces go: x offsets from the summary's left, and the
// line of each (0 or 1 within the side's lines).
struct TSummaryColumns {
  int Name, Accuracy, Counts[3], Hints, End;
  int CountLine, HintsLine;
};
constexpr TSummaryColumns PortraitColumns = {2, 40, {84, 114, 144}, 178, 240, 0, 0};
constexpr TSummaryColumns LandscapeColumns = {0, 38, {4, 40, 76}, 80, 140, 1, 0};
constexpr TMoveClass CountedClasses[3] = {TMoveClass::Inaccuracy, TMoveClass::Mistake, TMoveClass::Blunder};

TRect Offset(const TRect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

TFontStyle ReviewFont(int weight = 400) { return TFontStyle{ReviewFace, ReviewFontHeight, weight, 0}; }

TReviewScreen* Screen() { return App != nullptr && App->Coach != nullptr ? App->Coach->Screen.get() : nullptr; }

TReviewLayout CurrentLayout() { return ComputeReviewLayout(App->ScreenWidth, App->ScreenHeight); }

int ListLines(const TReviewLayout& layout) { return (layout.List.Bottom - layout.List.Top) / ReviewLineHeight; }

bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// A side without a judged move has no accuracy to show.
std::string AccuracyText(const TSideSummary& side) {
  if (side.Counted == 0) return "-";
  return std::to_string(int(std::lround(side.Accuracy))) + "%";
}

std::string HintsText(int hints) {
  if (hints == 0) return "";
  return std::to_string(hints) + (hints == 1 ? " hint" : " hints");
}

// The list keeps the selected line in sight.
void KeepInSight(TReviewScreen& screen, const TReviewLayout& layout) {
  const int lines = std::max(1, ListLines(layout));
  if (screen.Selected < screen.FirstLine) screen.FirstLine = screen.Selected;
  if (screen.Selected >= screen.FirstLine + lines) screen.FirstLine = screen.Selected - lines + 1;
}

void DrawSummary(DeviceHandle device, const TReviewScreen& screen, const TReviewLayout& layout) {
  Ws().FillRect(device, layout.Summary, ScreenGround);
  for (const TSummaryPiece& piece : SummaryPieces(*screen.Sheet, layout))
    Ws().DrawLabel(device, piece.Text, piece.Rect, piece.Colour, TextLeft, ReviewFont());
}

void DrawList(DeviceHandle device, const TReviewScreen& screen, const TReviewLayout& layout) {
  Ws().FillRect(device, layout.List, ScreenGround);
  const std::vector<TPlyReview>& plies = screen.Sheet->Review.Plies;
  const int lines = ListLines(layout);
  for (int line = 0; line < lines; ++line) {
    const int i = screen.FirstLine + line;
    if (i >= int(plies.size())) break;
    const int top = layout.List.Top + line * ReviewLineHeight;
    const TRect whole{layout.List.Left, top, layout.List.Right, top + ReviewLineHeight};
    if (i == screen.Selected) Ws().FillRect(device, whole, SelectedLine);
    const TRect text{whole.Left + LabelInset, top + 1, whole.Right - LabelInset, whole.Bottom};
    const TPlyReview& ply = plies[size_t(i)];
    Ws().DrawLabel(device, PlyListText(ply), text, TextColour, TextLeft, ReviewFont());
    const std::string mark = ClassMark(ply.Class);
    if (!mark.empty()) Ws().DrawLabel(device, mark, text, ClassColour(ply.Class), TextRight, ReviewFont(BoldWeight));
  }
}

TRect BoardSquareRect(const TRect& board, int square, bool flipped) {
  const int f = square & 7, r = square >> 4;
  return flipped ? ScreenSquareRect(board, 7 - f, 7 - r) : ScreenSquareRect(board, f, r);
}

// The position before the selected move: the move played tinted as a last
// move is, the better move as a hint is.
void DrawReviewBoard(DeviceHandle device, const TReviewScreen& screen, const TReviewLayout& layout) {
  const std::vector<TPlyReview>& plies = screen.Sheet->Review.Plies;
  if (plies.empty()) return;
  const TPlyReview& ply = plies[size_t(screen.Selected)];
  const TChessBoard& position = screen.Positions[size_t(screen.Selected)];
  const TMove better = !ply.BestLine.empty() && ply.BestLine.front() != ply.Move ? ply.BestLine.front() : NoMove;
  const int theme = App->Theme;
  const TBoardMarks played{MoveOrigin(ply.Move), MoveTarget(ply.Move), -1};
  for (int rank = 0; rank < 8; ++rank) {
    for (int file = 0; file < 8; ++file) {
      const int square = rank * 16 + file;
      TSquareLook look;
      look.Piece = position.At(square);
      look.Ground = ((file ^ rank) & 1) == 0 ? DarkSquareColour : LightSquareColour;
      look.Ground = HintGround(better, square, theme, MarkedGround(played, square, theme, look.Ground));
      look.Theme = theme;
      Ws().DrawSquare(device, BoardSquareRect(layout.Board, square, App->Flipped), look);
    }
  }
  if (better != NoMove && ArrowFits(better))
    DrawMoveArrow(device, BoardSquareRect(layout.Board, MoveOrigin(better), App->Flipped),
                  BoardSquareRect(layout.Board, MoveTarget(better), App->Flipped), HintArrow[unsigned(theme) % 4]);
}

void DrawStatus(DeviceHandle device, const TReviewScreen& screen, const TReviewLayout& layout) {
  Ws().FillRect(device, layout.Status, ScreenGround);
  const std::vector<TPlyReview>& plies = screen.Sheet->Review.Plies;
  if (plies.empty()) return;
  Ws().DrawText(device, ReviewStatusText(plies[size_t(screen.Selected)]), layout.Status, TextLeft | TextFit,
                ReviewFont());
}

void DrawButtons(DeviceHandle device, const TReviewLayout& layout) {
  for (int i = 0; i < 3; ++i) {
    const TRect& b = layout.Buttons[i];
    Ws().FillRect(device, b, ButtonFrame);
    const TRect inner{b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1};
    Ws().FillRect(device, inner, ScreenGround);
    const int top = inner.Top + (inner.Bottom - inner.Top - ReviewLineHeight) / 2;
    Ws().DrawText(device, ReviewButtonTexts[i], {inner.Left, top, inner.Right, top + ReviewLineHeight}, TextCentre,
                  ReviewFont());
  }
}

}  // namespace

TReviewLayout ComputeReviewLayout(int screenWidth, int screenHeight) {
  const bool landscape = screenWidth > screenHeight;
  TReviewLayout layout = landscape ? LandscapeLayout : PortraitLayout;
  const int dx = std::max(0, (screenWidth - (landscape ? LandscapeWidth : PortraitWidth)) / 2);
  const int dy = std::max(0, (screenHeight - (landscape ? LandscapeHeight : PortraitHeight)) / 2);
  for (TRect* r : {&layout.Summary, &layout.Graph, &layout.Board, &layout.List, &layout.Status, &layout.Buttons[0],
                   &layout.Buttons[1], &layout.Buttons[2]})
    *r = Offset(*r, dx, dy);
  return layout;
}

std::vector<TSummaryPiece> SummaryPieces(const TReviewSheet& sheet, const TReviewLayout& layout) {
  const TSummaryColumns& c = layout.SummaryLines == 2 ? PortraitColumns : LandscapeColumns;
  const int sideLines = layout.SummaryLines / 2;
  std::vector<TSummaryPiece> pieces;
  for (int side = 0; side < 2; ++side) {
    const TSideSummary& summary = side == 0 ? sheet.Review.White : sheet.Review.Black;
    const auto at = [&](int from, int to, int line) {
      const int top = layout.Summary.Top + 1 + (side * sideLines + line) * ReviewLineHeight;
      return TRect{layout.Summary.Left + from, top, layout.Summary.Left + to, top + ReviewLineHeight};
    };
    pieces.push_back({side == 0 ? "White" : "Black", at(c.Name, c.Accuracy, 0), TextColour});
    pieces.push_back({AccuracyText(summary), at(c.Accuracy, c.CountLine == 0 ? c.Counts[0] : c.Hints, 0), TextColour});
    for (int k = 0; k < 3; ++k) {
      const int end = k < 2 ? c.Counts[k + 1] : (c.CountLine == 0 ? c.Hints : c.End);
      pieces.push_back({std::to_string(summary.Count(CountedClasses[k])) + ClassMark(CountedClasses[k]),
                        at(c.Counts[k], end, c.CountLine), ClassColour(CountedClasses[k])});
    }
    const std::string hints = HintsText(sheet.Hints[side]);
    if (!hints.empty()) pieces.push_back({hints, at(c.Hints, c.End, c.HintsLine), HintsColour});
  }
  return pieces;
}

std::string PlyListText(const TPlyReview& ply) {
  return std::to_string(ply.MoveNumber) + (ply.BlackMoved ? ".. " : " ") + ply.San;
}

std::string ReviewStatusText(const TPlyReview& ply) {
  std::string text = PlyListText(ply) + ClassMark(ply.Class) + " " + EvalText(ply.After);
  if (ply.Class == TMoveClass::Book) return text + " book";
  if (ply.Judged() && ply.Class != TMoveClass::Good && !ply.BestSan.empty())
    text += " (" + ply.BestSan + " " + EvalText(ply.Before) + ")";
  return text;
}

void OpenReviewScreen(WindowHandle window, std::unique_ptr<TReviewSheet> sheet) {
  auto screen = std::make_unique<TReviewScreen>();
  const std::vector<TPlyReview>& plies = sheet->Review.Plies;
  for (size_t i = 0; i < plies.size(); ++i) {
    bool blackToMove = false;
    screen->Positions.push_back(PositionAfter(sheet->Game, int(i), blackToMove));
  }
  // The first marked move is where the review has most to say.
  for (size_t i = 0; i < plies.size(); ++i) {
    if (ClassMark(plies[i].Class).empty()) continue;
    screen->Selected = int32_t(i);
    break;
  }
  screen->Sheet = std::move(sheet);
  screen->ClockWasRunning = App->TimerRunning;
  StopClock(window);
  KeepInSight(*screen, CurrentLayout());
  App->Coach->Screen = std::move(screen);
}

bool ReviewScreenOpen() { return Screen() != nullptr; }

void CloseReviewScreen(WindowHandle window) {
  if (ReviewScreenOpen()) PopScreen(window);
}

void EndReviewScreen(WindowHandle window) {
  TReviewScreen* screen = Screen();
  if (screen == nullptr) return;
  const bool clock = screen->ClockWasRunning;
  App->Coach->Screen.reset();
  // The game's screen paints its parts only, over an empty window.
  const DeviceHandle device = Ws().GetDC(window);
  Ws().FillRect(device, {0, 0, App->ScreenWidth, App->ScreenHeight}, ScreenGround);
  Ws().ReleaseDC(window, device);
  if (clock) StartClock(window);
}

void PaintReviewScreen(DeviceHandle device) {
  TReviewScreen* screen = Screen();
  if (screen == nullptr) return;
  const TReviewLayout layout = CurrentLayout();
  Ws().FillRect(device, {0, 0, App->ScreenWidth, App->ScreenHeight}, ScreenGround);
  DrawSummary(device, *screen, layout);
  DrawEvalGraph(device, layout.Graph, screen->Sheet->Review, screen->Selected);
  DrawReviewBoard(device, *screen, layout);
  DrawList(device, *screen, layout);
  DrawStatus(device, *screen, layout);
  DrawButtons(device, layout);
}

void RedrawReviewScreen(WindowHandle window) {
  const DeviceHandle device = Ws().GetDC(window);
  PaintReviewScreen(device);
  Ws().ReleaseDC(window, device);
}

int SelectedReviewPly() {
  const TReviewScreen* screen = Screen();
  return screen != nullptr ? screen->Selected : -1;
}

void SelectReviewPly(WindowHandle window, int ply) {
  TReviewScreen* screen = Screen();
  if (screen == nullptr || screen->Sheet->Review.Plies.empty()) return;
  const int last = int(screen->Sheet->Review.Plies.size()) - 1;
  screen->Selected = std::clamp(ply, 0, last);
  KeepInSight(*screen, CurrentLayout());
  const TReviewLayout layout = CurrentLayout();
  const DeviceHandle device = Ws().GetDC(window);
  DrawEvalGraph(device, layout.Graph, screen->Sheet->Review, screen->Selected);
  DrawReviewBoard(device, *screen, layout);
  DrawList(device, *screen, layout);
  DrawStatus(device, *screen, layout);
  Ws().ReleaseDC(window, device);
}

void ReviewTap(WindowHandle window, int x, int y) {
  TReviewScreen* screen = Screen();
  if (screen == nullptr) return;
  const TReviewLayout layout = CurrentLayout();
  using TButtonAction = void (*)(WindowHandle);
  constexpr TButtonAction Actions[3] = {CloseReviewScreen, CopyReview, SaveReview};
  for (int i = 0; i < 3; ++i)
    if (Inside(layout.Buttons[i], x, y)) return Actions[i](window);
  const int plies = int(screen->Sheet->Review.Plies.size());
  if (Inside(layout.Graph, x, y)) return SelectReviewPly(window, GraphPlyAt(layout.Graph, plies, x));
  if (Inside(layout.List, x, y)) {
    const int ply = screen->FirstLine + (y - layout.List.Top) / ReviewLineHeight;
    if (ply < plies) SelectReviewPly(window, ply);
  }
}

bool ReviewKey(WindowHandle window, uint32_t key) {
  if (key == KeyLeft || key == KeyUp) SelectReviewPly(window, SelectedReviewPly() - 1);
  else if (key == KeyRight || key == KeyDown) SelectReviewPly(window, SelectedReviewPly() + 1);
  else return false;
  return true;
}

std::string ReviewRecordText(const TReviewSheet& sheet) {
  std::string note;
  if (!sheet.Review.Complete)
    note = "The review stopped after " + std::to_string(sheet.Review.Plies.size()) + " of " +
           std::to_string(sheet.Game.Moves.size()) + " moves.";
  return AnnotatedPgn(sheet.Game, sheet.Review, sheet.Tags, sheet.Result, note);
}

void CopyReview(WindowHandle) {
  if (const TReviewScreen* screen = Screen()) Ws().SetClipboardText(ReviewRecordText(*screen->Sheet));
}

std::string GamesFileRecord(const std::string& pgn) {
  // The games file's records are CR LF text, each after an empty line, as
  // Save as PGN writes them.
  std::string record = "\r\n";
  record.reserve(pgn.size() + pgn.size() / 16 + 2);
  for (const char c : pgn) {
    if (c == '\n') record += '\r';
    record += c;
  }
  return record;
}

void SaveReview(WindowHandle window) {
  if (const TReviewScreen* screen = Screen()) SaveRecord(window, GamesFileRecord(ReviewRecordText(*screen->Sheet)));
}
