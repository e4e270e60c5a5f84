/*
 * Shows a reviewed game and lets the player browse it, step through the analyser's lines and retry
 * mistakes. The constructor asks once for the board before each reviewed ply and keeps these in
 * Positions, so the selected ply indexes both the sheet's plies and the boards. Taps and keys then
 * change a small state (mode, selected ply, step, verdict, chosen man) and repaint, while
 * ShownPosition, ShownArrow and StatusText derive from that state what is on view. Leave brings it
 * back to browsing and runs before a new ply, line or retry is taken up. A retried move is judged
 * through Runner, and its result counts while the screen still holds that attempt.
 */
#include "ui/review_screen.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/make_move.h"
#include "core/movegen.h"
#include "core/notation.h"
#include "ui/app_state.h"
#include "ui/board_marks.h"
#include "ui/board_render.h"
#include "ui/hint_marks.h"
#include "ui/menu.h"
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
constexpr int WheelLines = 3;
constexpr const char* UnnamedAnalyser = "Zorvi";  // a sheet without a name was judged by the built-in engine  // list
                                                  // lines a step of the mouse wheel scrolls, as desktops do

// The two forms at their own size; a larger screen centres them.
constexpr int PortraitWidth = 240, PortraitHeight = 320;
constexpr int LandscapeWidth = 320, LandscapeHeight = 240;

// The values are positional: summary and its line count, note and its line count, graph, board,
// list, the two moment buttons, retry, status, the three buttons. The board is 152 by 152 pixels,
// 19 a square; sides that are multiples of 8 keep the squares even.
constexpr TReviewLayout PortraitLayout = {
    {0, 0, 240, 30},
    2,
    {0, 30, 240, 44},
    1,
    {0, 44, 240, 104},
    {0, 106, 152, 258},
    {154, 106, 240, 236},
    {{154, 238, 196, 258}, {198, 238, 240, 258}},
    {183, 286, 237, 310},
    {0, 262, 240, 278},
    {{3, 286, 57, 310}, {63, 286, 117, 310}, {123, 286, 177, 310}},
};
// Each side takes two summary lines here and the note two, since the column beside the board is
// just 140 pixels wide. The board is 176 by 168, so its squares are 22 by 21. The retry button
// sits between the two moment buttons.
constexpr TReviewLayout LandscapeLayout = {
    {180, 0, 320, 58},
    4,
    {180, 58, 320, 86},
    2,
    {0, 170, 320, 212},
    {0, 0, 176, 168},
    {180, 88, 320, 148},
    {{180, 150, 224, 168}, {276, 150, 320, 168}},
    {228, 150, 272, 168},
    {0, 218, 170, 234},
    {{174, 215, 220, 238}, {223, 215, 269, 238}, {272, 215, 318, 238}},
};

// Where a summary's pieces go: x offsets from the summary's left, and the
// line of each (0 or 1 within the side's lines).
struct TSummaryColumns {
  // A piece ends where the next one on its line begins, so these offsets set the widths as well;
  // End closes the last piece of a line.
  int Name, Accuracy, Counts[3], Hints, End;
  int CountLine, HintsLine;
};
constexpr TSummaryColumns PortraitColumns = {2, 40, {84, 114, 144}, 178, 240, 0, 0};
constexpr TSummaryColumns LandscapeColumns = {0, 38, {4, 40, 76}, 80, 140, 1, 0};
// In the order of the Counts columns: entry k is drawn at Counts[k].
constexpr TMoveClass CountedClasses[3] = {TMoveClass::Inaccuracy, TMoveClass::Mistake, TMoveClass::Blunder};

TRect Offset(const TRect& r, int dx, int dy) { return {r.Left + dx, r.Top + dy, r.Right + dx, r.Bottom + dy}; }

TFontStyle ReviewFont(int weight = 400) { return TFontStyle{ReviewFace, ReviewFontHeight, weight, 0}; }

// Whole lines that fit; a part of a line at the bottom is not counted. The result may be 0 for a
// very low list, so callers that page or scroll to a ply raise it to 1.
int ListLines(const TReviewLayout& layout) { return (layout.List.Bottom - layout.List.Top) / ReviewLineHeight; }

// The right and bottom edges lie outside, so a point on the border of two touching rectangles
// belongs to one of them: in portrait y = 44 is the graph's, not the note's.
bool Inside(const TRect& r, int x, int y) { return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom; }

// A side without a judged move has no accuracy to show.
std::string AccuracyText(const TSideSummary& side) {
  if (side.Counted == 0) return "-";
  // Rounded to the nearest whole percent, halves away from zero: 87.5 gives "88%".
  return std::to_string(int(std::lround(side.Accuracy))) + "%";
}

// The empty text for no hints makes SummaryPieces leave the piece out.
std::string HintsText(int hints) {
  if (hints == 0) return "";
  return std::to_string(hints) + (hints == 1 ? " hint" : " hints");
}

// 50000 as "50,000".
std::string Grouped(int64_t n) {
  std::string digits = std::to_string(n);
  // Works from the right, so an inserted comma does not shift the places still to come: 1234567
  // becomes "1234,567" at 4, then "1,234,567" at 1. It expects n not to be negative, as a minus
  // sign would count as a digit.
  for (int at = int(digits.size()) - 3; at > 0; at -= 3) digits.insert(size_t(at), ",");
  return digits;
}

