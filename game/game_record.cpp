// The game as PGN text: header lines, numbered SAN moves, the saved record,
// all written by the one PGN writer in the games file's layout.
#include <algorithm>
#include <cstdio>

#include "game/pgn_writer.h"
#include "game/results.h"
#include "game/zorvi.h"

namespace {

constexpr const char* LineEnd = "\r\n";
// The moves on one line, as the moves dialog lists them.
constexpr TPgnLayout OneLineLayout{"\r\n", 0, 0};

std::string Digits(int value, int width) {
  char text[16];
  std::snprintf(text, sizeof text, "%0*d", width, value);
  return text;
}

// The trainer's result, else a loaded game's own while the game stands
// where the loaded one ended.
std::string_view RecordResult(const TZorvi& z, std::string_view result) {
  if (!result.empty() && result != ResultUnfinished) return result;
  const std::string_view loaded = z.LoadedResult();
  return loaded.empty() ? std::string_view(ResultUnfinished) : loaded;
}

std::string_view LoadedOr(const std::string& loaded, std::string_view own) {
  return loaded.empty() ? own : std::string_view(loaded);
}

TPgnGameText GameText(const TZorvi& z, std::string_view result) {
  TPgnGameText game;
  game.Start = z.Boards->At(0);
  game.BlackStarts = z.BlackStarts;
  game.FirstMoveNumber = z.FirstMoveNumber;
  for (int i = 0; i <= GameLimit && z.GameMoves[i] != NoMove; ++i) game.Moves.push_back(z.GameMoves[i]);
  game.Result = result;
  return game;
}

}  // namespace

std::string_view TZorvi::LoadedResult() const {
  const bool atLoadedEnd = !LoadedTags.Result.empty() && GameMoves[LoadedMoves.size()] == NoMove &&
                           std::equal(LoadedMoves.begin(), LoadedMoves.end(), GameMoves);
  return atLoadedEnd ? std::string_view(LoadedTags.Result) : std::string_view();
}

std::string TZorvi::GameMovesText(bool lineBreaks) const {
  return PgnMoveText(GameText(*this, {}), lineBreaks ? GamesFileLayout : OneLineLayout);
}

TPgnTags TZorvi::HeaderTags(std::string_view white, std::string_view black, std::string_view result) const {
  const std::string token = WrittenResultToken(RecordResult(*this, result));
  const TDate d = Today();
  const std::string year = Digits(d.Year, 4);
  const std::string date = year + "." + Digits(d.Month, 2) + "." + Digits(d.Day, 2);
  // The five tags of the trainer's record, a loaded game's own values first,
  // with the Site and Round it gives; then the loaded game's other tags in
  // their order.
  const TGameTags& loaded = LoadedTags;
  TPgnTags tags;
  const auto add = [&tags](std::string_view name, std::string_view value) { tags.emplace_back(name, value); };
  add("Event", LoadedOr(loaded.Event, "Training " + year));
  if (!loaded.Site.empty()) add("Site", loaded.Site);
  add("Date", LoadedOr(loaded.Date, date));
  if (!loaded.Round.empty()) add("Round", loaded.Round);
  add("White", LoadedOr(loaded.White, white));
  add("Black", LoadedOr(loaded.Black, black));
  add("Result", token);
  for (const auto& [name, value] : LoadedOtherTags) add(name, value);
  // Readers set up a game that did not start from the standard position.
  if (!SetUpFen.empty()) {
    add("SetUp", "1");
    add("FEN", SetUpFen);
  }
  return tags;
}

std::string TZorvi::PgnHeader(std::string_view white, std::string_view black, std::string_view result) const {
  return PgnTagSection(HeaderTags(white, black, result), WrittenResultToken(RecordResult(*this, result)),
                       GamesFileLayout);
}

std::string TZorvi::GameRecordText(std::string_view white, std::string_view black, std::string_view result) const {
  return LineEnd + PgnHeader(white, black, result) +
         PgnMoveText(GameText(*this, RecordResult(*this, result)), GamesFileLayout);
}
