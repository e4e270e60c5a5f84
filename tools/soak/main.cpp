// zorvi-soak: engine-against-engine games through the game controller at
// mixed levels. Every move and every game end is checked; the records go to
// one games file, which pgn-extract must read back move for move.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "endgame/bitbases.h"
#include "eval/evaluate.h"
#include "game/results.h"
#include "tools/soak/pgn_check.h"
#include "tools/soak/soak_game.h"

namespace {

constexpr int DefaultGames = 200;
// It seeds both the engine's random source and the generator that picks the players.
constexpr uint32_t DefaultSeed = 20260318;
constexpr int DefaultResignPawns = 5;
constexpr int HashMegabytes = 4;           // the trainer's size
constexpr int MinDepth = 3, MaxDepth = 5;  // level 0 thinks, picked per game
constexpr const char* DefaultOut = "soak-games.pgn";
// Each pick takes one entry at random, so a level listed twice comes up twice as often: --levels
// 0,0,1500 makes about two picks in three level 0.
const std::vector<int> DefaultLevels = {0,    1000, 1100, 1200, 1300, 1400, 1500, 1600,
                                        1700, 1800, 1900, 2000, 2100, 2200, 2300};

// Results in the order the summary lists them.
const char* const ResultKinds[] = {ResultWhiteMates,   ResultBlackMates,   ResultStalemate,
                                   ResultRepetition,   ResultMaterial,     ResultFiftyMoves,
                                   ResultBlackResigns, ResultWhiteResigns, ResultUnfinished};

struct TOptions {
  int Games = DefaultGames;
  uint32_t Seed = DefaultSeed;
  std::string Out = DefaultOut;
  int MaxPlies = DefaultMaxPlies;
  int ResignPawns = DefaultResignPawns;
  int Depth = 0;  // 0: each level-0 player gets MinDepth..MaxDepth
  std::vector<int> Levels = DefaultLevels;
  std::string Book;  // empty: the book beside the program
  bool Verbose = false;
};

void Usage() {
  std::fprintf(stderr,
               "usage: zorvi-soak [--games N] [--seed S] [--out FILE] [--max-plies P] [--levels L,L,...]\n"
               "                  [--depth D] [--resign PAWNS] [--book FILE] [--verbose]\n"
               "  level 0 plays unrestricted, cut at D iterations (3..5 when not given)\n"
               "  the resignation margin applies to every second game; the others are played out\n");
}

// The whole text must be one number inside lo..hi: strtol has to move past at least one character
// and stop at the terminator, so both an empty text and "12x" are refused. value is written even
// when the answer is false, so use it only after true.
bool ParseInt(const char* text, long lo, long hi, long& value) {
  char* end = nullptr;
  value = std::strtol(text, &end, 10);
  return end != text && *end == '\0' && value >= lo && value <= hi;
}

// "0,1500" gives {0, 1500}. Values from 1 to 999 are refused, and so is an empty item as in
// "1000,,1200". The list is cleared first, so a refused text leaves it partly filled; the caller
// then stops with the usage text.
bool ParseLevels(const std::string& text, std::vector<int>& levels) {
  levels.clear();
  std::stringstream items(text);
  std::string item;
  while (std::getline(items, item, ',')) {
    long v;
    if (!ParseInt(item.c_str(), 0, 2300, v) || (v != 0 && v < 1000)) return false;
    levels.push_back(int(v));
  }
  return !levels.empty();
}

// --verbose stands alone; the other options take the next argument as their value. A known option
// with a bad value falls through the chain to the last else, just like an unknown option.
bool ParseOptions(int argc, char** argv, TOptions& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--verbose") {
      o.Verbose = true;
      continue;
    }
    if (i + 1 >= argc) return false;
    const char* v = argv[++i];
    long n;
    if (a == "--games" && ParseInt(v, 1, 1000000, n)) o.Games = int(n);
    else if (a == "--seed" && ParseInt(v, 0, 0xFFFFFFFFL, n)) o.Seed = uint32_t(n);
    else if (a == "--out" && *v) o.Out = v;
    else if (a == "--max-plies" && ParseInt(v, 1, GameLimit, n)) o.MaxPlies = int(n);
    else if (a == "--depth" && ParseInt(v, 1, MaxIterations, n)) o.Depth = int(n);
    else if (a == "--resign" && ParseInt(v, 0, 100, n)) o.ResignPawns = int(n);
    else if (a == "--levels" && ParseLevels(v, o.Levels)) continue;
    else if (a == "--book" && *v) o.Book = v;
    else return false;
  }
  return true;
}

