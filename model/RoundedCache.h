// Remembers correctly rounded function values by the exact bits of their
// double argument. A correctly rounded value costs far more than a look-up,
// and the model asks for the same few thousand arguments again and again:
// the cosine of a difference serves every wave height at sea.
//
// Open addressing with linear probing, keys and values in separate arrays so
// that a probe walks 8-byte keys only. The table grows by doubling while it
// is at most half full, up to a fixed number of entries; once that many are
// held, new arguments are computed and not kept, so memory stays bounded
// whatever the caller asks for. NaN arguments are never kept: a NaN's bits
// mark an empty slot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Extended.h"

namespace vantrel {

class RoundedCache {
public:
    // Every argument the window and the table ask for fits in the default.
    static constexpr std::size_t DefaultMaxEntries = std::size_t{1} << 14;

    explicit RoundedCache(std::size_t maxEntries = DefaultMaxEntries);

    // The value for x: the kept one, or compute(x), kept when there is room.
    template <typename Compute>
    Extended Get(double x, Compute compute) {
        const std::uint64_t key = keyOf(x);
        if (key == Empty) return compute(x);
        std::size_t slot = find(key);
        if (keys_[slot] == key) return values_[slot];
        const Extended value = compute(x);
        if (entries_ < maxEntries_) {
            if (2 * (entries_ + 1) > keys_.size()) {
                grow();
                slot = find(key);
            }
            keys_[slot] = key;
            values_[slot] = value;
            ++entries_;
        }
        return value;
    }

    std::size_t Entries() const { return entries_; }

private:
    // A quiet NaN: every NaN argument maps here and bypasses the table.
    static constexpr std::uint64_t Empty = 0x7FF8'0000'0000'0000ull;

    static std::uint64_t keyOf(double x);
    // The slot holding key, or the empty slot where it belongs.
    std::size_t find(std::uint64_t key) const;
    void grow();

    std::size_t maxEntries_;
    std::size_t entries_ = 0;
    std::vector<std::uint64_t> keys_;
    std::vector<Extended> values_;
};

}  // namespace vantrel
