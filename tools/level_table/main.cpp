// level_table: the level ratings from data/level_strength.tsv, as the C++
// table of the engine's UCI_Elo and as the tables of the README and the
// help page.
//
//   level_table header DATA OUT.h    writes the engine's table (only when it changes)
//   level_table check DATA FILE...   exit 1 unless each FILE's marked table is the one DATA gives
//   level_table fill DATA FILE...    rewrites the marked table of each FILE
//
// A FILE ending in .md gets the Markdown table, one ending in .htm or .html
// the HTML one.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/level_table/level_pages.h"
#include "tools/level_table/marked_region.h"
#include "tools/level_table/match_file.h"

namespace {

constexpr int BadUse = 2;
constexpr const char* Usage =
    "usage: level_table header DATA OUT.h\n"
    "       level_table check DATA FILE...\n"
    "       level_table fill DATA FILE...\n";

std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream s;
  s << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return s.str();
}

// Written beside the target and renamed over it, so a failed write leaves
// the old file whole.
bool WriteWhole(const std::string& path, const std::string& text) {
  const std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  return !error;
}

bool EndsWith(const std::string& s, const std::string& end) {
  return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

int Fail(const std::string& what) {
  std::cerr << "level_table: " << what << "\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 3 || (args[0] != "header" && args[0] != "check" && args[0] != "fill") ||
      (args[0] == "header" && args.size() != 3)) {
    std::cerr << Usage;
    return BadUse;
  }
  const std::string& mode = args[0];
  const std::string& data = args[1];
  std::ifstream in(data);
  if (!in) return Fail(data + ": cannot be read");
  const TMatchFile file = ReadMatches(in);
  if (!file.Error.empty()) return Fail(data + ": " + file.Error);
  const TRatings ratings = RateLevels(file.Matches);
  if (!ratings.Error.empty()) return Fail(data + ": " + ratings.Error);

  if (mode == "header") {
    const std::string header = EngineHeader(ratings);
    if (ReadWhole(args[2]) == header) return 0;
    return WriteWhole(args[2], header) ? 0 : Fail(args[2] + ": cannot be written");
  }
  int status = 0;
  for (size_t i = 2; i < args.size(); ++i) {
    const std::string& path = args[i];
    std::string table;
    if (EndsWith(path, ".md")) table = MarkdownTables(ratings);
    else if (EndsWith(path, ".htm") || EndsWith(path, ".html")) table = HtmlTables(ratings);
    else return Fail(path + ": neither .md nor .htm, so no table form fits it");
    const std::optional<std::string> text = ReadWhole(path);
    if (!text) return Fail(path + ": cannot be read");
    const std::optional<std::string> region = RegionOf(*text);
    if (!region) return Fail(path + ": needs the lines '" + RegionBegin + "' and '" + RegionEnd + "', once each");
    if (*region == table) continue;
    if (mode == "check") {
      status = Fail(path + ": the level table differs from the one " + data + " gives; make levels rewrites it");
    } else if (!WriteWhole(path, WithRegion(*text, table))) {
      return Fail(path + ": cannot be written");
    }
  }
  return status;
}
