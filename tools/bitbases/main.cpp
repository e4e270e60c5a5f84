// zorvi-bitbases: computes the two endgame bitbases from the rules of chess
// and writes them as the program's stored streams.
//
//   zorvi-bitbases            print the counts only
//   zorvi-bitbases FILE.cpp   also write the streams source file
//
// The program's copy is endgame/bitbase_streams.cpp; the endgame tests
// check that it equals a fresh run.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/bitbases/kpk_generator.h"
#include "tools/bitbases/kqkp_generator.h"
#include "tools/bitbases/stream_writer.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: zorvi-bitbases [output.cpp]\n");
    return 2;
  }

  std::vector<uint8_t> kpk(24576), kqkp(32768), kqkpHigh(32768);
  TKpkCounts kpkCounts;
  TKqkpCounts kqkpCounts;
  GenerateKpkTable(kpk.data(), kpkCounts);
  GenerateKqkpTables(kqkp.data(), kqkpHigh.data(), kqkpCounts);

  std::printf("KPK, pawn's side to move: %d wins of %d legal positions, %d set bits\n", kpkCounts.Wins[0],
              kpkCounts.Legal[0], kpkCounts.SetBits[0]);
  std::printf("KPK, other side to move:  %d wins of %d legal positions, %d set bits\n", kpkCounts.Wins[1],
              kpkCounts.Legal[1], kpkCounts.SetBits[1]);
  for (int half = 0; half < 2; ++half)
    std::printf(
        "KQKP, %s pawn: %d draws of %d legal positions: %d with the defending king on ranks 1-4 "
        "(%d set bits), %d on ranks 5-8\n",
        half ? "a2" : "c2", kqkpCounts.Draws[half], kqkpCounts.Legal[half], kqkpCounts.LowKingDraws[half],
        kqkpCounts.LowTableBits[half], kqkpCounts.HighKingDraws[half]);

  const std::vector<uint8_t> kpkStream = PackTable(kpk.data(), kpk.size());
  const std::vector<uint8_t> kqkpStream = PackTable(kqkp.data(), kqkp.size());
  const std::vector<uint8_t> kqkpHighStream = PackTable(kqkpHigh.data(), kqkpHigh.size());
  if (kpkStream.empty() || kqkpStream.empty() || kqkpHighStream.empty()) {
    std::fprintf(stderr, "zorvi-bitbases: compression failed\n");
    return 1;
  }
  std::printf("streams: %zu, %zu and %zu bytes\n", kpkStream.size(), kqkpStream.size(), kqkpHighStream.size());

  if (argc == 2) {
    std::string reason;
    if (!WriteFileAtomically(argv[1], StreamSource(kpkStream, kqkpStream, kqkpHighStream), reason)) {
      std::fprintf(stderr, "zorvi-bitbases: %s\n", reason.c_str());
      return 1;
    }
  }
  return 0;
}
