/*
 * Keeps one game in progress and gets replies to it from the opening book or the engine. The board
 * list, GameMoves and BlackToMove describe the same position, so PlayMove and TakeBack change all
 * three together. GameMoves ends at a NoMove mark, and entry n is the move played from board n. A
 * set-up clears the record first, then notes the base position that later numbering and FEN output
 * start from.
 */
#include "game/zorvi.h"

#include <climits>

#include "core/level_bounds.h"
#include "core/movegen.h"
#include "core/notation.h"

namespace {

constexpr int LowestLevelAsked = 800;  // 800..999 play as the weakest level
constexpr int MinResignPawns = 3;      // a margin of 1 or 2 pawns resigns too early
constexpr int CentipawnsPerPawn = 100;
// Caps the margin so that its centipawns fit an int: 21474836 pawns give 2147483600.
constexpr int MaxResignPawns = INT_MAX / CentipawnsPerPawn;

// Characters up to and including the space are trimmed.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && uint8_t(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && uint8_t(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

bool OnLastRank(int square) { return RankOf(square) == 0 || RankOf(square) == 7; }

constexpr int32_t OpponentTableMB = 4;

}  // namespace

std::unique_ptr<TZorvi> TZorvi::Create() {
  std::unique_ptr<TZorvi> z(new TZorvi);
  // Init makes the Book that the next line loads into; the load's outcome is kept in BookLoad and
  // does not stop creation.
  z->Init();
  z->BookLoad = z->Book->LoadBook();
  return z;
}

std::unique_ptr<TZorvi> TZorvi::Create(const std::filesystem::path& bookFile) {
  std::unique_ptr<TZorvi> z(new TZorvi);
  z->Init();
  z->BookLoad = z->Book->LoadBook(bookFile);
  return z;
}

void TZorvi::Init() {
  Boards = TChessBoardList::Create();
  OpponentEngine = TEngine::Create(OpponentTableMB);
  Book = std::make_unique<TChessBook>();
}

bool TZorvi::NewGame() {
  GameMoves[0] = NoMove;
  return SetUpGame({}, {});
}

bool TZorvi::SetUpGame(std::string_view position, std::string_view moves) {
  // The record starts afresh with the position, whoever calls.
  GameMoves[0] = NoMove;
  LoadedTags = {};
  LoadedOtherTags.clear();
  LoadedMoves.clear();
  Colour side = White;
  bool result = Boards->SetPosition(position, side);
  BlackToMove = side == Black;
  NoteBasePosition(side == White, 1);
  if (!moves.empty()) result = PlayMoveList(moves);
  return result;
}

void TZorvi::NoteBasePosition(bool whiteToMove, int fullMoveNumber) {
  BlackStarts = !whiteToMove;
  FirstMoveNumber = fullMoveNumber;
  SetUpFen = WriteFen(Boards->At(0), whiteToMove, fullMoveNumber);
  if (SetUpFen == StartFen) SetUpFen.clear();
}

TFenCheck TZorvi::SetUpFromFen(std::string_view fen) {
  // The FEN is tried on a separate board, so a refused one leaves the running game as it was.
  TChessBoard probe;
  const TFenCheck check = SetupFromOutsideFen(probe, fen);
  if (!check.Ok) return check;
  SetUpGame({}, {});
  Boards->At(0) = probe;
  BlackToMove = !check.WhiteToMove;
  // SetUpGame has noted its own base position; this replaces it with the FEN's side and move
  // number.
  NoteBasePosition(check.WhiteToMove, check.FullMoveNumber);
  return check;
}

std::string TZorvi::CurrentFen() const {
  return WriteFen(CurrentBoard(), !BlackToMove, MoveNumberOfPly(Boards->Count()));
}

