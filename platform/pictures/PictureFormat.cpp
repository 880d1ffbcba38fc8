/*
 * Maps a file name's ending, in either case, to a picture format through one table searched in
 * order. PictureFormatOfName gives the format we write for that ending, and OtherFormatOfName
 * gives the table's name for any format other than the one asked for.
 */
#include "PictureFormat.h"

#include "text/NameEnding.h"

namespace vantrel::platform {
namespace {

struct Ending {
    std::string_view ending, format;
    std::optional<PictureFormat> ours;  // none: a format we do not write
};

constexpr Ending Endings[] = {
    {".png", "PNG", PictureFormat::Png}, {".svg", "SVG", PictureFormat::Svg}, {".jpg", "JPEG", std::nullopt},
    {".jpeg", "JPEG", std::nullopt},     {".gif", "GIF", std::nullopt},       {".bmp", "BMP", std::nullopt},
    {".tif", "TIFF", std::nullopt},      {".tiff", "TIFF", std::nullopt},     {".webp", "WebP", std::nullopt},
};

const Ending* endingOf(std::string_view name) {
    for (const Ending& e : Endings)
        if (text::EndsWithNoCase(name, e.ending)) return &e;
    return nullptr;
}

}  // namespace

std::optional<PictureFormat> PictureFormatOfName(std::string_view name) {
    const Ending* e = endingOf(name);
    return e ? e->ours : std::nullopt;
}

std::string_view OtherFormatOfName(std::string_view name, PictureFormat format) {
    const Ending* e = endingOf(name);
    // An unknown ending gives a null pointer and so the empty view, as does the asked format's own
    // ending: "beach.svg" with Svg is empty, but with Png it is "SVG".
    return e && e->ours != format ? e->format : std::string_view();
}

}  // namespace vantrel::platform
