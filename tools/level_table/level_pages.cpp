/*
 * Turns the rated levels into three finished texts and returns them as strings, leaving the files
 * to the caller. Both page tables start from the same six cells per level: the Markdown table
 * prints them as they are, the HTML table folds them into four. The engine's header uses the first
 * pace alone, while the page tables go through all paces. The caller compares the result with the
 * stored text, so one differing character counts as a changed table.
 */
#include "tools/level_table/level_pages.h"

#include <algorithm>
#include <cmath>

#include "tools/level_table/levels.h"

namespace {

// UCI_Elo's advertised range is the weakest and strongest rating to this.
constexpr int32_t EloRounding = 10;

constexpr const char* ReconstructedNote = " *";
constexpr const char* ReconstructedLegend =
    "Games marked * come from a reconstruction: rows made to reproduce a published rating and range, "
    "not a record of the games.";

bool AnyReconstructed(const TPaceRatings& p) {
  return std::any_of(p.Levels.begin(), p.Levels.end(), [](const TLevelRating& r) { return r.Reconstructed; });
}

std::string Whole(double x) { return std::to_string(int32_t(std::lround(x))); }

// "60+0.6" as "60 s + 0.6 s"
std::string PaceText(const std::string& pace) {
  // Needs a plus sign, which IsPace demands of each row read. Without one, npos + 1 would wrap to
  // 0 and the whole pace would appear twice.
  const size_t plus = pace.find('+');
  return pace.substr(0, plus) + " s + " + pace.substr(plus + 1) + " s";
}

std::string Heading(const std::string& pace) {
  std::string h = "At " + PaceText(pace) + " a game";
  if (pace == CalibrationPace) h += " (Stockfish's calibration pace, the one UCI_Elo uses)";
  return h + ":";
}

// The cells of one row: level, rating, range, games, opponents, date.
std::vector<std::string> Cells(const TLevelRating& r) {
  // Each branch below adds five cells to this one, so a row has six whatever its state; HtmlCells
  // and the Markdown header count on that.
  std::vector<std::string> c{r.Level ? std::to_string(r.Level) : std::string("full strength")};
  if (r.Measured) {
    std::string opponents;
    for (int32_t o : r.Opponents) opponents += (opponents.empty() ? "" : ", ") + std::to_string(o);
    const std::string date = r.FirstDate == r.LastDate ? r.LastDate : r.FirstDate + " to " + r.LastDate;
    const std::string games = std::to_string(r.Games) + (r.Reconstructed ? ReconstructedNote : "");
    c.insert(c.end(), {Whole(r.Rating), Whole(r.Low) + "-" + Whole(r.High), games, opponents, date});
  } else if (r.Interpolated) {
    c.insert(c.end(),
             {Whole(r.Rating), "interpolated between " + std::to_string(r.Below) + " and " + std::to_string(r.Above),
              "", "", ""});
  } else {
    c.insert(c.end(), {"not measured", "", "", "", ""});
  }
  return c;
}

// Must keep the order and number of the cells that Cells returns, since nothing ties the two
// together.
const std::vector<std::string> Columns{"Level", "Rating", "95% range", "Games", "Stockfish's UCI_Elo", "Measured"};

// Relies on RateLevels putting the calibration pace first, and on there being at least one pace,
// as front() on an empty vector is undefined.
const TPaceRatings& Calibration(const TRatings& ratings) { return ratings.Paces.front(); }

}  // namespace

std::string MarkdownTables(const TRatings& ratings) {
  std::string text;
  for (const TPaceRatings& p : ratings.Paces) {
    text += "\n" + Heading(p.Pace) + "\n\n|";
    for (const std::string& c : Columns) text += " " + c + " |";
    text += "\n|";
    for (size_t i = 0; i < Columns.size(); ++i) text += "---|";
    text += "\n";
    for (const TLevelRating& r : p.Levels) {
      text += "|";
      for (const std::string& c : Cells(r)) text += c.empty() ? " |" : " " + c + " |";
      text += "\n";
    }
    if (AnyReconstructed(p)) text += std::string("\n") + ReconstructedLegend + "\n";
  }
  // With the newline that opens each pace, this leaves a blank line between the tables and the
  // marker lines on both sides.
  return text + "\n";
}