// The move number of the game's last move.
int LastMoveNumber(const TReviewGame& game) {
  // A game that Black starts counts as if a White move came before it. From move 10 with Black to
  // start, two moves give 3 plies and (3 - 1) / 2 = 1, so the last is move 11. A game without
  // moves gives its first number.
  const int plies = int(game.Moves.size()) + (game.BlackStarts ? 1 : 0);
  return game.FirstMoveNumber + std::max(0, plies - 1) / 2;
}

// White's move reads "12 Nf3", Black's "12.. Nf6".
std::string NumberedMove(int number, bool blackMoved, const std::string& san) {
  return std::to_string(number) + (blackMoved ? ".. " : " ") + san;
}

TRect BoardSquareRect(const TRect& board, int square, bool flipped) {
  // Squares are 0x88 indices: the file in the low three bits, the rank in the high four. Seen from
  // Black's side both are mirrored, so 0x00 goes where 0x77 was.
  const int f = square & 7, r = square >> 4;
  return flipped ? ScreenSquareRect(board, 7 - f, 7 - r) : ScreenSquareRect(board, f, r);
}

void DrawButton(DeviceHandle device, const TRect& b, const char* text) {
  // The whole rectangle is filled in the frame's colour, then all but one pixel at each edge in
  // the ground's; what is left is the frame.
  Ws().FillRect(device, b, ButtonFrame);
  const TRect inner{b.Left + 1, b.Top + 1, b.Right - 1, b.Bottom - 1};
  Ws().FillRect(device, inner, ScreenGround);
  const int top = inner.Top + (inner.Bottom - inner.Top - ReviewLineHeight) / 2;
  Ws().DrawText(device, text, {inner.Left, top, inner.Right, top + ReviewLineHeight}, TextCentre, ReviewFont());
}

// While the review is shown these act on the board as on the game's.
bool ViewCommand(int id) {
  // Command closes the review for an id that is neither in this list nor one of its own two, so a
  // command meant to work with the review open belongs here.
  constexpr int ViewCommands[] = {CmdFlip, CmdRed, CmdBlue, CmdGreen, CmdGray, CmdBoardMarks, CmdAbout, CmdHelp};
  return std::find(std::begin(ViewCommands), std::end(ViewCommands), id) != std::end(ViewCommands);
}

// The man on square is the side to move's.
bool OwnMan(const TChessBoard& position, int square, bool blackToMove) {
  const uint8_t man = position.At(square);
  // The test for an empty square is needed: 0 lacks the BlackMan bit and would pass as a White
  // man.
  return man != 0 && ((man & BlackMan) != 0) == blackToMove;
}

// The legal move between the squares; a promotion is to a queen.
TMove LegalMoveBetween(const TChessBoard& position, bool blackToMove, int from, int to) {
  TMove moves[MaxMoves];
  const int count = GenerateLegalMoves(position, SideOf(blackToMove), moves);
  TMove found = NoMove;
  // A pawn reaching the last rank has several legal moves between the same two squares. The
  // queen's is returned as soon as it is met; another promotion is remembered and returned if no
  // queen's turns up. NoMove means that no legal move joins the squares.
  for (int i = 0; i < count; ++i) {
    if (MoveOrigin(moves[i]) != from || MoveTarget(moves[i]) != to) continue;
    if ((moves[i] & MovePromotion) == 0 || PromotionType(moves[i]) == Queen) return moves[i];
    found = moves[i];
  }
  return found;
}

}  // namespace

// The move being judged, held by the screen alone: the screen drops it when
// the player leaves the retry or the screen goes, and the worker's result
// for a dropped one is not taken.
struct TReviewScreen::TAttempt {};

// Sets which sides' mistakes KeyMoment counts. If one name is the person's, that side alone is
// human; if both or neither are, both are. At least one side is thus human, and a game between two
// other names still has its key moments.
void SetPlayers(TReviewSheet& sheet, const std::string& white, const std::string& black) {
  const bool whitePerson = white == PersonName, blackPerson = black == PersonName;
  sheet.Human[0] = whitePerson || !blackPerson;
  sheet.Human[1] = blackPerson || !whitePerson;
}

TReviewLayout ComputeReviewLayout(int screenWidth, int screenHeight) {
  const bool landscape = screenWidth > screenHeight;
  TReviewLayout layout = landscape ? LandscapeLayout : PortraitLayout;
  // Half of the spare room goes before the layout: on a 480 by 640 screen portrait moves by 120
  // and 160. On a screen smaller than the form the shift stays 0, which keeps the top left corner
  // in view. A square screen takes the portrait form.
  const int dx = std::max(0, (screenWidth - (landscape ? LandscapeWidth : PortraitWidth)) / 2);
  const int dy = std::max(0, (screenHeight - (landscape ? LandscapeHeight : PortraitHeight)) / 2);
  // Each rectangle of the layout has to be listed here; one left out would stay at its unshifted
  // place on a larger screen.
  for (TRect* r :
       {&layout.Summary, &layout.Note, &layout.Graph, &layout.Board, &layout.List, &layout.Moments[0],
        &layout.Moments[1], &layout.Retry, &layout.Status, &layout.Buttons[0], &layout.Buttons[1], &layout.Buttons[2]})
    *r = Offset(*r, dx, dy);
  return layout;
}