// A file that cannot be opened reads as empty text, so a games file that does not exist yet counts
// as 0 earlier records.
std::string Slurp(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int CountRecords(const std::string& text) {
  int n = 0;
  for (size_t at = text.find("[Event \""); at != std::string::npos; at = text.find("[Event \"", at + 1)) ++n;
  return n;
}

// Skips the common beginning and names the first ply that differs. With e2e4 read and e2e4 e7e5
// played it stops at i = 1 and reports that ply 2 reads (end), played e7e5.
std::string FirstDifference(const std::vector<std::string>& read, const std::vector<std::string>& played) {
  size_t i = 0;
  while (i < read.size() && i < played.size() && read[i] == played[i]) ++i;
  auto at = [](const std::vector<std::string>& v, size_t k) { return k < v.size() ? v[k] : std::string("(end)"); };
  return "the record reads back as other moves: ply " + std::to_string(i + 1) + " reads " + at(read, i) + ", played " +
         at(played, i) + " (" + std::to_string(read.size()) + " plies read, " + std::to_string(played.size()) +
         " played)";
}

// Moves and Records grow together, one game at a time, so entry g of Moves belongs to the record
// at place g in Records.
struct TRun {
  std::map<std::string, int> Results;
  long Plies = 0;
  int MaxGamePlies = 0;
  std::vector<std::string> Anomalies;
  std::vector<std::vector<std::string>> Moves;
  std::string Records;
};

// Progress lines still buffered are flushed first, so that the two streams keep their order when
// they go to the same place. The stored texts decide the exit code.
void Anomaly(TRun& run, const std::string& what) {
  run.Anomalies.push_back(what);
  std::fflush(stdout);
  std::fprintf(stderr, "ANOMALY %s\n", what.c_str());
}

// The reader against what was played: every record read, the same moves,
// and the same mates and stalemates.
void CheckRecords(TRun& run, const TOptions& o, int recordsBefore, const std::filesystem::path& scratch) {
  std::filesystem::create_directories(scratch);
  const std::filesystem::path ours = scratch / "run.pgn";
  // The temporary stream is destroyed at the end of this statement, so the file is complete and
  // closed before the reader opens it. This run's games are read on their own as well, because the
  // output file may begin with games of earlier runs and their places would not match run.Moves.
  std::ofstream(ours, std::ios::binary) << run.Records;
  const TPgnRead file = ReadGamesFile(o.Out, scratch / "file");
  const TPgnRead fresh = ReadGamesFile(ours, scratch / "run");
  if (!file.Ran || !file.Diagnostics.empty()) Anomaly(run, "pgn-extract on " + o.Out + ": " + file.Diagnostics);
  if (!fresh.Ran || !fresh.Diagnostics.empty()) Anomaly(run, "pgn-extract on this run's games: " + fresh.Diagnostics);
  // With 200 records before the run and 50 games played, the reader must find 250.
  const int expected = recordsBefore + int(run.Moves.size());
  if (int(file.Games.size()) != expected)
    Anomaly(run, "pgn-extract read " + std::to_string(file.Games.size()) + " games of " + std::to_string(expected));
  // Games are compared place by place only when the counts agree; after a lost or split record the
  // pairs would belong to different games.
  if (fresh.Games.size() == run.Moves.size()) {
    for (size_t g = 0; g < run.Moves.size(); ++g)
      if (fresh.Games[g] != run.Moves[g])
        Anomaly(run, "game " + std::to_string(g + 1) + ": " + FirstDifference(fresh.Games[g], run.Moves[g]));
  } else {
    Anomaly(run, "pgn-extract read " + std::to_string(fresh.Games.size()) + " of this run's games");
  }
  // A selection that failed to run counts as -1, which no number of games can equal, so it is
  // reported as an anomaly too. Indexing with [] adds a zero entry for a result that did not
  // occur.
  const int mates = run.Results[ResultWhiteMates] + run.Results[ResultBlackMates];
  if (fresh.Mates != mates)
    Anomaly(run, "pgn-extract sees " + std::to_string(fresh.Mates) + " mates, the controller " + std::to_string(mates));
  if (fresh.Stalemates != run.Results[ResultStalemate])
    Anomaly(run, "pgn-extract sees " + std::to_string(fresh.Stalemates) + " stalemates, the controller " +
                     std::to_string(run.Results[ResultStalemate]));
  std::printf("pgn-extract: %zu games in %s (%d before this run), no diagnostics: %s\n", file.Games.size(),
              o.Out.c_str(), recordsBefore, file.Diagnostics.empty() && fresh.Diagnostics.empty() ? "yes" : "no");
  // The repetition and fifty-move counts are printed only, not compared with run.Results.
  std::printf(
      "pgn-extract on this run: %zu games, %d mates, %d stalemates, %d with a threefold repetition, "
      "%d with fifty moves without capture or pawn move\n",
      fresh.Games.size(), fresh.Mates, fresh.Stalemates, fresh.Repetitions, fresh.FiftyMoves);
}

void PrintSummary(const TRun& run, const TOptions& o, double seconds) {
  std::printf("games %zu (seed %u, ply cap %d, resign margin %d pawns in every second game)\n", run.Moves.size(),
              o.Seed, o.MaxPlies, o.ResignPawns);
  // Walking the fixed list prints a 0 for results that did not occur. A new result text has to be
  // added to ResultKinds, or its games are missing from this list.
  for (const char* kind : ResultKinds) {
    const auto it = run.Results.find(kind);
    std::printf("  %-34s %d\n", std::string(kind) == ResultUnfinished ? "* (unfinished at the ply cap)" : kind,
                it == run.Results.end() ? 0 : it->second);
  }
  std::printf("plies %ld (longest game %d)\n", run.Plies, run.MaxGamePlies);
  std::printf("time %.1f s\n", seconds);
  std::printf("anomalies %zu\n", run.Anomalies.size());
}

}  // namespace

