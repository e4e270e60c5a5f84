#include "game/journal.h"

#include <cstdlib>
#include <fstream>

#include "game/pgn_games.h"

TJournalRead ReadJournal(const std::string& path) {
  TJournalRead read;
  std::ifstream in(path, std::ios::binary);
  if (!in) return read;
  TPgnGameReader reader(in);
  std::string text;
  while (reader.Next(text)) read.Games.push_back(text);
  return read;
}

bool AppendToJournal(const std::string& path, const std::string& gameText, std::string& error) {
  std::ofstream out(path, std::ios::binary | std::ios::app);
  out << gameText;
  if (!out) error = "The journal " + path + " cannot be written.";
  return bool(out);
}

std::string DefaultJournalPath() {
  const char* data = std::getenv("XDG_DATA_HOME");
  if (data != nullptr && *data == '/') return std::string(data) + "/zorvi/journal.pgn";
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return "";
  return std::string(home) + "/.local/share/zorvi/journal.pgn";
}
