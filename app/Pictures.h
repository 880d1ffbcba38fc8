// The client area as pictures, until the platform's pictures room provides
// them (platform/pictures/Pictures.h, the same two functions): this file and
// PicturesStandIn.cpp then go, and the app links the room instead.
#pragma once

#include <string>

#include "Form.h"

namespace vantrel::platform {

// The client area as the user sees it, controls included, as PNG bytes;
// throws Exception on failure.
std::string PictureAsPng(TForm& form);
// The same picture as an SVG document.
std::string PictureAsSvg(const TForm& form);

}  // namespace vantrel::platform
