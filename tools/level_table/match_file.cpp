/*
 * Checks tab-separated text line by line and turns each data row into a TMatch, stopping at the
 * first bad one. ReadMatches filters the lines and matches the header, Split cuts a row into
 * fields, and ReadRow checks them. The Take helpers remove what they recognise from the front of a
 * view, so their chained calls spell out a format in order. An empty reason means success;
 * ReadMatches puts the line number before any other.
 */
#include "tools/level_table/match_file.h"

#include <cctype>
#include <charconv>
#include <string_view>

#include "tools/level_table/levels.h"

namespace {

constexpr size_t ColumnCount = 9;
// Keeps the sum of wins, draws and losses at 3000000 or less, far inside int32_t.
constexpr int32_t MaxCount = 1000000;

// Empty fields are kept, so two tabs in a row still enclose a column, and a line without tabs
// gives one field.
std::vector<std::string> Split(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
    fields.push_back(line.substr(start, tab - start));
  fields.push_back(line.substr(start));
  return fields;
}

bool Count(const std::string& text, int32_t& value) {
  const char* end = text.data() + text.size();
  // Overflow is reported in error, and parsing stops at the first character that is no digit, so
  // 12x fails the stop == end test.
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return !text.empty() && error == std::errc() && stop == end && value >= 0 && value <= MaxCount;
}

// The digits at the start of text, taken off it; false when there are none.
bool TakeDigits(std::string_view& text, size_t exactly = 0) {
  size_t n = 0;
  while (n < text.size() && std::isdigit(static_cast<unsigned char>(text[n]))) ++n;
  // The whole run is measured first: with exactly 4, 20261 fails rather than leaving a 1 behind.
  if (n == 0 || (exactly != 0 && n != exactly)) return false;
  text.remove_prefix(n);
  return true;
}

bool TakeChar(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

// Seconds as 12 or 0.5.
bool TakeSeconds(std::string_view& text) { return TakeDigits(text) && (!TakeChar(text, '.') || TakeDigits(text)); }

// BASE+INCREMENT in seconds: 60+0.6.
bool IsPace(std::string_view text) {
  return TakeSeconds(text) && TakeChar(text, '+') && TakeSeconds(text) && text.empty();
}

// YYYY-MM-DD, by its digits alone.
bool IsDate(std::string_view text) {
  return TakeDigits(text, 4) && TakeChar(text, '-') && TakeDigits(text, 2) && TakeChar(text, '-') &&
         TakeDigits(text, 2) && text.empty();
}

// The reason a row is bad, or empty.
std::string ReadRow(const std::vector<std::string>& f, TMatch& m) {
  // Comes first because the fields are indexed up to f[8] below.
  if (f.size() != ColumnCount)
    return "needs " + std::to_string(ColumnCount) + " tab-separated columns, has " + std::to_string(f.size());
  if (f[0] == FullStrength) {
    m.Level = 0;
  } else if (!Count(f[0], m.Level) || !IsLevel(m.Level)) {
    return "level must be " + std::to_string(LowestLevel) + ".." + std::to_string(HighestLevel) + " in steps of " +
           std::to_string(LevelSpacing) + " or " + FullStrength + ", got '" + f[0] + "'";
  }
  if (!IsPace(f[1])) return "pace must be BASE+INCREMENT in seconds, got '" + f[1] + "'";
  m.Pace = f[1];
  if (!Count(f[2], m.Opponent) || m.Opponent == 0) return "opponent must be a positive Elo, got '" + f[2] + "'";
  const char* names[] = {"games", "wins", "draws", "losses"};
  int32_t* counts[] = {&m.Games, &m.Wins, &m.Draws, &m.Losses};
  for (int i = 0; i < 4; ++i)
    if (!Count(f[3 + i], *counts[i])) return std::string(names[i]) + " must be a count, got '" + f[3 + i] + "'";
  if (m.Wins + m.Draws + m.Losses != m.Games || m.Games == 0)
    return "wins, draws and losses must add up to the games, a positive number";
  if (!IsDate(f[7])) return "date must be YYYY-MM-DD, got '" + f[7] + "'";
  m.Date = f[7];
  m.Source = f[8];
  return {};
}

}  // namespace

TMatchFile ReadMatches(std::istream& in) {
  TMatchFile file;
  std::string line;
  int number = 0;
  bool header = false;
  while (std::getline(in, line)) {
    ++number;
    // Files with CRLF line ends would otherwise fail the header comparison.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Skipped lines are already counted in number, so messages give the line's place in the file.
    if (line.empty() || line[0] == '#') continue;
    if (!header) {
      header = true;
      if (line != MatchHeader) {
        file.Error = "line " + std::to_string(number) + ": the first row must be the header '" + MatchHeader + "'";
        return file;
      }
      continue;
    }
    TMatch m;
    const std::string reason = ReadRow(Split(line), m);
    if (!reason.empty()) {
      file.Error = "line " + std::to_string(number) + ": " + reason;
      file.Matches.clear();
      return file;
    }
    file.Matches.push_back(m);
  }
  // Also reached when the file holds nothing but blank lines and comments.
  if (!header) file.Error = "no header row: the file is empty";
  return file;
}