bool TZorvi::PlayMoveList(std::string_view text) {
  std::string rest(Trim(text));
  // The added space ends the last move, so the search for a space succeeds on each pass.
  rest += ' ';
  bool result = true;
  while (rest.size() > 3) {
    const size_t space = rest.find(' ');
    const std::string_view move = Trim(std::string_view(rest).substr(0, space));
    if (!move.empty()) result = PlayMove(move);
    rest.erase(0, space + 1);
    // The moves before the refused one stay played.
    if (!result) break;
  }
  return result;
}

bool TZorvi::PlayMove(std::string_view text) {
  // The game holds at most GameLimit moves and the end mark.
  if (Boards->Count() >= GameLimit) return false;
  const TMove m = PlayableMove(Boards->Current(), Trim(text), SideToMove());
  if (m == NoMove) return false;
  // Count is still the new move's index here, so the record is written before Push. With GameLimit
  // - 1 moves played, the end mark lands on index GameLimit.
  GameMoves[Boards->Count()] = m;
  GameMoves[Boards->Count() + 1] = NoMove;
  Boards->Push(m);
  BlackToMove = !BlackToMove;
  return true;
}

// Must be asked before the move is played, since the pawn is looked for on its origin square.
bool TZorvi::IsPromotion(TMove move) const {
  return TypeOf(Boards->Current().At(MoveOrigin(move))) == Pawn && OnLastRank(MoveTarget(move));
}

void TZorvi::TakeBack() {
  if (Boards->Count() == 0) return;
  Boards->Pop();
  BlackToMove = !BlackToMove;
  // With three moves played, Count is 2 after the pop, so the end mark overwrites the third move.
  GameMoves[Boards->Count()] = NoMove;
}

int TZorvi::CountLegalMoves() const { return LegalMoveCount(Boards->Current(), BlackToMove); }

std::string TZorvi::NumberedSan(TMove move) const {
  const std::string san = SanOfMove(Boards->Current(), move, BlackToMove);
  if (san.empty()) return {};
  return std::to_string(MoveNumberOfPly(Boards->Count())) + (BlackToMove ? ".. " : "  ") + san;
}

std::string TZorvi::LastNumberedSan() const {
  const int ply = Boards->Count();
  if (ply == 0) return {};
  // SAN needs the board the move was played from, and the side comes from the ply because
  // BlackToMove has already changed.
  const std::string san = SanOfMove(Boards->At(ply - 1), GameMoves[ply - 1], BlackPly(ply - 1));
  return std::to_string(MoveNumberOfPly(ply - 1)) + (BlackPly(ply - 1) ? ".. " : "  ") + san;
}

void TZorvi::SetLevel(int elo) {
  // This test comes first, or 500 would be raised to MinLevel instead of becoming 0, full
  // strength.
  if (elo > MaxLevel || elo < LowestLevelAsked) elo = 0;
  else if (elo < MinLevel) elo = MinLevel;
  EloLevel = elo;
}

void TZorvi::SetResignMargin(int pawns) {
  if (pawns < 0) pawns = 0;
  if (pawns == 1 || pawns == 2) pawns = MinResignPawns;
  if (pawns > MaxResignPawns) pawns = MaxResignPawns;
  ResignThreshold = pawns * CentipawnsPerPawn;
}

// Only this form tries the book and applies EloLevel; the one taking limits goes straight to the
// engine with the level its caller set.
TThinkResult TZorvi::Think(TThinkListener* listener) {
  TThinkResult book = BookMove();
  if (book.Move != NoMove) return book;
  TThinkLimits limits;
  limits.Level = EloLevel;
  return Think(limits, listener);
}

TThinkResult TZorvi::Think(const TThinkLimits& limits, TThinkListener* listener) {
  return OpponentEngine->Think(*Boards, SideToMove(), limits, listener);
}

TThinkResult TZorvi::BookMove() { return BookMove(Ply()); }

TThinkResult TZorvi::BookMove(int plies) {
  TThinkResult r;
  // End says BookMove even when the book has nothing, so callers must test Move against NoMove.
  r.End = TThinkEnd::BookMove;
  r.Move = Book->ProbeBook(Boards->Current(), plies, EloLevel, SideToMove(), OpponentEngine->Random());
  return r;
}
