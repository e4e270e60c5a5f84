/*
 * Keeps search results in two-slot entries, side 0 in the lower half of the array and the other
 * side in the upper. Table points at an allocated block or at the built-in one, so probing needs
 * no null test. Store and Probe must mirror each other: key bits and depth share one word, and
 * exact mate scores are shifted by ply on the way in and back on the way out. NewSearch outdates
 * old slots by changing the age instead of clearing memory.
 */
#include "search/hash_table.h"

#include <cstdlib>
#include <cstring>

#ifdef __linux__
#include <sys/mman.h>
#endif

#include "core/make_move.h"
#include "core/movegen.h"

const uint32_t AgeCode[AgeCount] = {0x00008000, 0x00200000, 0x00208000, 0x10000000, 0x10008000, 0x10200000, 0x10208000};

constexpr int32_t SmallestMB = 2;
constexpr int32_t LargestMB = 128;
constexpr int32_t Megabyte = 1048576;
constexpr int32_t BlockSlack = 512;  // room to align the array to 256 bytes
constexpr uintptr_t TableAlign = 256;
constexpr int32_t EntryHalfBytes = 32;  // bytes per entry index: one 16-byte entry per side

#ifdef __linux__
// Large pages spare the probes most of their address-translation misses.
constexpr size_t LargePage = size_t(2) << 20;
static void* DefaultAllocate(size_t bytes) {
  // aligned_alloc wants a multiple of the alignment: 2 MB plus the 512 bytes of slack becomes 4
  // MB. madvise is only a hint, so its result does not matter.
  const size_t rounded = (bytes + LargePage - 1) & ~(LargePage - 1);
  void* block = std::aligned_alloc(LargePage, rounded);
  if (block) madvise(block, rounded, MADV_HUGEPAGE);
  return block;
}
#else
static void* DefaultAllocate(size_t bytes) { return std::malloc(bytes); }
#endif
static void DefaultFree(void* block) { std::free(block); }

THashTable::THashTable() : Allocate(DefaultAllocate), Free(DefaultFree) {
  AgeBits = AgeCode[0];
  ClearHistory();
  UseFallback();
}

THashTable::~THashTable() { Release(); }

void THashTable::Release() {
  if (Block) Free(Block);
  Block = nullptr;
  UseFallback();
}

void THashTable::UseFallback() {
  Table = FallbackTable;
  HalfEntries = FallbackHalfEntries;
  IndexMask = FallbackHalfEntries - 1;
  SizeBytes = int32_t(sizeof(FallbackTable));
  std::memset(FallbackTable, 0, sizeof(FallbackTable));
}

static int32_t PowerOfTwoAtMost(int32_t mb) {
  if (mb < SmallestMB) mb = SmallestMB;
  if (mb > LargestMB) mb = LargestMB;
  int32_t p = SmallestMB;
  while (p * 2 <= mb) p *= 2;
  return p;
}

bool THashTable::Resize(int32_t megabytes) {
  if (megabytes == SizeMB && Block) return true;
  Release();
  const int32_t wanted = PowerOfTwoAtMost(megabytes);
  for (int32_t mb = wanted; mb >= SmallestMB; mb /= 2) {
    const size_t bytes = size_t(mb) * Megabyte;
    void* block = Allocate(bytes + BlockSlack);
    if (!block) continue;
    Block = block;
    // Rounding up moves the start by at most 255 bytes, which the slack covers. Block keeps the
    // original address for Free.
    const uintptr_t at = (reinterpret_cast<uintptr_t>(block) + TableAlign - 1) & ~(TableAlign - 1);
    Table = reinterpret_cast<THashEntry*>(at);
    SizeBytes = int32_t(bytes);
    HalfEntries = SizeBytes / EntryHalfBytes;
    IndexMask = HalfEntries - 1;
    std::memset(Table, 0, bytes);
    // A partial success records what was had, so asking again retries.
    SizeMB = mb == wanted ? megabytes : mb;
    return mb == wanted;
  }
  SizeMB = 0;
  return false;
}

void THashTable::NewSearch() {
  Age = Age + 1;
  if (Age >= AgeCount) Age = 0;
  AgeBits = AgeCode[Age];
}

