#include "RoundedCache.h"

#include <bit>
#include <cmath>
#include <utility>

namespace vantrel {
namespace {

// Small enough that a window which asks for a few dozen values touches a
// page or two; the table doubles it a handful of times.
constexpr std::size_t InitialSlots = 256;

// Fibonacci hashing: neighbouring doubles differ in their low bits, which the
// multiplication spreads into the high bits taken as the slot.
std::size_t slotOf(std::uint64_t key, std::size_t slots) {
    const int shift = 64 - std::countr_zero(slots);
    return static_cast<std::size_t>((key * 0x9E37'79B9'7F4A'7C15ull) >> shift);
}

}  // namespace

RoundedCache::RoundedCache(std::size_t maxEntries)
    : maxEntries_(maxEntries), keys_(InitialSlots, Empty), values_(InitialSlots) {}

std::uint64_t RoundedCache::keyOf(double x) { return std::isnan(x) ? Empty : std::bit_cast<std::uint64_t>(x); }

std::size_t RoundedCache::find(std::uint64_t key) const {
    const std::size_t mask = keys_.size() - 1;
    std::size_t slot = slotOf(key, keys_.size());
    while (keys_[slot] != key && keys_[slot] != Empty) slot = (slot + 1) & mask;
    return slot;
}

void RoundedCache::grow() {
    const std::size_t slots = keys_.size() * 2;
    const std::vector<std::uint64_t> oldKeys = std::exchange(keys_, std::vector<std::uint64_t>(slots, Empty));
    const std::vector<Extended> oldValues = std::exchange(values_, std::vector<Extended>(slots));
    for (std::size_t i = 0; i < oldKeys.size(); ++i) {
        if (oldKeys[i] == Empty) continue;
        const std::size_t slot = find(oldKeys[i]);
        keys_[slot] = oldKeys[i];
        values_[slot] = oldValues[i];
    }
}

}  // namespace vantrel
