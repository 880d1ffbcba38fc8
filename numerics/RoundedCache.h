// Remembers correctly rounded function values by the exact bits of their
// double argument. A correctly rounded value costs far more than a look-up,
// and the model asks for the same few thousand arguments again and again:
// the cosine of a difference serves every wave height at sea, the needle's
// sine and cosine every redraw of the same wind.
//
// The values sit in one array in the order they were first asked for, with
// room for a fixed number reserved once and filled from the front, so memory
// is touched only as values arrive and is bounded whatever the caller asks
// for; once that many are held, new arguments are evaluated and not kept. A
// small open-addressing index of entry numbers, doubled while it is at most
// half full, finds them. NaN arguments are never kept.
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
        if (isNaN(x)) return compute(x);
        const std::uint64_t key = keyOf(x);
        const std::size_t slot = find(key);
        if (index_[slot] != Empty) return entries_[index_[slot] - 1].value;
        const Extended value = compute(x);
        if (entries_.size() < maxEntries_) keep(slot, key, value);
        return value;
    }

    std::size_t Entries() const { return entries_.size(); }

private:
    struct Entry {
        std::uint64_t key;
        Extended value;
    };
    // An index slot holds an entry's number plus one; 0 marks it empty.
    using Slot = std::uint16_t;
    static constexpr Slot Empty = 0;

    static bool isNaN(double x) { return x != x; }
    static std::uint64_t keyOf(double x);
    // The slot holding key, or the empty slot where it belongs.
    std::size_t find(std::uint64_t key) const;
    void keep(std::size_t slot, std::uint64_t key, Extended value);
    void grow();

    std::size_t maxEntries_;
    std::vector<Entry> entries_;
    std::vector<Slot> index_;
};

}  // namespace vantrel
