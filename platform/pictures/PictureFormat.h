// Which picture format a file's name asks for, by its ending in either case:
// the one rule for the window's Save Picture As and vantrel-replay's
// --png and --svg.
#pragma once

#include <optional>
#include <string_view>

namespace vantrel::platform {

enum class PictureFormat { Png, Svg };

// PNG for ".png", SVG for ".svg" ("Beach.PNG" too); none for any other name.
std::optional<PictureFormat> PictureFormatOfName(std::string_view name);

// The image format other than `format` that the name's ending says, such as
// "JPEG" for "beach.JPG" or "SVG" for "beach.svg" given PNG: the other of
// ours, or a common one we do not write (JPEG, GIF, BMP, TIFF, WebP). Empty
// for the format's own ending, no ending, or one that says no image format.
std::string_view OtherFormatOfName(std::string_view name, PictureFormat format);

}  // namespace vantrel::platform
