/*
 * Clears and fills the score slots, the low twelve bits of keyA choosing the one a store
 * overwrites.
 */
#include "eval/eval_cache.h"

#include <cstring>

#include "core/invariant.h"

void TEvalCache::Clear() { std::memset(Slots, 0, sizeof Slots); }

void TEvalCache::Store(uint32_t keyA, uint32_t keyB, uint32_t rights, int32_t noise, int32_t score) {
  // Rights must stay below 0x80, because bit 7 carries FilledSlot.
  ZORVI_ASSERT(rights < FilledSlot && score >= INT16_MIN && score <= INT16_MAX);
  TEvalSlot& slot = Slots[keyA & EvalSlotMask];
  slot.KeyA = keyA;
  slot.KeyB = keyB;
  slot.Noise = noise;
  slot.Score = int16_t(score);
  slot.Rights = uint8_t(rights | FilledSlot);
}
