// The pawn cache: pawn summaries by pawn-only hash key, one slot per key
// index, always replaced.
#pragma once

#include <cstdint>

#include "eval/eval_context.h"

constexpr uint32_t PawnCacheSlots = 16384;
constexpr uint32_t PawnSlotMask = PawnCacheSlots - 1;
static_assert((PawnCacheSlots & PawnSlotMask) == 0, "a key index is masked into the slots");

// Eight words; the last is unused and keeps slots a power of two long.
struct TPawnSlot {
  uint32_t Words[8];
};

class TPawnCache {
 public:
  ~TPawnCache() { Destroy(); }

  // Allocates the table cleared (so no slot verifies before it is written);
  // a second Create clears the table again.
  void Create();
  void Destroy();

  // True, with every field of info filled, when the slot of keyA holds this
  // key. Slot 0 never hits; an uncreated cache always misses.
  bool Probe(uint32_t keyA, uint32_t keyB, TPawnInfo& info) const;
  // Writes the slot of keyA. A summary whose scores or ram counts do not
  // fit the slot's fields is not stored: it is computed again each time.
  void Store(uint32_t keyA, uint32_t keyB, const TPawnInfo& info);

  static bool Fits(const TPawnInfo& info);

  uint8_t* Memory = nullptr;   // the allocated block
  TPawnSlot* Slots = nullptr;  // its 256-byte-aligned start
};

// The process-wide cache, created by EvalStartup.
extern TPawnCache PawnCache;