std::vector<TSummaryPiece> SummaryPieces(const TReviewSheet& sheet, const TReviewLayout& layout) {
  // The line count tells the two forms apart: 2 is portrait, one line a side.
  const TSummaryColumns& c = layout.SummaryLines == 2 ? PortraitColumns : LandscapeColumns;
  const int sideLines = layout.SummaryLines / 2;
  std::vector<TSummaryPiece> pieces;
  for (int side = 0; side < 2; ++side) {
    const TSideSummary& summary = side == 0 ? sheet.Review.White : sheet.Review.Black;
    const auto at = [&](int from, int to, int line) {
      // In landscape sideLines is 2, so Black's second line is 1 * 2 + 1 = 3, the fourth from the
      // top.
      const int top = layout.Summary.Top + 1 + (side * sideLines + line) * ReviewLineHeight;
      return TRect{layout.Summary.Left + from, top, layout.Summary.Left + to, top + ReviewLineHeight};
    };
    pieces.push_back({side == 0 ? "White" : "Black", at(c.Name, c.Accuracy, 0), TextColour});
    pieces.push_back({AccuracyText(summary), at(c.Accuracy, c.CountLine == 0 ? c.Counts[0] : c.Hints, 0), TextColour});
    for (int k = 0; k < 3; ++k) {
      // The last count has no count after it to end at: it ends at the hints when they share its
      // line, else at the summary's right edge.
      const int end = k < 2 ? c.Counts[k + 1] : (c.CountLine == 0 ? c.Hints : c.End);
      pieces.push_back({std::to_string(summary.Count(CountedClasses[k])) + ClassMark(CountedClasses[k]),
                        at(c.Counts[k], end, c.CountLine), ClassColour(CountedClasses[k])});
    }
    const std::string hints = HintsText(sheet.Hints[side]);
    if (!hints.empty()) pieces.push_back({hints, at(c.Hints, c.End, c.HintsLine), HintsColour});
  }
  return pieces;
}

// Both cases make exactly two pieces, which a one-line note joins with a space; a third piece
// would be lost there. A finished review names the judge and the nodes, a stopped one says first
// how far it came.
std::vector<std::string> NoteLines(const TReviewSheet& sheet, int lines) {
  const std::string judge = "judged by " + (sheet.Analyser.empty() ? std::string(UnnamedAnalyser) : sheet.Analyser);
  std::vector<std::string> note;
  if (sheet.Review.Complete) note = {judge + ",", Grouped(sheet.Nodes) + " nodes a position"};
  else {
    const std::vector<TPlyReview>& plies = sheet.Review.Plies;
    const int last = plies.empty() ? sheet.Game.FirstMoveNumber : plies.back().MoveNumber;
    note = {"stopped after move " + std::to_string(last) + " of " + std::to_string(LastMoveNumber(sheet.Game)) + ",",
            judge};
  }
  if (lines == 1) return {note[0] + " " + note[1]};
  return note;
}

std::string PlyListText(const TPlyReview& ply) { return NumberedMove(ply.MoveNumber, ply.BlackMoved, ply.San); }

std::string ScoreText(const TReviewScore& score) {
  // A mate in 0 is a mate already on the board, so it has no number of moves to show.
  if (score.IsMate && score.MateMoves == 0) return "mate";
  return EvalText(score);
}

// The played move comes with the score after it; the better move in brackets comes with the score
// before, which is what the position was worth with best play. Book moves end earlier, and good or
// unjudged ones get no brackets.
std::string ReviewStatusText(const TPlyReview& ply) {
  std::string text = PlyListText(ply) + ClassMark(ply.Class) + " " + ScoreText(ply.After);
  if (ply.Class == TMoveClass::Book) return text + " book";
  if (ply.Judged() && ply.Class != TMoveClass::Good && !ply.BestSan.empty())
    text += " (" + ply.BestSan + " " + ScoreText(ply.Before) + ")";
  return text;
}

// The sheet must not be null, as it is read at once. The runner may be empty: the review can then
// be browsed but no mistake retried.
TReviewScreen::TReviewScreen(std::unique_ptr<TReviewSheet> sheet, TWorkerRunner runner)
    : Review(std::move(sheet)), Runner(std::move(runner)) {
  const std::vector<TPlyReview>& plies = Review->Review.Plies;
  // One board for each reviewed ply, not for each move of the game, so a review that stopped early
  // has as many boards as plies. Board i is the position before ply i is played.
  for (size_t i = 0; i < plies.size(); ++i) {
    bool blackToMove = false;
    Positions.push_back(PositionAfter(Review->Game, int(i), blackToMove));
  }
  // The first marked move is where the review has most to say.
  for (size_t i = 0; i < plies.size(); ++i) {
    if (ClassMark(plies[i].Class).empty()) continue;
    SelectedPly = int(i);
    break;
  }
  // The layout needs App's screen size, so without an App the list keeps its first scroll place.
  if (App != nullptr) {
    const int lines = std::max(1, ListLines(Layout()));
    // Scrolls just far enough to make the selected ply the last visible line: ply 30 in a list of
    // 10 lines puts 21 at the top.
    if (SelectedPly >= lines) TopLine = SelectedPly - lines + 1;
  }
}

TReviewScreen::~TReviewScreen() = default;

