#include "eval/evalcache.h"

#include <cstring>

#include "eval/moderneval.h"

namespace {

// The key's low bits choose the slot and its high half checks it, with the lowest
// bit set so that an empty slot matches no key.
struct EvalSlot {
  uint32_t check;
  int32_t score;
};

constexpr uint32_t SLOT_COUNT = 1u << 16;
EvalSlot slots[SLOT_COUNT];

}  // namespace

int cachedModernEvaluate(uint64_t key) {
  EvalSlot& slot = slots[uint32_t(key) & (SLOT_COUNT - 1)];
  uint32_t check = uint32_t(key >> 32) | 1u;
  if (slot.check == check) return slot.score;
  int score = modernEvaluate();
  slot.check = check;
  slot.score = score;
  return score;
}

void clearEvalCache() { std::memset(slots, 0, sizeof slots); }
