// A book file of arbitrary bytes: loading it and probing many positions of
// either colour, at every level, must never read past the image.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "book/book.h"
#include "core/fen.h"
#include "core/make_move.h"
#include "core/movegen.h"
#include "core/random.h"

namespace {

// Each input goes through a scratch file into one long-lived book, which is then probed from
// positions built on the first call and reused afterwards. A probe may give no move, but an
// illegal one traps, so the fuzzer sees a crash.
struct TProbe {
  TChessBoard Board;
  int Ply;
  bool Black;
};

// Positions of a few pseudo-random games, made once.
const std::vector<TProbe>& Probes() {
  static const std::vector<TProbe> probes = [] {
    std::vector<TProbe> v;
    TRandom generator(7);
    for (int game = 0; game < 8; ++game) {
      TChessBoard b;
      bool white = true;
      SetupFromFen(b, "", white);
      for (int ply = 0; ply < 24; ++ply) {
        // Stored before moves are generated, so a final position without legal moves is probed
        // too. At most 8 * 24 = 192 positions, times 5 levels, make 960 probes per input.
        v.push_back({b, ply, !white});
        TMove moves[MaxMoves];
        const int n = GenerateLegalMoves(b, SideOf(!white), moves);
        if (n <= 0) break;
        MakeMove(b, moves[generator.Below(n)]);
        white = !white;
      }
    }
    return v;
  }();
  return probes;
}

const std::string& ScratchFile() {
  // The process id keeps parallel fuzzing processes from overwriting each other's file.
  static const std::string path = "/tmp/zorvi-book-fuzz-" + std::to_string(getpid()) + ".bok";
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TChessBook* book = new TChessBook;
  FILE* f = std::fopen(ScratchFile().c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  // Closing flushes the buffered bytes, so the load below sees the whole input.
  std::fclose(f);
  book->LoadBook(ScratchFile());
  static const int Levels[] = {0, 999, 1000, 1800, 2300};
  static TRandom generator;
  for (const TProbe& p : Probes())
    for (const int level : Levels) {
      const TMove m = book->ProbeBook(p.Board, p.Ply, level, SideOf(p.Black), generator);
      if (m && !IsLegalMove(p.Board, m, p.Black)) __builtin_trap();
    }
  return 0;
}
