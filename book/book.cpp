/*
 * Loads the book image and picks a weighted random move from it. Loading limits RecordCount to the
 * complete records that really arrived, and both lookups scan only below that count, so a failed
 * load acts as an empty book. Records are stored from White's side: a Black position is
 * colour-flipped before its keys are compared, and the chosen move is mirrored back.
 */
#include "book/book.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "book/input_file.h"
#include "core/fen.h"
#include "core/movegen.h"
#include "core/random.h"

namespace {

constexpr int MinBookLevel = 1000;
constexpr int MaxBookLevel = 2300;
constexpr int LengthSpread = 6;  // the book length at a level varies by 0..5 moves

// A file that exists but cannot be read gives its reason; a file that is
// not there is simply no book.
TBookLoadResult ReadImage(const std::filesystem::path& path, uint8_t* image, int& bytesRead) {
  bytesRead = 0;
  TInputFile file;
  std::string error;
  if (!file.Open(path, error)) return {file.Missing() ? TBookLoad::Missing : TBookLoad::Unreadable, error};
  // Never more than the image holds, whatever the file's size.
  while (bytesRead < BookImageBytes) {
    // One read may return fewer bytes than asked, so reading goes on from the offset reached until
    // the file ends or the image is full.
    const ptrdiff_t n = file.Read(image + bytesRead, size_t(BookImageBytes - bytesRead), error);
    if (n < 0) return {TBookLoad::Unreadable, error};
    if (n == 0) break;
    bytesRead += int(n);
  }
  return {TBookLoad::Loaded, {}};
}

uint32_t ReadWord(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap32(w);
  return w;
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
  // A file too short for the count word is an empty book, and returning here keeps bytesRead - 4
  // from going negative before the unsigned cast below.
  if (bytesRead < 4) return result;
  // The count word is trusted only as far as complete records were read.
  const uint32_t claimed = ReadWord(BookData);
  // An incomplete last record is dropped: 100 bytes give 96 / 12 = 8.
  const uint32_t present = uint32_t(bytesRead - 4) / BookRecordBytes;
  RecordCount = int32_t(std::min(claimed, present));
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