// Worked out afresh at each call, so a changed screen size is taken up by the next paint or tap
// without any state to renew.
TReviewLayout TReviewScreen::Layout() const { return ComputeReviewLayout(App->ScreenWidth, App->ScreenHeight); }

// The plies that the moment buttons stop at and a retry may start from: mistakes and blunders of a
// human side. Inaccuracies do not count, and a ply out of range is simply no key moment.
bool TReviewScreen::KeyMoment(int ply) const {
  const std::vector<TPlyReview>& plies = Review->Review.Plies;
  if (ply < 0 || ply >= int(plies.size())) return false;
  const TPlyReview& p = plies[size_t(ply)];
  return (p.Class == TMoveClass::Mistake || p.Class == TMoveClass::Blunder) && Review->Human[p.BlackMoved ? 1 : 0];
}

bool TReviewScreen::CanRetry(int ply) const { return Runner != nullptr && KeyMoment(ply); }

// Needs at least one reviewed ply, and steps when a line is shown; callers check for plies first.
// After a refused try the board goes back to the position before the move, ready for another.
const TChessBoard& TReviewScreen::ShownPosition() const {
  if (Now == TMode::Line) return Steps[size_t(Step)].Position;
  if (Now == TMode::Retry && (Judgement == TVerdict::Judging || Judgement == TVerdict::Accepted)) return Tried;
  return Positions[size_t(SelectedPly)];
}

// The better move shows in browsing and after Show, never while retrying
// before it.
TMove TReviewScreen::ShownArrow() const {
  if (Review->Review.Plies.empty() || Now == TMode::Line) return NoMove;
  if (Now == TMode::Retry && Judgement != TVerdict::Shown) return NoMove;
  const TPlyReview& ply = Ply();
  // When the best line begins with the move played there is nothing better to point at, and no
  // arrow is drawn.
  return !ply.BestLine.empty() && ply.BestLine.front() != ply.Move ? ply.BestLine.front() : NoMove;
}

std::string TReviewScreen::StatusText() const {
  if (Review->Review.Plies.empty()) return "";
  const TPlyReview& ply = Ply();
  if (Now == TMode::Line) {
    const TLineStep& step = Steps[size_t(Step)];
    // The better line carries the score from before the mistake on each of its steps, as that is
    // what playing it keeps.
    if (step.Better) return "Better: " + step.Text + " " + ScoreText(ply.Before);
    if (Step == 0) return step.Text + " " + (ply.Reason.empty() ? ScoreText(ply.After) : ply.Reason);
    // The reason and the score are the played move's (the first step): a
    // reply names it, or "4 Qxf7# allows mate" would read as the reply's.
    return ply.Reason.empty() ? step.Text : step.Text + ": " + Steps.front().Text + " " + ply.Reason;
  }
  if (Now == TMode::Retry) {
    switch (Judgement) {
      case TVerdict::Waiting: return RetryPrompt;
      case TVerdict::Judging:
        // The move's text is made from the position before the try; Tried already has the move on
        // it.
        return JudgingText + SanOfMove(Positions[size_t(SelectedPly)], TriedMove, Ply().BlackMoved);
      case TVerdict::Refused: return RefusedText;
      case TVerdict::Accepted:
        return SanOfMove(Positions[size_t(SelectedPly)], TriedMove, Ply().BlackMoved) + AcceptedText;
      case TVerdict::Shown: return ply.BestSan + ShownText;
    }
  }
  return ReviewStatusText(ply);
}

void TReviewScreen::DrawList(DeviceHandle device, const TReviewLayout& layout) const {
  Ws().FillRect(device, layout.List, ScreenGround);
  const std::vector<TPlyReview>& plies = Review->Review.Plies;
  const int lines = ListLines(layout);
  for (int line = 0; line < lines; ++line) {
    const int i = TopLine + line;
    // The list was cleared first, so the lines below the last ply stay blank.
    if (i >= int(plies.size())) break;
    const int top = layout.List.Top + line * ReviewLineHeight;
    const TRect whole{layout.List.Left, top, layout.List.Right, top + ReviewLineHeight};
    if (i == SelectedPly) Ws().FillRect(device, whole, SelectedLine);
    const TRect text{whole.Left + LabelInset, top + 1, whole.Right - LabelInset, whole.Bottom};
    const TPlyReview& ply = plies[size_t(i)];
    Ws().DrawLabel(device, PlyListText(ply), text, TextColour, TextLeft, ReviewFont());
    const std::string mark = ClassMark(ply.Class);
    // Drawn in the same rectangle as the move's text but against its right edge, so the marks
    // stand in a column.
    if (!mark.empty()) Ws().DrawLabel(device, mark, text, ClassColour(ply.Class), TextRight, ReviewFont(BoldWeight));
  }
}