void THashTable::Clear() { std::memset(Table, 0, size_t(HalfEntries) * 2 * sizeof(THashEntry)); }

static bool KeyAgrees(uint32_t check, uint32_t hashB) { return ((check ^ hashB) & KeyMask) == 0; }

bool THashTable::Probe(const TChessBoard& p, int32_t beta, int32_t depth, int32_t ply, Colour side, int32_t& kind,
                       int32_t& score, TMove& move) const {
  kind = NoEntry;
  move = NoMove;
  const THashEntry& e = EntryOf(p, side);
  const THashSlot* s;
  if (KeyAgrees(e.A.Check, p.HashB)) {
    s = &e.A;
  } else if (KeyAgrees(e.B.Check, p.HashB)) {
    s = &e.B;
  } else {
    return false;
  }
  // Without this test a zeroed slot would match a position whose upper 27 key bits are zero.
  if (!IsCurrent(*s)) return false;
  const uint32_t data = s->Data;
  move = UnpackMove(data);
  score = UnpackScore(data);
  kind = UnpackKind(data);
  if (kind == Exact) {
    if (score > MateBound) score -= ply;
    else if (score < -MateBound) score += ply;
  }
  if (kind == MoveOnly) return false;
  const int32_t d = int32_t(s->Check & DepthMask);
  // With a stored depth of 6, a request for depth 8 may still get AvoidNull, 9 and 10 get only the
  // move, and 11 gets neither.
  if (depth <= d) return true;
  // Too shallow: the move still helps up to four plies short, the bound
  // may still forbid a null move one or two plies short.
  if (d + 4 < depth) move = NoMove;
  if (d + 2 < depth) return false;
  if (kind == LowerBound || score > beta) return false;
  kind = AvoidNull;
  return false;
}

void THashTable::Store(const TChessBoard& p, int32_t depth, int32_t kind, int32_t score, TMove move, int32_t ply,
                       Colour side) {
  if (depth < 0 || score > StoreLimit || score < -StoreLimit) return;
  // An exact mate score is made independent of the ply it was found at. A lower bound is cut to
  // MateBound itself, a value Probe does not shift.
  if (score > MateBound) {
    if (kind == UpperBound) return;
    score = kind == Exact ? score + ply : MateBound;
    depth = depth + 1;
  } else if (score < -MateBound) {
    if (kind == LowerBound) return;
    score = kind == Exact ? score - ply : -MateBound;
    depth = depth + 1;
  }
  THashEntry& e = EntryOf(p, side);
  const uint32_t key = p.HashB & KeyMask;
  THashSlot* s;
  // A slot with the same key is reused first, whatever its depth, so one position does not fill
  // both. Then come outdated slots, and last A if only a move is stored or A is no deeper than B.
  if (KeyAgrees(e.A.Check, key)) {
    s = &e.A;
  } else if (KeyAgrees(e.B.Check, key)) {
    s = &e.B;
  } else if (!IsCurrent(e.A)) {
    s = &e.A;
  } else if (!IsCurrent(e.B)) {
    s = &e.B;
  } else if (kind == MoveOnly || (e.A.Check & DepthMask) <= (e.B.Check & DepthMask)) {
    s = &e.A;
  } else {
    s = &e.B;
  }
  // A depth of 32 would carry into the key bits. The clamp comes after the mate cases because they
  // add one.
  if (depth > MaxStoredDepth) depth = MaxStoredDepth;
  s->Data = PackData(move, kind, AgeBits, score);
  s->Check = key + uint32_t(depth);
}

void THashTable::StorePV(const TChessBoard& position, const TMove* line, int32_t length, Colour side) {
  TChessBoard copy = position;
  for (int32_t k = 0; k < length; ++k) {
    const TMove m = line[k];
    // The rest of the line depends on this move, so an illegal one ends the walk. Storing precedes
    // MakeMove because the entry belongs to the position the move is played from.
    if (!IsLegalMove(copy, m, side == Black)) return;
    Store(copy, 0, MoveOnly, 0, m, 0, side);
    MakeMove(copy, m);
    side = Opponent(side);
  }
}
