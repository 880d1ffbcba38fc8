// How the rules write a bitmap, shared by their sources: rows addressed in
// 64 bits and pixels set four at a time. Not part of the room's contract.
#pragma once

#include <cstdint>
#include <cstring>

#include "Bitmap.h"

namespace vantrel::pixels::rows {

// Coordinates are ints, so their differences need 33 bits.
using Coord = std::int64_t;

inline bool IsEmpty(const Bitmap& b) { return b.pixels == nullptr || b.width <= 0 || b.height <= 0; }

inline std::uint32_t* RowOf(const Bitmap& b, Coord y) { return b.pixels + static_cast<std::ptrdiff_t>(y) * b.stride; }

typedef std::uint32_t Quad __attribute__((vector_size(16)));

// Sets n pixels from p on, four at a time: text boxes, erasures and ink are
// rows of a few to a few hundred pixels, and a fill one pixel at a time was
// the largest single cost of drawing a column of numbers.
inline void FillPixels(std::uint32_t* p, std::size_t n, std::uint32_t value) {
    const Quad quad = {value, value, value, value};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        std::memcpy(p + i, &quad, sizeof quad);
    }
    for (; i < n; ++i) {
        p[i] = value;
    }
}

}  // namespace vantrel::pixels::rows
