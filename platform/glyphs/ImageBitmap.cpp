/*
 * Views a surface's pixels in place: its bits and size, with the row stride counted in 32-bit
 * pixels.
 */
#include "ImageBitmap.h"

#include <QImage>
#include <cstddef>
#include <cstdint>

namespace vantrel::platform {

pixels::Bitmap BitmapOf(QImage& surface) {
    return {reinterpret_cast<std::uint32_t*>(surface.bits()), surface.width(), surface.height(),
            static_cast<std::ptrdiff_t>(surface.bytesPerLine() / 4)};
}

}  // namespace vantrel::platform
