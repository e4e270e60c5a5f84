// The evaluation cache: full scores by position key, one slot per key
// index, always replaced. Only a score that depends on nothing but the men,
// the castling rights and the noise term goes in, so that a hit returns what
// the evaluation would compute.
#pragma once

#include <cstdint>

constexpr uint32_t EvalCacheSlots = 4096;
constexpr uint32_t EvalSlotMask = EvalCacheSlots - 1;
static_assert((EvalCacheSlots & EvalSlotMask) == 0, "a key index is masked into the slots");

constexpr uint8_t FilledSlot = 0x80;  // set in every written slot's rights byte

struct TEvalSlot {
  uint32_t KeyA;
  uint32_t KeyB;
  int32_t Noise;   // the position's noise term, which the score holds
  int16_t Score;   // White's view
  uint8_t Rights;  // castling rights | FilledSlot: a cleared slot never verifies
  uint8_t Unused;
};
static_assert(sizeof(TEvalSlot) == 16, "four slots are a cache line");

class TEvalCache {
 public:
  // Clears every slot.
  void Clear();

  // True, with score set, when the slot of the key holds a score computed
  // with these rights and this noise term.
  bool Probe(uint32_t keyA, uint32_t keyB, uint32_t rights, int32_t noise, int32_t& score) const {
    const TEvalSlot& slot = Slots[keyA & EvalSlotMask];
    if (slot.KeyA != keyA || slot.KeyB != keyB || slot.Rights != (rights | FilledSlot) || slot.Noise != noise)
      return false;
    score = slot.Score;
    return true;
  }
  // Writes the slot of the key.
  void Store(uint32_t keyA, uint32_t keyB, uint32_t rights, int32_t noise, int32_t score);

  TEvalSlot Slots[EvalCacheSlots];
};
