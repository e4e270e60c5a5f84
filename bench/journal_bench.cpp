// The journal at the trainer's start: a file of 10,000 games read, each
// game's record kept, and the player rated from them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "game/journal.h"
#include "game/player_rating.h"

namespace {

constexpr int JournalGames = 10000;

// A 40-move game as the trainer keeps it, CR LF and its tags, half of them
// reviewed (a NAG and a comment on every move, as the review writes).
std::string Record(int i) {
  const char* const results[] = {"1-0", "0-1", "1/2-1/2"};
  const std::string result = results[i % 3];
  std::string text =
      "\r\n[Event \"Zorvi Trainer game\"]\r\n[Site \"Zorvi Trainer\"]\r\n[Date \"2027.01.04\"]\r\n"
      "[Round \"-\"]\r\n[White \"Human\"]\r\n[Black \"Zorvi " +
      std::to_string(1000 + 50 * (i % 27)) + "\"]\r\n[Result \"" + result + "\"]\r\n[ZorviGame \"g" +
      std::to_string(i) + "\"]\r\n[ZorviLevel \"1400\"]\r\n[PlayerColour \"White\"]\r\n[ZorviHints \"1\"]\r\n\r\n";
  for (int move = 1; move <= 40; ++move) {
    text += std::to_string(move) + ". Nf3 ";
    if (i % 2) text += "$6 { [%eval 0.35] Inaccuracy. Nc3 was best. } (" + std::to_string(move) + ". Nc3 Nf6) ";
    text += "Nf6 ";
    if (move % 8 == 0) text += "\r\n";
  }
  return text + result + "\r\n";
}

class TJournalFile {
 public:
  TJournalFile()
      : Path(std::filesystem::temp_directory_path() / ("zorvi-bench-journal-" + std::to_string(::getpid()))) {
    std::ofstream out(Path, std::ios::binary);
    for (int i = 0; i < JournalGames; ++i) out << Record(i);
  }
  ~TJournalFile() { std::filesystem::remove(Path); }
  std::filesystem::path Path;
};

void BM_ReadAndRateJournal(benchmark::State& state) {
  const TJournalFile file;
  size_t games = 0;
  for (auto _ : state) {
    const TJournalRead read = ReadJournal(file.Path);
    const TPlayerRating rating = RatePlayer(RatedGamesOf(read.Games, ""));
    games = read.Games.size();
    benchmark::DoNotOptimize(rating.Rating);
  }
  if (games != size_t(JournalGames)) state.SkipWithError("the journal lost games");
  state.counters["games"] = double(games);
  state.counters["MB"] = double(std::filesystem::file_size(file.Path)) / 1e6;
}
BENCHMARK(BM_ReadAndRateJournal)->Unit(benchmark::kMillisecond);

}  // namespace