// Exits with 2 for bad options or an unwritable games file, with 1 when at least one anomaly was
// found, and with 0 otherwise. Trouble with the bitbases, the table size or the book only gives a
// message and the games go on.
int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);  // progress lines as they come
  TOptions o;
  if (!ParseOptions(argc, argv, o)) {
    Usage();
    return 2;
  }
  if (!UnpackBitbases()) std::fprintf(stderr, "warning: the endgame bitbases could not be unpacked\n");
  std::unique_ptr<TZorvi> z = o.Book.empty() ? TZorvi::Create() : TZorvi::Create(o.Book);
  z->Engine().Random().Seed(o.Seed);
  if (!z->Engine().ResizeTable(HashMegabytes)) std::fprintf(stderr, "warning: a smaller transposition table is used\n");
  if (z->BookLoad.Status == TBookLoad::Unreadable) std::fprintf(stderr, "book: %s\n", z->BookLoad.Error.c_str());
  std::printf("book: %d records\n", z->Book->RecordCount);

  // Counted before the first game is appended, because CheckRecords adds this run's games to this
  // number.
  const int recordsBefore = CountRecords(Slurp(o.Out));
  std::ofstream games(o.Out, std::ios::binary | std::ios::app);
  if (!games) {
    std::fprintf(stderr, "cannot write %s\n", o.Out.c_str());
    return 2;
  }
  // Taking remainders of mt19937's own output gives the same players for the same seed on every
  // standard library, which the library's distributions do not promise. It is seeded once, so a
  // game's players depend on the draws before it.
  std::mt19937 pick(o.Seed);
  auto player = [&]() {
    TSoakPlayer p;
    p.Level = o.Levels[pick() % o.Levels.size()];
    // A drawn 7 gives 3 + 7 % 3 = 4. The depth is drawn for rated levels as well, but not when
    // --depth is given, so that option also changes which levels a seed leads to.
    p.Depth = o.Depth ? o.Depth : MinDepth + int(pick() % (MaxDepth - MinDepth + 1));
    return p;
  };

  TRun run;
  const auto start = std::chrono::steady_clock::now();
  for (int g = 0; g < o.Games; ++g) {
    // The two are initialised from left to right, so White's draws come first.
    const TSoakPlayer white = player(), black = player();
    // Every second game is played out, so that the rules end it.
    const int resign = g % 2 == 0 ? o.ResignPawns : 0;
    TSoakGameResult r = PlaySoakGame(*z, white, black, o.MaxPlies, resign);
    for (const std::string& a : r.Anomalies) Anomaly(run, "game " + std::to_string(g + 1) + ", " + a);
    ++run.Results[r.Result];
    run.Plies += r.Plies;
    if (r.Plies > run.MaxGamePlies) run.MaxGamePlies = r.Plies;
    // The record comes from the game still on the controller, so it must be taken before the next
    // PlaySoakGame starts a new one.
    const std::string record = z->GameRecordText(PlayerName(white), PlayerName(black), r.Result);
    // Flushed after each game, so the finished records are in the file even if the run breaks off.
    games << record << std::flush;
    run.Records += record;
    // Only the moves are moved out of r; its result and ply count are still read below.
    run.Moves.push_back(std::move(r.Moves));
    if (o.Verbose)
      std::printf("game %d: %s - %s: %s after %d plies\n", g + 1, PlayerName(white).c_str(), PlayerName(black).c_str(),
                  r.Result.c_str(), r.Plies);
  }
  games.close();
  // Taken before the records are checked, so the reader's runs are not part of the playing time.
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  // The process id keeps the scratch folders of runs going on at the same time apart.
  const std::filesystem::path scratch =
      std::filesystem::temp_directory_path() / ("zorvi-soak-" + std::to_string(::getpid()));
  // It can add anomalies, so it must come before the summary that counts them and the exit code
  // that depends on them.
  CheckRecords(run, o, recordsBefore, scratch);
  std::filesystem::remove_all(scratch);
  PrintSummary(run, o, seconds);
  return run.Anomalies.empty() ? 0 : 1;
}