// The shown position: the move that led to it (the move played, a line's
// move, the tried move) tinted as a last move is, the better move as a hint
// is; the chosen man of a retry selected, the keys' square outlined.
void TReviewScreen::DrawBoard(DeviceHandle device, const TReviewLayout& layout) const {
  if (Review->Review.Plies.empty()) return;
  // Must stay a reference: below, its address is compared with Tried to see whether the tried move
  // is on the board. A copy would not match, and the tried move would lose its tint.
  const TChessBoard& position = ShownPosition();
  TMove last = Ply().Move;
  if (Now == TMode::Line) last = Steps[size_t(Step)].Move;
  else if (Now == TMode::Retry) last = &position == &Tried ? TriedMove : NoMove;
  const TMove better = ShownArrow();
  const int theme = App->Theme;
  const TBoardMarks marks{last != NoMove ? MoveOrigin(last) : -1, last != NoMove ? MoveTarget(last) : -1, -1};
  for (int rank = 0; rank < 8; ++rank) {
    for (int file = 0; file < 8; ++file) {
      const int square = rank * 16 + file;
      TSquareLook look;
      // The man being dragged is drawn last, under the pointer, so its own square is shown empty.
      look.Piece = Dragging && square == From ? uint8_t(Empty) : position.At(square);
      look.Ground = ((file ^ rank) & 1) == 0 ? DarkSquareColour : LightSquareColour;
      // The last move's tint is worked out first and handed to the hint's, which so has the final
      // word on a square that both moves touch.
      look.Ground = HintGround(better, square, theme, MarkedGround(marks, square, theme, look.Ground));
      look.Selected = Now == TMode::Retry && (square == From || (CursorShown && square == Cursor));
      look.Theme = theme;
      Ws().DrawSquare(device, BoardSquareRect(layout.Board, square, App->Flipped), look);
    }
  }
  // The arrow crosses several squares, so it is drawn once all of them are; a square painted later
  // would cut it.
  if (better != NoMove && ArrowFits(better))
    DrawMoveArrow(device, BoardSquareRect(layout.Board, MoveOrigin(better), App->Flipped),
                  BoardSquareRect(layout.Board, MoveTarget(better), App->Flipped), HintArrow[unsigned(theme) % 4]);
  if (Dragging) {
    const TRect& board = layout.Board;
    const int sw = (board.Right - board.Left) / 8, sh = (board.Bottom - board.Top) / 8;
    // The man is centred on the pointer but held inside the board. PointerMove repaints the board
    // alone, so a man drawn past its edge would leave traces there.
    const int left = std::clamp(DragX - sw / 2, board.Left, board.Right - sw);
    const int top = std::clamp(DragY - sh / 2, board.Top, board.Bottom - sh);
    Ws().DrawMan(device, {left, top, left + sw, top + sh}, position.At(From), theme);
  }
}

void TReviewScreen::DrawButtons(DeviceHandle device, const TReviewLayout& layout) const {
  for (int i = 0; i < 3; ++i) DrawButton(device, layout.Buttons[i], ReviewButtonTexts[i]);
  for (int i = 0; i < 2; ++i) DrawButton(device, layout.Moments[i], MomentButtonTexts[i]);
  // The place is cleared first because it may stay empty: it holds Show after a refused try, Retry
  // on a key moment outside a retry, and otherwise nothing.
  Ws().FillRect(device, layout.Retry, ScreenGround);
  if (Now == TMode::Retry && Judgement == TVerdict::Refused) DrawButton(device, layout.Retry, ShowButtonText);
  else if (Now != TMode::Retry && CanRetry(SelectedPly)) DrawButton(device, layout.Retry, RetryButtonText);
}

void TReviewScreen::Paint(DeviceHandle device) {
  const TReviewLayout layout = Layout();
  Ws().FillRect(device, {0, 0, App->ScreenWidth, App->ScreenHeight}, ScreenGround);
  for (const TSummaryPiece& piece : SummaryPieces(*Review, layout))
    Ws().DrawLabel(device, piece.Text, piece.Rect, piece.Colour, TextLeft, ReviewFont());
  const std::vector<std::string> note = NoteLines(*Review, layout.NoteLines);
  for (size_t i = 0; i < note.size(); ++i) {
    const int top = layout.Note.Top + int(i) * ReviewLineHeight;
    Ws().DrawText(device, note[i], {layout.Note.Left + LabelInset, top, layout.Note.Right, top + ReviewLineHeight},
                  TextLeft | TextFit, ReviewFont());
  }
  DrawEvalGraph(device, layout.Graph, Review->Review, SelectedPly);
  DrawBoard(device, layout);
  DrawList(device, layout);
  Ws().FillRect(device, layout.Status, ScreenGround);
  Ws().DrawText(device, StatusText(), layout.Status, TextLeft | TextFit, ReviewFont());
  DrawButtons(device, layout);
}

// Paints at once rather than waiting for a paint message; each device taken has to be released
// again.
void TReviewScreen::Redraw(WindowHandle window) {
  const DeviceHandle device = Ws().GetDC(window);
  Paint(device);
  Ws().ReleaseDC(window, device);
}

// Leaves the line or the retry; a judgement still running is dropped.
void TReviewScreen::Leave() {
  Now = TMode::Browse;
  Steps.clear();
  Step = 0;
  // The screen holds the attempt's one owning pointer, so dropping it here makes the runner's
  // callback find its weak pointer expired and do nothing.
  Attempt.reset();
  Judgement = TVerdict::Waiting;
  TriedMove = NoMove;
  From = -1;
  Pressed = false;
  CursorShown = false;
  Dragging = false;
}

