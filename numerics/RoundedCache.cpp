#include "RoundedCache.h"

#include <bit>
#include <limits>
#include <stdexcept>

namespace vantrel {
namespace {

// A window that asks for a few dozen values keeps its index in one page.
constexpr std::size_t InitialSlots = 128;

// Fibonacci hashing: neighbouring doubles differ in their low bits, which the
// multiplication spreads into the high bits taken as the slot.
std::size_t slotOf(std::uint64_t key, std::size_t slots) {
    const int shift = 64 - std::countr_zero(slots);
    return static_cast<std::size_t>((key * 0x9E37'79B9'7F4A'7C15ull) >> shift);
}

}  // namespace

RoundedCache::RoundedCache(std::size_t maxEntries) : maxEntries_(maxEntries), index_(InitialSlots, Empty) {
    if (maxEntries_ > std::numeric_limits<Slot>::max() - 1) throw std::length_error("RoundedCache: too many entries");
    // Reserved, not touched: pages are taken as entries arrive.
    entries_.reserve(maxEntries_);
}

std::uint64_t RoundedCache::keyOf(double x) { return std::bit_cast<std::uint64_t>(x); }

std::size_t RoundedCache::find(std::uint64_t key) const {
    const std::size_t mask = index_.size() - 1;
    std::size_t slot = slotOf(key, index_.size());
    while (index_[slot] != Empty && entries_[index_[slot] - 1].key != key) slot = (slot + 1) & mask;
    return slot;
}

void RoundedCache::keep(std::size_t slot, std::uint64_t key, Extended value) {
    entries_.push_back({key, value});
    if (2 * entries_.size() > index_.size()) {
        grow();  // places every entry, the new one too
        return;
    }
    index_[slot] = static_cast<Slot>(entries_.size());
}

void RoundedCache::grow() {
    index_.assign(index_.size() * 2, Empty);
    for (std::size_t i = 0; i < entries_.size(); ++i) index_[find(entries_[i].key)] = static_cast<Slot>(i + 1);
}

}  // namespace vantrel
