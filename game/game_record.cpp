// The game as PGN text: header lines, numbered SAN moves, the saved record.
#include <algorithm>
#include <cstdio>

#include "core/make_move.h"
#include "core/notation.h"
#include "game/results.h"
#include "game/zorvi.h"

namespace {

constexpr int MovesPerLine = 6;       // full moves on one line of the record
constexpr size_t ResultTokenEnd = 3;  // a first space from here on ends the token
constexpr const char* LineEnd = "\r\n";

// PGN readers take "=" only as the promotion mark, so the stalemate mark
// after a move is left out of the record.
std::string RecordSan(const TChessBoard& board, TMove move, bool blackToMove) {
  std::string san = SanOfMove(board, move, blackToMove);
  if (!san.empty() && san.back() == '=') san.pop_back();
  return san;
}

std::string Digits(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

// The trainer's result, else a loaded game's own while the game stands
// where the loaded one ended.
std::string_view RecordResult(const TZorvi& z, std::string_view result) {
  if (!result.empty() && result != ResultUnfinished) return result;
  const std::vector<TMove>& loaded = z.LoadedMoves;
  const bool atLoadedEnd = !z.LoadedTags.Result.empty() && z.GameMoves[loaded.size()] == NoMove &&
                           std::equal(loaded.begin(), loaded.end(), z.GameMoves);
  return atLoadedEnd ? std::string_view(z.LoadedTags.Result) : std::string_view(ResultUnfinished);
}

// A tag value as PGN writes it, with quotes and backslashes escaped.
std::string TagValue(std::string_view value) {
  std::string text;
  for (const char c : value) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  return text;
}

std::string TagLine(std::string_view name, std::string_view value) {
  std::string line = "[";
  line.append(name).append(" \"").append(TagValue(value)).append("\"]\r\n");
  return line;
}

std::string_view LoadedOr(const std::string& loaded, std::string_view own) {
  return loaded.empty() ? own : std::string_view(loaded);
}

}  // namespace

std::string TZorvi::GameMovesText(bool lineBreaks) const {
  // The record replays the game from its base position.
  TChessBoard board = Boards->At(0);
  std::string text;
  for (int i = 0; i <= GameLimit && GameMoves[i] != NoMove; ++i) {
    const TMove m = GameMoves[i];
    const bool black = BlackPly(i);
    // A game set up with Black to move opens with "N... ".
    if (!black) text += std::to_string(MoveNumberOfPly(i)) + ". ";
    else if (i == 0) text += std::to_string(MoveNumberOfPly(i)) + "... ";
    text += RecordSan(board, m, black) + " ";
    if (black && lineBreaks && (MoveNumberOfPly(i) - FirstMoveNumber) % MovesPerLine == MovesPerLine - 1)
      text += LineEnd;
    MakeMove(board, m);
  }
  return text;
}

TPgnTags TZorvi::HeaderTags(std::string_view white, std::string_view black, std::string_view result) const {
  result = RecordResult(*this, result);
  const size_t space = result.find(' ');
  if (space != std::string_view::npos && space >= ResultTokenEnd) result = result.substr(0, space);
  const TDate d = Today();
  const std::string year = Digits(d.Year, 4);
  const std::string date = year + "." + Digits(d.Month, 2) + "." + Digits(d.Day, 2);
  // A loaded game keeps its own tags; Site and Round only it gives.
  const TGameTags& loaded = LoadedTags;
  TPgnTags tags;
  const auto add = [&tags](std::string_view name, std::string_view value) { tags.emplace_back(name, value); };
  add("Event", LoadedOr(loaded.Event, "Training " + year));
  if (!loaded.Site.empty()) add("Site", loaded.Site);
  add("Date", LoadedOr(loaded.Date, date));
  if (!loaded.Round.empty()) add("Round", loaded.Round);
  add("White", LoadedOr(loaded.White, white));
  add("Black", LoadedOr(loaded.Black, black));
  add("Result", result);
  // Readers set up a game that did not start from the standard position.
  if (!SetUpFen.empty()) {
    add("SetUp", "1");
    add("FEN", SetUpFen);
  }
  return tags;
}

std::string TZorvi::PgnHeader(std::string_view white, std::string_view black, std::string_view result) const {
  std::string text;
  for (const auto& [name, value] : HeaderTags(white, black, result)) text += TagLine(name, value);
  text += "\r\n";
  return text;
}

std::string TZorvi::GameRecordText(std::string_view white, std::string_view black, std::string_view result) const {
  return LineEnd + PgnHeader(white, black, result) + GameMovesText(true) + std::string(RecordResult(*this, result)) +
         LineEnd;
}
