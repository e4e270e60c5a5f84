/*
 * Runs pgn-extract on a games file and turns what it writes into data the soak run can compare.
 * ReadGamesFile finds the program, runs it once for the moves and once more for each of four
 * selections, and reads the results back from files in the scratch folder. The commands go through
 * the shell, so each path in them passes through Quoted.
 */
#include "tools/soak/pgn_check.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Inside single quotes the shell takes everything literally except the quote itself, which is
// written by closing, escaping and reopening: it's becomes 'it'\''s'.
std::string Quoted(const std::filesystem::path& p) {
  std::string q = "'";
  for (const char c : p.string()) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// std::system gives a wait status, not an exit code, hence the macros; a reader ended by a signal
// counts as failed.
bool Run(const std::string& command) {
  const int status = std::system(command.c_str());
  return status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

int CountGames(const std::string& text) {
  int n = 0;
  for (size_t at = text.find("[Event \""); at != std::string::npos; at = text.find("[Event \"", at + 1)) ++n;
  return n;
}

bool IsResultToken(const std::string& t) { return t == "1-0" || t == "0-1" || t == "1/2-1/2" || t == "*"; }

// The reader's coordinate output: tag lines, then the moves and the result.
std::vector<std::vector<std::string>> MovesOf(const std::string& text) {
  std::vector<std::vector<std::string>> games;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A game without moves still gets its empty list, so later games keep their places.
    if (line.rfind("[Event ", 0) == 0) games.emplace_back();
    if (line.empty() || line[0] == '[' || games.empty()) continue;
    std::istringstream tokens(line);
    std::string t;
    while (tokens >> t) {
      if (IsResultToken(t)) continue;
      // This reader writes the promotion piece in capitals.
      for (char& c : t) c = char(std::tolower(uint8_t(c)));
      games.back().push_back(t);
    }
  }
  return games;
}

// Games of the file that match one of the reader's selections.
int Selected(const std::filesystem::path& reader, const std::filesystem::path& games,
             const std::filesystem::path& scratch, const std::string& option) {
  // The option is part of the name, so the four selections do not overwrite each other's files.
  const auto out = scratch / ("selected" + option + ".pgn");
  const auto log = scratch / ("selected" + option + ".log");
  // Output left by an earlier call must not be counted as this one's.
  std::filesystem::remove(out);
  if (!Run(Quoted(reader) + " -s " + option + " -l " + Quoted(log) + " -o " + Quoted(out) + " " + Quoted(games)))
    return -1;
  return CountGames(Slurp(out));
}

}  // namespace

std::filesystem::path FindPgnExtract() {
  const char* path = std::getenv("PATH");
  // The two fixed folders come last, so a copy found through PATH wins.
  std::stringstream dirs(std::string(path ? path : "") + ":/usr/games:/usr/bin");
  std::string dir;
  while (std::getline(dirs, dir, ':'))
    if (!dir.empty() && std::filesystem::exists(std::filesystem::path(dir) / "pgn-extract"))
      return std::filesystem::path(dir) / "pgn-extract";
  return {};
}

TPgnRead ReadGamesFile(const std::filesystem::path& games, const std::filesystem::path& scratch) {
  TPgnRead read;
  const std::filesystem::path reader = FindPgnExtract();
  if (reader.empty()) {
    read.Diagnostics = "pgn-extract is not installed";
    return read;
  }
  std::filesystem::create_directories(scratch);
  const auto log = scratch / "read.log";
  const auto out = scratch / "read.pgn";
  // -C drops the comments, whose words MovesOf would otherwise take for moves.
  read.Ran = Run(Quoted(reader) + " -s -C -Wuci -l " + Quoted(log) + " -o " + Quoted(out) + " " + Quoted(games));
  read.Diagnostics = Slurp(log);
  // A failed run thus always carries a diagnostic text.
  if (!read.Ran && read.Diagnostics.empty()) read.Diagnostics = "pgn-extract failed to run";
  read.Games = MovesOf(Slurp(out));
  read.Mates = Selected(reader, games, scratch, "--checkmate");
  read.Stalemates = Selected(reader, games, scratch, "--stalemate");
  read.Repetitions = Selected(reader, games, scratch, "--repetition");
  read.FiftyMoves = Selected(reader, games, scratch, "--fifty");
  return read;
}
