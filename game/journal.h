// The player's journal: every game the player finished against the engine,
// and every game reviewed, appended to one PGN file that is never rewritten.
#pragma once

#include <string>
#include <vector>

struct TJournalRead {
  std::vector<std::string> Games;  // each game's PGN text, in the file's order
  bool Whole = true;               // false: the file was read only as far as it goes
  std::string Problem;             // what stopped the reading, for a notice
};

// Every game of the journal at path; a missing file is an empty journal.
TJournalRead ReadJournal(const std::string& path);
// Appends one game's PGN text; true once it is kept on the disk. On false
// error says why and the file holds what it held before.
bool AppendToJournal(const std::string& path, const std::string& gameText, std::string& error);
// $XDG_DATA_HOME/zorvi/journal.pgn, by default ~/.local/share/zorvi/journal.pgn;
// empty when there is no home.
std::string DefaultJournalPath();
