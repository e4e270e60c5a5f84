// The player's journal: every game the player finished against the engine,
// and every game reviewed, appended to one PGN file that is never rewritten.
//
// A game carries a [ZorviGame "<id>"] tag; the same game appended again (once
// reviewed, with the review's annotations) keeps its id, and a reader takes
// the last record of each id.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

// The tags a journal game carries beside the PGN roster.
constexpr const char* JournalGameTag = "ZorviGame";       // the game's id
constexpr const char* JournalLevelTag = "ZorviLevel";     // "1400", or "full" at full strength
constexpr const char* JournalColourTag = "PlayerColour";  // "White" or "Black": the player's side
constexpr const char* JournalHintsTag = "ZorviHints";     // the hints the player asked for
constexpr const char* JournalEnginePrefix = "Zorvi ";

// The engine's side as the journal names it: "Zorvi 1400", "Zorvi full" at
// full strength (level 0).
std::string JournalEngineName(int32_t level);

struct TJournalRead {
  // Each game's PGN text in the file's order; of records with the same
  // ZorviGame id only the last, in the place of the first.
  std::vector<std::string> Games;
  bool Whole = true;    // false: some of the file could not be read as a game
  std::string Problem;  // what could not be read, for a notice
  size_t Records = 0;   // the records read, the replaced ones included
};

// Every game of the journal at path; a missing file is an empty journal. A
// record that is no whole game (cut in the middle, garbage, too long) is
// passed over and the games after it are read; the file is left as it is.
TJournalRead ReadJournal(const std::string& path);
// Appends one game's PGN text; true once it is kept on the disk. On false
// error says why and the file holds what it held before (one it made stays,
// empty: another trainer may be waiting to append to it). The file is locked
// while it is written, so two trainers appending at once keep both games;
// missing folders are made, readable by the user only.
bool AppendToJournal(const std::string& path, const std::string& gameText, std::string& error);
// $XDG_DATA_HOME/zorvi/journal.pgn, by default ~/.local/share/zorvi/journal.pgn;
// empty when there is no home.
std::string DefaultJournalPath();

// The value of tag name in a game's text; empty when it has none.
std::string TagValue(const std::string& gameText, const std::string& name);
// The game's text with tags, escaped, after its own.
std::string WithTags(const std::string& gameText, const std::vector<std::pair<std::string, std::string>>& tags);
