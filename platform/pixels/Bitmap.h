// The surface the pixel rules draw on: a view of 32-bit pixels, no more.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vantrel::pixels {

// A view of 32-bit pixels, row-major; stride in pixels. Nothing is drawn
// outside [0,width)×[0,height). A null buffer or a non-positive size is an
// empty surface.
struct Bitmap {
    std::uint32_t* pixels;
    int width;
    int height;
    std::ptrdiff_t stride;
};

}  // namespace vantrel::pixels
