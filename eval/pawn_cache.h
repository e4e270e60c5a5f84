// The pawn cache: pawn summaries by pawn-only hash key, one slot per key
// index, always replaced.
#pragma once

#include <cstdint>

#include "eval/eval_context.h"

constexpr uint32_t PawnCacheSlots = 16384;
constexpr uint32_t PawnSlotMask = PawnCacheSlots - 1;
static_assert((PawnCacheSlots & PawnSlotMask) == 0, "a key index is masked into the slots");

// Bits of key A a slot checks; those below are the index (and two spare).
constexpr uint32_t PawnCheckBitsA = 0xFFFF0000u;

// The two key words and the summary as the scan left it, so that a hit is
// a plain copy; one cache line.
struct TPawnSlot {
  uint32_t KeyA;
  uint32_t KeyB;  // written last: a slot being rewritten never verifies
  TPawnInfo Info;
};
static_assert(sizeof(TPawnSlot) == 64, "slots are a power of two long");

class TPawnCache {
 public:
  TPawnCache() = default;
  TPawnCache(const TPawnCache&) = delete;
  TPawnCache& operator=(const TPawnCache&) = delete;
  ~TPawnCache() { Destroy(); }

  // Allocates the table cleared (so no slot verifies before it is written);
  // a second Create clears the table again.
  void Create();
  void Destroy();

  // True, with every field of info filled, when the slot of keyA holds this
  // key. Slot 0 never hits; an uncreated cache always misses.
  bool Probe(uint32_t keyA, uint32_t keyB, TPawnInfo& info) const {
    const uint32_t i = keyA & PawnSlotMask;
    if (i == 0 || Slots == nullptr) return false;
    const TPawnSlot& slot = Slots[i];
    if (((slot.KeyA ^ keyA) & PawnCheckBitsA) != 0 || slot.KeyB != keyB) return false;
    info = slot.Info;
    return true;
  }
  // Writes the slot of keyA.
  void Store(uint32_t keyA, uint32_t keyB, const TPawnInfo& info);

  uint8_t* Memory = nullptr;   // the allocated block
  TPawnSlot* Slots = nullptr;  // its 256-byte-aligned start
};