// The ply is clamped to the reviewed ones, so the keys can ask for one before the first or a page
// past the last.
void TReviewScreen::Select(WindowHandle window, int ply) {
  if (Review->Review.Plies.empty()) return;
  Leave();
  SelectedPly = std::clamp(ply, 0, int(Review->Review.Plies.size()) - 1);
  const int lines = std::max(1, ListLines(Layout()));
  // Scrolls no more than needed: with 10 lines and 5 at the top, choosing ply 15 puts 6 at the
  // top, while plies 5 to 14 move nothing.
  if (SelectedPly < TopLine) TopLine = SelectedPly;
  if (SelectedPly >= TopLine + lines) TopLine = SelectedPly - lines + 1;
  Redraw(window);
}

// The played move and the analyser's line after it, then the better move's
// line, each move replayed on the board as long as it is legal there.
void TReviewScreen::EnterLine(WindowHandle window) {
  const TPlyReview& ply = Ply();
  if (!ply.Judged()) return;
  Leave();
  // Adds one step and advances the caller's board, side and number, which are passed by reference.
  // False for an illegal move ends that line, since the moves after it would not fit the board;
  // the steps already added stay.
  const auto add = [this](TChessBoard& board, bool& blackToMove, int& number, TMove move, bool better) {
    if (!IsLegalMove(board, move, blackToMove)) return false;
    // The text has to be made before the move is: it describes the move from the position it is
    // played in.
    const std::string san = SanOfMove(board, move, blackToMove);
    MakeMove(board, move);
    Steps.push_back({board, move, NumberedMove(number, blackToMove, san), better});
    // The number rises after Black's move: 14 Qe7 is answered by 14.., then comes 15.
    if (blackToMove) ++number;
    blackToMove = !blackToMove;
    return true;
  };
  TChessBoard board = Positions[size_t(SelectedPly)];
  bool black = ply.BlackMoved;
  int number = ply.MoveNumber;
  add(board, black, number, ply.Move, false);
  for (const TMove move : ply.ReplyLine)
    if (!add(board, black, number, move, false)) break;
  if (!ply.BestLine.empty() && ply.BestLine.front() != ply.Move) {
    // The better line starts again from the position before the played move, with its side and
    // number.
    board = Positions[size_t(SelectedPly)];
    black = ply.BlackMoved;
    number = ply.MoveNumber;
    for (const TMove move : ply.BestLine)
      if (!add(board, black, number, move, true)) break;
  }
  // The line mode is not entered without steps, because ShownPosition and StatusText index them
  // unchecked.
  if (Steps.empty()) return;
  Now = TMode::Line;
  Redraw(window);
}

void TReviewScreen::StartRetry(WindowHandle window) {
  if (!CanRetry(SelectedPly)) return;
  Leave();
  Now = TMode::Retry;
  const TPlyReview& ply = Ply();
  // The keys' square starts at the man that made the mistake. Leave has just hidden the cursor, so
  // it is not outlined until a key is used.
  Cursor = MoveOrigin(ply.Move);
  Redraw(window);
}

// Works after a refused try alone; a tap on the empty place of the button in any other state of
// the retry does nothing.
void TReviewScreen::ShowBest(WindowHandle window) {
  if (Now != TMode::Retry || Judgement != TVerdict::Refused) return;
  Judgement = TVerdict::Shown;
  Redraw(window);
}

// Expects a move that is legal in the selected position, as RetryTap gets from LegalMoveBetween;
// MakeMove is called on it without another check.
void TReviewScreen::TryMove(WindowHandle window, TMove move) {
  const int ply = SelectedPly;
  Tried = Positions[size_t(ply)];
  MakeMove(Tried, move);
  TriedMove = move;
  From = -1;
  Pressed = false;
  Judgement = TVerdict::Judging;
  // A new attempt for each try; assigning it also drops an earlier one, whose late result can then
  // not be taken for this move's.
  Attempt = std::make_shared<TAttempt>();
  // The work writes the result and the callback reads it. Both share ownership, so it outlives the
  // screen if that closes meanwhile.
  auto check = std::make_shared<TMoveCheck>();
  TReviewGame before = Review->Game;
  // Cuts the game down to the moves before the mistake: for ply 20 the first 20 moves stay, and
  // the tried move is judged as the next.
  before.Moves.resize(size_t(ply));
  const int64_t nodes = Review->Nodes;
  // Repainted before the runner is called, so the tried move and the judging text are up while the
  // work goes on.
  Redraw(window);
  Runner(
      window,
      [check, before = std::move(before), move, nodes](TPositionAnalyser& analyser) {
        *check = CheckMove(analyser, before, move, nodes);
      },
      [this, check, attempt = std::weak_ptr<TAttempt>(Attempt)](WindowHandle w) {
        // A dropped attempt's screen may be gone: nothing of it is touched.
        if (attempt.expired()) return;
        Attempt.reset();
        // Lichess's rule in its "learn from your mistakes": a move that
        // loses less than an inaccuracy against the best one will do.
        Judgement = check->Class < TMoveClass::Inaccuracy ? TVerdict::Accepted : TVerdict::Refused;
        Redraw(w);
      });
}