namespace {

// The help window is narrow: four columns, the range under the rating, and
// what the README gives in columns of its own said once under the table.
const std::vector<std::string> HtmlColumns{"Level", "Rating<br>95% range", "Games", "UCI_Elo"};
constexpr const char* HtmlLegend =
    "Games: against Stockfish's UCI_Elo levels in the last column. An interpolated rating lies between the measured "
    "levels beside it.";

std::vector<std::string> HtmlCells(const TLevelRating& r) {
  const std::vector<std::string> c = Cells(r);  // level, rating, range, games, opponents, date
  // The date in c[5] is dropped here, as MeasuredDates gives the span for the whole table.
  if (r.Measured) return {c[0], c[1] + "<br>" + c[2], c[3], c[4]};
  if (r.Interpolated) return {c[0], c[1] + "<br>interpolated", "", ""};
  return {c[0], c[1], "", ""};
}

// "Measured on 2026-12-19." or "Measured from 2026-12-18 to 2026-12-19."
std::string MeasuredDates(const TPaceRatings& p) {
  std::string first, last;
  for (const TLevelRating& r : p.Levels) {
    if (!r.Measured) continue;
    // Dates written YYYY-MM-DD sort as text in calendar order, so 2026-12-18 comes before
    // 2026-12-19 without parsing.
    if (first.empty() || r.FirstDate < first) first = r.FirstDate;
    if (last.empty() || r.LastDate > last) last = r.LastDate;
  }
  // No measured level, no sentence; otherwise the text starts with a space because it directly
  // follows the legend.
  if (first.empty()) return "";
  return first == last ? " Measured on " + last + "." : " Measured from " + first + " to " + last + ".";
}

}  // namespace

std::string HtmlTables(const TRatings& ratings) {
  std::string text;
  for (const TPaceRatings& p : ratings.Paces) {
    text += "<p>" + Heading(p.Pace) + "</p>\n<table>\n  <tr>";
    for (const std::string& c : HtmlColumns) text += "<th>" + c + "</th>";
    text += "</tr>\n";
    for (const TLevelRating& r : p.Levels) {
      text += "  <tr>";
      for (const std::string& c : HtmlCells(r)) text += "<td>" + c + "</td>";
      text += "</tr>\n";
    }
    text += "</table>\n<p>" + std::string(HtmlLegend) + MeasuredDates(p);
    if (AnyReconstructed(p)) text += std::string(" ") + ReconstructedLegend;
    text += "</p>\n";
  }
  return text;
}

std::string EngineHeader(const TRatings& ratings) {
  std::string text =
      "// Made by tools/level_table from data/level_strength.tsv at build time.\n"
      "#pragma once\n\n#include <cstdint>\n\n"
      "// A trainer level and its rating on stockfish's UCI_Elo scale at " +
      std::string(CalibrationPace) +
      ",\n// measured or interpolated between measured levels.\n"
      "struct TMeasuredLevel {\n  int32_t Level;\n  int32_t Rating;\n  bool Interpolated;\n};\n\n"
      "constexpr TMeasuredLevel MeasuredLevels[] = {\n";
  // Starting at the opposite extremes lets the first rated level set both bounds.
  int32_t low = INT32_MAX, high = INT32_MIN, full = 0;
  for (const TLevelRating& r : Calibration(ratings).Levels) {
    // Full strength is kept out of the array and out of the range, so it cannot raise
    // MeasuredEloMax.
    if (!r.Level && r.Known()) full = int32_t(std::lround(r.Rating));
    if (!r.Level || !r.Known()) continue;
    const int32_t rating = int32_t(std::lround(r.Rating));
    low = std::min(low, rating);
    high = std::max(high, rating);
    text += "    {" + std::to_string(r.Level) + ", " + std::to_string(rating) + ", " +
            (r.Interpolated ? "true" : "false") + "},\n";
  }
  // Adding half a step before the integer division rounds to the nearest ten, halves up: 1534
  // gives 1539 / 10 = 153, so 1530, and 1535 gives 1540. This holds for ratings of zero or more.
  const auto rounded = [](int32_t x) { return std::to_string((x + EloRounding / 2) / EloRounding * EloRounding); };
  return text + "};\n\n// The weakest and the strongest rating, rounded to " + std::to_string(EloRounding) +
         ".\nconstexpr int32_t MeasuredEloMin = " + rounded(low) +
         ";\nconstexpr int32_t MeasuredEloMax = " + rounded(high) +
         ";\n\n// Full strength's rating, 0 when it is not measured.\nconstexpr int32_t FullStrengthRating = " +
         std::to_string(full) + ";\n";
}
