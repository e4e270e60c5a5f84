/*
 * Keeps pawn results in a table with one slot per index: Create allocates once and zeroes on each
 * call, and Store overwrites whatever held the slot.
 */
#include "eval/pawn_cache.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr size_t TableBytes = PawnCacheSlots * sizeof(TPawnSlot);
constexpr size_t Slack = 1024;
constexpr uintptr_t SlotAlignment = 256;

}  // namespace

void TPawnCache::Create() {
  if (Memory == nullptr) {
    Memory = static_cast<uint8_t*>(std::malloc(TableBytes + Slack));
    if (Memory == nullptr) return;
    // Rounding up to 256 moves the start by at most 255 bytes, which Slack covers.
    const uintptr_t start = (reinterpret_cast<uintptr_t>(Memory) + SlotAlignment - 1) & ~(SlotAlignment - 1);
    Slots = reinterpret_cast<TPawnSlot*>(start);
  }
  std::memset(Slots, 0, TableBytes);
}

void TPawnCache::Destroy() {
  // Frees the address malloc gave, not the aligned Slots; the nulls let Create allocate again.
  std::free(Memory);
  Memory = nullptr;
  Slots = nullptr;
}

void TPawnCache::Store(uint32_t keyA, uint32_t keyB, const TPawnInfo& info) {
  if (Slots == nullptr) return;
  TPawnSlot& slot = Slots[keyA & PawnSlotMask];
  slot.KeyB = 0;
  slot.KeyA = keyA;
  slot.Info = info;
  slot.KeyB = keyB;
}
