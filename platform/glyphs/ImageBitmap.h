// A Qt image's pixels as the pixel rules take them.
#pragma once

#include "platform/pixels/Bitmap.h"

class QImage;

namespace vantrel::platform {

// The surfaces are QImage::Format_RGB32: one 32-bit pixel each.
pixels::Bitmap BitmapOf(QImage& surface);

}  // namespace vantrel::platform