// A tap on the board while retrying: the first chooses a man of the side to
// move, the second its target.
void TReviewScreen::RetryTap(WindowHandle window, int square) {
  // While a try is judged, and once one is accepted or the best move shown, the board takes no
  // taps.
  if (Judgement != TVerdict::Waiting && Judgement != TVerdict::Refused) return;
  const TChessBoard& position = Positions[size_t(SelectedPly)];
  const bool black = Ply().BlackMoved;
  Cursor = square;
  if (From >= 0 && square != From) {
    const TMove move = LegalMoveBetween(position, black, From, square);
    // If the squares make no legal move the tap is not lost: below, it may pick up another man
    // instead.
    if (move != NoMove) return TryMove(window, move);
  }
  // Another own man becomes the chosen one; an empty square, an enemy man or the chosen man itself
  // clears the choice.
  From = OwnMan(position, square, black) && square != From ? square : -1;
  Pressed = From >= 0;
  // Choosing a man after a refusal begins a new try, which takes the refusal's text and the Show
  // button off the screen.
  if (Judgement == TVerdict::Refused && From >= 0) Judgement = TVerdict::Waiting;
  Redraw(window);
}

int TReviewScreen::SquareAt(int x, int y) const {
  const TRect board = Layout().Board;
  // A 0x88 board has gaps: 0x08 to 0x0F and the like are no squares and have bit 3 set, so the
  // mask skips them. The last real square is 0x77.
  for (int square = 0; square < 0x78; ++square) {
    if ((square & 0x88) != 0) continue;
    if (Inside(BoardSquareRect(board, square, App->Flipped), x, y)) return square;
  }
  return -1;
}

void TReviewScreen::JumpToMoment(WindowHandle window, int direction) {
  const int plies = int(Review->Review.Plies.size());
  // Starts one ply beyond the selected one, so repeated presses move on. With no key moment left
  // that way the selection stays and a beep says so.
  for (int i = SelectedPly + direction; i >= 0 && i < plies; i += direction)
    if (KeyMoment(i)) return Select(window, i);
  Ws().MessageBeep(0);
}

void TReviewScreen::Tap(WindowHandle window, int x, int y) {
  const TReviewLayout layout = Layout();
  if (Inside(layout.Buttons[0], x, y)) return PopScreen(window);
  if (Inside(layout.Buttons[1], x, y)) return void(Command(window, CmdCopyGame));
  if (Inside(layout.Buttons[2], x, y)) return void(Command(window, CmdSavePgn));
  const int plies = int(Review->Review.Plies.size());
  // The three buttons above work on an empty review too; everything below needs a selected ply.
  if (plies == 0) return;
  if (Inside(layout.Moments[0], x, y)) return JumpToMoment(window, -1);
  if (Inside(layout.Moments[1], x, y)) return JumpToMoment(window, 1);
  // Two buttons share this place, and the mode decides which is meant. StartRetry and ShowBest
  // check for themselves whether they apply, so a tap while the place is blank has no effect.
  if (Inside(layout.Retry, x, y)) {
    if (Now == TMode::Retry) return ShowBest(window);
    return StartRetry(window);
  }
  if (Inside(layout.Board, x, y) && Now == TMode::Retry) {
    const int square = SquareAt(x, y);
    if (square >= 0) RetryTap(window, square);
    return;
  }
  // The better move's text (the status line) steps through the lines.
  if (Inside(layout.Status, x, y) && Now != TMode::Retry) return Key(window, KeyEnter);
  const TRect plot = GraphPlot(layout.Graph);
  // The graph's rectangle may be wider than its plot; a tap beside the plot counts as one on its
  // nearest edge, the first or last ply.
  if (Inside(layout.Graph, x, y)) return Select(window, GraphPlyAt(plot, plies, std::clamp(x, plot.Left, plot.Right)));
  if (Inside(layout.List, x, y)) {
    const int ply = TopLine + (y - layout.List.Top) / ReviewLineHeight;
    if (ply < plies) Select(window, ply);
  }
}

// A man pressed while retrying follows the pointer, its square left empty;
// released on another square it is played there.
void TReviewScreen::PointerMove(WindowHandle window, int x, int y) {
  // Pressed is set when RetryTap chooses a man and cleared on release, so mere movement of the
  // pointer over the board drags nothing.
  if (Now != TMode::Retry || !Pressed || From < 0) return;
  Dragging = true;
  DragX = x;
  DragY = y;
  const DeviceHandle device = Ws().GetDC(window);
  DrawBoard(device, Layout());
  Ws().ReleaseDC(window, device);
}

void TReviewScreen::Release(WindowHandle window, int x, int y) {
  if (Now != TMode::Retry || !Pressed || From < 0) return;
  Pressed = false;
  // Remembered before it is cleared: a man dropped on its own square or off the board has to be
  // painted back in place.
  const bool dragged = Dragging;
  Dragging = false;
  const int square = SquareAt(x, y);
  // A drag ends as a second tap on the target would, through the same checks. Released on its own
  // square the man stays chosen, so tapping two squares works as well as dragging.
  if (square >= 0 && square != From) return RetryTap(window, square);
  if (dragged) Redraw(window);
}

void TReviewScreen::Wheel(WindowHandle window, int steps) {
  const TReviewLayout layout = Layout();
  // The last top line that still fills the list: 40 plies in 10 lines give 30. A positive step
  // scrolls towards the start, so one step from 20 leads to 17. The selection does not move and
  // may go out of view.
  const int last = std::max(0, int(Review->Review.Plies.size()) - ListLines(layout));
  TopLine = std::clamp(TopLine - steps * WheelLines, 0, last);
  const DeviceHandle device = Ws().GetDC(window);
  DrawList(device, layout);
  Ws().ReleaseDC(window, device);
}

