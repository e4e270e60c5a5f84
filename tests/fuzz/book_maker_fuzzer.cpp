// Input to zorvi-book: the first byte chooses a Polyglot book or move lines;
// either must be read or refused cleanly, and what is read must select into
// records that fit a book.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "apps/zorvi-book/book_maker.h"
#include "apps/zorvi-book/polyglot_book.h"

namespace {

const std::string& ScratchFile() {
  static const std::string path = "/tmp/zorvi-polyglot-fuzz-" + std::to_string(getpid()) + ".bin";
  return path;
}

void CheckSelection(std::vector<TBookPosition> positions) {
  const TSelection s = SelectRecords(std::move(positions), 200);
  if (s.Records.size() > 200) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  TBuildOptions options;
  options.Plies = 12;
  options.MaxRecords = 200;
  std::vector<TBookPosition> positions;
  std::string error;
  if (data[0] & 1) {
    FILE* f = std::fopen(ScratchFile().c_str(), "wb");
    if (!f) return 0;
    std::fwrite(data + 1, 1, size - 1, f);
    std::fclose(f);
    std::vector<TPolyglotEntry> entries;
    if (!ReadPolyglotBook(ScratchFile(), entries, error)) return 0;
    if (PositionsFromPolyglot(entries, options, positions, error)) CheckSelection(std::move(positions));
  } else {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (PositionsFromMoves(in, options, positions, error)) CheckSelection(std::move(positions));
  }
  return 0;
}
