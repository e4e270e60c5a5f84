// The transposition table with ageing, and the history tables of the move
// ordering. Each engine owns one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/invariant.h"
#include "core/types.h"

// Bound kinds. The first four are stored; the last two only come out of Probe.
enum TBoundKind : int32_t {
  MoveOnly = 0,
  LowerBound = 1,
  UpperBound = 2,
  Exact = 3,
  AvoidNull = 4,
  NoEntry = 5,
};

constexpr int AgeCount = 7;
// Age + 1 in three scattered bits (15, 21, 28) that no packed move uses.
extern const uint32_t AgeCode[AgeCount];

// One 8-byte slot: check word (high 27 key bits + depth) and data word.
struct THashSlot {
  uint32_t Check;
  uint32_t Data;
};
struct THashEntry {
  THashSlot A;
  THashSlot B;
};
static_assert(sizeof(THashEntry) == 16);

// The packing of a slot, shared by Probe, Store and the tests.
constexpr uint32_t AgeMask = 0x10208000;
constexpr uint32_t PackedMoveMask = 0xEFDC0000;
constexpr uint32_t KeyMask = ~uint32_t(31);
constexpr uint32_t DepthMask = 31;
constexpr int32_t ScoreBias = 16384;
constexpr uint32_t ScoreMask = 0x7FFF;
constexpr int32_t MaxStoredDepth = 31;
constexpr int32_t StoreLimit = 11000;  // scores beyond it are never stored

constexpr uint32_t PackData(TMove move, int32_t kind, uint32_t ageBits, int32_t score) {
  return ((move << 18) & PackedMoveMask) + (uint32_t(kind & 3) << 16) + ageBits + uint32_t(score + ScoreBias);
}
constexpr TMove UnpackMove(uint32_t data) { return (data & PackedMoveMask) >> 18; }
constexpr int32_t UnpackScore(uint32_t data) { return int32_t(data & ScoreMask) - ScoreBias; }
constexpr int32_t UnpackKind(uint32_t data) { return int32_t((data >> 16) & 3); }

constexpr int HistorySize = 4097;  // 4096 used

// Entries of the table used until Resize succeeds and whenever no block can
// be had at all.
constexpr int32_t FallbackHalfEntries = 2048;

// Memory for the entry array; replaceable so that a failure can be tested.
using THashAllocate = void* (*)(size_t bytes);
using THashFree = void (*)(void* block);

class THashTable {
 public:
  THashTable();
  ~THashTable();
  THashTable(const THashTable&) = delete;
  THashTable& operator=(const THashTable&) = delete;

  // True when the requested size could be had. On failure the table keeps
  // the largest smaller power of two that could be allocated (down to 2 MB),
  // else a small built-in table: a search always has one.
  bool Resize(int32_t megabytes);
  void NewSearch();
  // Zeroes every slot (a zero slot belongs to no age).
  void Clear();

  bool Probe(const TChessBoard& position, int32_t beta, int32_t depth, int32_t ply, Colour side, int32_t& kind,
             int32_t& score, TMove& move) const;
  void Store(const TChessBoard& position, int32_t depth, int32_t kind, int32_t score, TMove move, int32_t ply,
             Colour side);
  void StorePV(const TChessBoard& position, const TMove* line, int32_t length, Colour side);

  // History of the move ordering.
  void GoodMove(TMove move, int32_t depth, const TChessBoard& position);
  void BadMove(TMove move, const TChessBoard& position);
  int32_t HistoryScore(TMove move, const TChessBoard& position) const {
    return HistoryTable[HistoryIndex(move, position)];
  }
  bool ShouldReduce(TMove move, const TChessBoard& after) const;
  void ClearHistory();

  static int HistoryIndex(TMove move, const TChessBoard& position) {
    const int to = MoveTarget(move);
    const int index = (position.At(MoveOrigin(move)) & 15) + 16 * to + ((move & MoveTactical) ? 2048 : 0);
    ZORVI_ASSERT(index >= 0 && index < HistorySize);
    return index;
  }

  const THashEntry& EntryOf(const TChessBoard& position, Colour side) const { return Table[IndexOf(position, side)]; }
  THashEntry& EntryOf(const TChessBoard& position, Colour side) { return Table[IndexOf(position, side)]; }
  // Starts loading the entry a child node will probe.
  void Prefetch(const TChessBoard& position, Colour side) const { __builtin_prefetch(&Table[IndexOf(position, side)]); }
  bool IsCurrent(const THashSlot& slot) const { return (slot.Data & AgeMask) == AgeBits; }

  THashEntry* Table = nullptr;
  void* Block = nullptr;
  int32_t SizeBytes = 0;
  int32_t HalfEntries = 0;
  int32_t IndexMask = 0;
  int32_t Age = 0;
  uint32_t AgeBits = 0;
  int32_t SizeMB = 0;
  int32_t HistoryTable[HistorySize];
  int32_t GoodCount[HistorySize];
  int32_t BadCount[HistorySize];

  THashAllocate Allocate;
  THashFree Free;

 private:
  uint32_t IndexOf(const TChessBoard& position, Colour side) const {
    const uint32_t i = (position.HashA ^ uint32_t(position.EpSquare) ^ position.CastleRights) & uint32_t(IndexMask);
    ZORVI_ASSERT(i < uint32_t(HalfEntries) && Table != nullptr);
    return side ? i + uint32_t(HalfEntries) : i;
  }
  void UseFallback();
  void Release();

  alignas(256) THashEntry FallbackTable[2 * FallbackHalfEntries];
};