void TReviewScreen::Key(WindowHandle window, uint32_t key) {
  if (Review->Review.Plies.empty()) {
    if (key == KeyEscape) PopScreen(window);
    return;
  }
  if (Now == TMode::Retry) {
    // The keys move over the board and Enter takes the square, as on the
    // game's board.
    int file = Cursor & 7, rank = Cursor >> 4;
    // The arrows follow the screen, not the files: on a flipped board Left raises the file, from 4
    // to 5, and Up lowers the rank.
    const int toward = App->Flipped ? -1 : 1;
    switch (key) {
      case KeyLeft: file = std::clamp(file - toward, 0, 7); break;
      case KeyRight: file = std::clamp(file + toward, 0, 7); break;
      case KeyUp: rank = std::clamp(rank + toward, 0, 7); break;
      case KeyDown: rank = std::clamp(rank - toward, 0, 7); break;
      case KeyEnter: CursorShown = true; return RetryTap(window, Cursor);
      case KeyEscape: Leave(); return Redraw(window);
      // Any other key ends the retry and goes on to the switch below, so N, for one, leaves it and
      // jumps to the next key moment.
      default: Leave(); break;
    }
    // Still in the retry means that an arrow was pressed; after the default case above the mode is
    // Browse.
    if (Now == TMode::Retry) {
      Cursor = rank * 16 + file;
      CursorShown = true;
      return Redraw(window);
    }
  }
  const int plies = int(Review->Review.Plies.size());
  const int page = std::max(1, ListLines(Layout()));
  switch (key) {
    case KeyEscape:
      // Escape goes back one level at a time: from a line to browsing, from browsing to the screen
      // below.
      if (Now == TMode::Browse) return PopScreen(window);
      Leave();
      return Redraw(window);
    case KeyEnter:
      if (Now != TMode::Line) return EnterLine(window);
      // Enter past the last step returns to browsing, so pressing it again and again runs through
      // both lines and out.
      if (++Step >= int(Steps.size())) Leave();
      return Redraw(window);
    case KeyLeft:
    case KeyUp: return Select(window, SelectedPly - 1);
    case KeyRight:
    case KeyDown: return Select(window, SelectedPly + 1);
    case KeyHome: return Select(window, 0);
    case KeyEnd: return Select(window, plies - 1);
    case KeyPageUp: return Select(window, SelectedPly - page);
    case KeyPageDown: return Select(window, SelectedPly + page);
    case KeyN: return JumpToMoment(window, 1);
    case KeyP: return JumpToMoment(window, -1);
    default: return;
  }
}

bool TReviewScreen::Command(WindowHandle window, int id) {
  if (id == CmdCopyGame) Ws().SetClipboardText(ReviewRecordText(*Review));
  else if (id == CmdSavePgn) SaveRecord(window, GamesFileRecord(ReviewRecordText(*Review)));
  else {
    // Commands that do not concern the view close the review before false is returned; the view's
    // own leave it open. False says that this screen did not carry out the command.
    if (!ViewCommand(id)) PopScreen(window);
    return false;
  }
  return true;
}

std::unique_ptr<TScreen> MakeReviewScreen(std::unique_ptr<TReviewSheet> sheet, TWorkerRunner runner) {
  return std::make_unique<TReviewScreen>(std::move(sheet), std::move(runner));
}

// Null when the top screen is of another kind, so a review lying under another screen does not
// count as open.
TReviewScreen* ShownReview() { return dynamic_cast<TReviewScreen*>(TopScreen()); }

bool ReviewScreenOpen() { return ShownReview() != nullptr; }

int SelectedReviewPly() {
  const TReviewScreen* screen = ShownReview();
  return screen != nullptr ? screen->Selected() : -1;
}

// Pops nothing unless the review is on top, so another screen is not closed by mistake.
void CloseReviewScreen(WindowHandle window) {
  if (ReviewScreenOpen()) PopScreen(window);
}

std::string ReviewRecordText(const TReviewSheet& sheet) {
  std::string note;
  if (!sheet.Review.Complete)
    note = "The review stopped after " + std::to_string(sheet.Review.Plies.size()) + " of " +
           std::to_string(sheet.Game.Moves.size()) + " moves.";
  // An unnamed analyser leaves the record's judge empty, whereas NoteLines puts a built-in name on
  // the screen.
  const std::string judge = sheet.Analyser.empty() ? "" : JudgeText(sheet.Analyser, sheet.Nodes);
  return AnnotatedPgn(sheet.Game, sheet.Review, sheet.Tags, sheet.Result, note, judge);
}

std::string GamesFileRecord(const std::string& pgn) {
  // The games file's records are CR LF text, each after an empty line, as
  // Save as PGN writes them.
  std::string record = "\r\n";
  // Room for the first line end and one added CR per 16 characters; this is an estimate, and the
  // string grows if there are more lines.
  record.reserve(pgn.size() + pgn.size() / 16 + 2);
  for (const char c : pgn) {
    // Expects line ends of LF alone: a CR is put before each LF without a look at what precedes
    // it, so text already in CR LF would get two.
    if (c == '\n') record += '\r';
    record += c;
  }
  return record;
}
