#include "book/book.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "book/input_file.h"
#include "core/escaped_text.h"
#include "core/fen.h"
#include "core/movegen.h"
#include "core/random.h"

namespace {

constexpr int MinBookLevel = 1000;
constexpr int MaxBookLevel = 2300;
constexpr int LengthSpread = 6;  // the book length at a level varies by 0..5 moves

constexpr int CountBytes = 4;        // the record count that opens the file
constexpr uint32_t CodeBits = 4095;  // a record's move: origin * 64 + destination

uint32_t ReadWord(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap32(w);
  return w;
}

// A file that exists but cannot be read gives its reason; a file that is
// not there is simply no book.
TBookLoadResult ReadImage(const std::filesystem::path& path, uint8_t* image, int& bytesRead) {
  bytesRead = 0;
  TInputFile file;
  std::string error;
  if (!file.Open(path, error)) return {file.Missing() ? TBookLoad::Missing : TBookLoad::Unreadable, error};
  // Never more than the image holds, and one byte to tell a larger file.
  uint8_t beyond = 0;
  for (;;) {
    const bool full = bytesRead == BookImageBytes;
    const ptrdiff_t n =
        full ? file.Read(&beyond, 1, error) : file.Read(image + bytesRead, size_t(BookImageBytes - bytesRead), error);
    if (n < 0) return {TBookLoad::Unreadable, error};
    if (n == 0) break;
    if (full) {
      bytesRead = BookImageBytes + 1;
      break;
    }
    bytesRead += int(n);
  }
  return {TBookLoad::Loaded, {}};
}

// Why the image is not the form the book maker writes, or empty: the count,
// then whole records, as many as the count says and no more than the book
// holds; each with a move; the records of a position side by
// side, as the maker writes them (position by position, not sorted by key,
// which would change the order the probe draws in).
std::string FormError(const uint8_t* image, int bytes) {
  if (bytes < CountBytes) return "too short for a book (" + std::to_string(bytes) + " bytes)";
  if (bytes > CountBytes + BookMaxRecords * BookRecordBytes)
    return "larger than a book of " + std::to_string(BookMaxRecords) + " records";
  if ((bytes - CountBytes) % BookRecordBytes != 0)
    return "its size (" + std::to_string(bytes) + " bytes) is not the count and whole records of " +
           std::to_string(BookRecordBytes) + " bytes";
  const int records = (bytes - CountBytes) / BookRecordBytes;
  const uint32_t claimed = ReadWord(image);
  if (claimed != uint32_t(records))
    return "its count says " + std::to_string(claimed) + " records, and it holds " + std::to_string(records);
  std::vector<std::pair<uint32_t, uint32_t>> seen;  // the keys of the positions passed
  seen.reserve(size_t(records));
  for (int k = 0; k < records; ++k) {
    const uint8_t* r = image + CountBytes + k * BookRecordBytes;
    const uint32_t code = ReadWord(r + 8) & CodeBits;
    if ((code >> 6) == (code & 63)) return "record " + std::to_string(k + 1) + " holds no move";
    const std::pair<uint32_t, uint32_t> key{ReadWord(r), ReadWord(r + 4)};
    if (k == 0 || key != seen.back()) seen.push_back(key);
  }
  std::sort(seen.begin(), seen.end());
  if (std::adjacent_find(seen.begin(), seen.end()) != seen.end())
    return "the records of a position are not side by side";
  return {};
}

// At level 1800 this gives 18 to 23 moves a side, drawn anew on each probe. A level outside
// 1000..2300, such as 0, gives 30 and draws nothing from random.
int BookLength(int level, TRandom& random) {
  if (level < MinBookLevel || level > MaxBookLevel) return BookFullLength;
  return level / 100 + random.Below(LengthSpread);
}

// The two words the records of a position carry: its keys with White to move.
void BookKeys(const TChessBoard& position, Colour side, uint32_t& a, uint32_t& p) {
  TChessBoard copy = position;
  if (side == Black) FlipColours(copy);
  Recompute(copy);
  a = copy.HashA;
  p = copy.PawnHashA;
}

}  // namespace

uint32_t TChessBook::Word(int record, int word) const {
  return ReadWord(BookData + 4 + record * BookRecordBytes + word * 4);
}

TBookLoadResult TChessBook::LoadBook() {
  const std::filesystem::path folder = ProgramFolder();
  if (folder.empty()) {
    RecordCount = 0;
    return {TBookLoad::Missing, {}};
  }
  return LoadBook(folder / BookFileName);
}

TBookLoadResult TChessBook::LoadBook(const std::filesystem::path& path) {
  RecordCount = 0;
  std::memset(BookData, 0, sizeof BookData);
  int bytesRead = 0;
  TBookLoadResult result = ReadImage(path, BookData, bytesRead);
  if (result.Status != TBookLoad::Loaded) {
    std::memset(BookData, 0, sizeof BookData);
    return result;
  }
  // A file of another form would be probed as if it were a book: refused,
  // so that a wrong path is told rather than played from.
  if (const std::string why = FormError(BookData, bytesRead); !why.empty()) {
    std::memset(BookData, 0, sizeof BookData);
    return {TBookLoad::Unreadable, EscapedText(path.string()) + ": not a book: " + why};
  }
  RecordCount = int32_t(ReadWord(BookData));
  return result;
}

bool TChessBook::Holds(const TChessBoard& position, Colour side) const {
  uint32_t a, p;
  BookKeys(position, side, a, p);
  for (int k = 0; k < RecordCount; ++k)
    if (Word(k, 1) == a && Word(k, 0) == p) return true;
  return false;
}

TMove TChessBook::ProbeBook(const TChessBoard& position, int plies, int level, Colour side, TRandom& random) const {
  const int limit = BookLength(level, random);
  // plies counts the moves of both sides, so a length of 18 ends the book at ply 36.
  if (RecordCount < 1 || plies >= 2 * limit) return NoMove;

  uint32_t a, p;
  BookKeys(position, side, a, p);

  uint32_t codes[BookMaxCandidates + 1];
  int cumulative[BookMaxCandidates + 1];
  int count = 0;
  int total = 0;
  for (int k = 0; k < RecordCount && count < BookMaxCandidates; ++k) {
    if (Word(k, 1) != a || Word(k, 0) != p) continue;
    const uint32_t word = Word(k, 2);
    codes[count] = word & 4095;
    total += int(word >> 12);
    cumulative[count++] = total;
  }
  if (count == 0) return NoMove;

  const int leave = plies > BookLeavePly ? count : -1;
  if (leave >= 0) {
    codes[count] = 0;
    total += BookLeaveWeight;
    cumulative[count++] = total;
  }

  const int r = random.Below(total + 1);
  // r can equal total, which no running sum exceeds; the last entry set here then stands.
  int chosen = count - 1;
  for (int c = 0; c < count; ++c)
    if (cumulative[c] > r) {
      chosen = c;
      break;
    }
  if (chosen == leave) return NoMove;

  uint32_t code = codes[chosen];
  if (side == Black && code != 0) code = MirrorBookMove(code);
  const TMove m = DecodeBookMove(code);
  // Different positions can share both key words, so the move is checked against the real board
  // before it is returned.
  return IsLegalMove(position, m, side == Black) ? m : NoMove;
}
