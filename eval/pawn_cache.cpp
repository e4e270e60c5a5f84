#include "eval/pawn_cache.h"

#include <cstdlib>
#include <cstring>

TPawnCache PawnCache;

namespace {

constexpr size_t TableBytes = PawnCacheSlots * sizeof(TPawnSlot);
constexpr size_t Slack = 1024;
constexpr uintptr_t SlotAlignment = 256;
constexpr int32_t ScoreOffset = 2048;  // scores are held as 12-bit value + 2048

}  // namespace

void TPawnCache::Create() {
  if (Memory == nullptr) {
    Memory = static_cast<uint8_t*>(std::malloc(TableBytes + Slack));
    if (Memory == nullptr) return;
    const uintptr_t start = (reinterpret_cast<uintptr_t>(Memory) + SlotAlignment - 1) & ~(SlotAlignment - 1);
    Slots = reinterpret_cast<TPawnSlot*>(start);
  }
  std::memset(Slots, 0, TableBytes);
}

void TPawnCache::Destroy() {
  std::free(Memory);
  Memory = nullptr;
  Slots = nullptr;
}

bool TPawnCache::Fits(const TPawnInfo& info) {
  return info.EgScore >= -ScoreOffset && info.EgScore < ScoreOffset && info.MgScore >= -ScoreOffset &&
         info.MgScore < ScoreOffset && uint32_t(info.LightRams) <= 15 && uint32_t(info.DarkRams) <= 15 &&
         uint32_t(info.Closedness) <= 7 && uint32_t(info.WhitePassers) <= 0xFFFFFF &&
         uint32_t(info.BlackPassers) <= 0xFFFFFF && uint32_t(info.WhitePawnFiles) <= 0xFF &&
         uint32_t(info.BlackPawnFiles) <= 0xFF;
}

bool TPawnCache::Probe(uint32_t keyA, uint32_t keyB, TPawnInfo& info) const {
  const uint32_t i = keyA & PawnSlotMask;
  if (i == 0 || Slots == nullptr) return false;
  const uint32_t* w = Slots[i].Words;
  if (((w[0] ^ keyA) & 0xFFFF0000u) != 0 || w[1] != keyB) return false;
  info.Closedness = int32_t(w[0] & 7);
  info.LightRams = int32_t(w[2] >> 28);
  info.DarkRams = int32_t((w[2] >> 24) & 15);
  info.EgScore = int32_t((w[2] >> 12) & 4095) - ScoreOffset;
  info.MgScore = int32_t(w[2] & 4095) - ScoreOffset;
  info.WhitePawnFiles = int32_t(w[3] >> 24);
  info.WhitePassers = int32_t(w[3] & 0xFFFFFF);
  info.BlackPawnFiles = int32_t(w[4] >> 24);
  info.BlackPassers = int32_t(w[4] & 0xFFFFFF);
  info.SpanFlags = int32_t(w[5]);
  info.WingInfo = int32_t(w[6]);
  return true;
}

void TPawnCache::Store(uint32_t keyA, uint32_t keyB, const TPawnInfo& info) {
  if (Slots == nullptr || !Fits(info)) return;
  uint32_t* w = Slots[keyA & PawnSlotMask].Words;
  // The check word goes last, so a slot being rewritten never verifies.
  w[1] = 0;
  w[0] = (keyA & 0xFFFF0000u) | uint32_t(info.Closedness);
  w[2] = (uint32_t(info.LightRams) << 28) | (uint32_t(info.DarkRams) << 24) |
         (uint32_t(info.EgScore + ScoreOffset) << 12) | uint32_t(info.MgScore + ScoreOffset);
  w[3] = (uint32_t(info.WhitePawnFiles) << 24) | uint32_t(info.WhitePassers);
  w[4] = (uint32_t(info.BlackPawnFiles) << 24) | uint32_t(info.BlackPassers);
  w[5] = uint32_t(info.SpanFlags);
  w[6] = uint32_t(info.WingInfo);
  w[1] = keyB;
}
