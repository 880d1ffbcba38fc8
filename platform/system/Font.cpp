#include "Font.h"

#include <QFont>
#include <QRawFont>
#include <cstdlib>
#include <map>
#include <utility>

#include "Descriptors.h"

namespace vantrel::platform {

QFont ToQFont(const TFont& font) {
    const QString family =
        font.Name == "MS Sans Serif" ? QStringLiteral("Liberation Sans") : QString::fromStdString(font.Name);
    QFont f(family);
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::abs(font.Height));
    f.setBold(font.Bold);
    f.setStyleStrategy(static_cast<QFont::StyleStrategy>(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    f.setHintingPreference(QFont::PreferFullHinting);
    f.setKerning(false);
    return f;
}

struct HeldFaces::Faces {
    std::map<std::pair<std::string, bool>, QRawFont> byName;
};

HeldFaces::HeldFaces() : faces_(std::make_unique<Faces>()) {}

HeldFaces::~HeldFaces() = default;

std::string HeldFaces::Hold(const TFont& font) {
    const std::pair<std::string, bool> key{font.Name, font.Bold};
    if (faces_->byName.contains(key)) return {};
    const QFont face = ToQFont(font);
    const QRawFont raw = QRawFont::fromFont(face);
    // Where no file of it could be read, Qt's stand-in draws boxes and has
    // none of a font file's tables; every face Qt reads from a file here
    // (TrueType, OpenType) has a character map.
    if (raw.isValid() && !raw.fontTable("cmap").isEmpty()) {
        faces_->byName.emplace(key, raw);
        return {};
    }
    std::string reason = DescriptorShortage(1);
    if (reason.empty()) reason = "no file of it, or of a face in its place, can be read";
    return "cannot load the font \"" + face.family().toStdString() + "\": " + reason;
}

void HeldFaces::Clear() { faces_->byName.clear(); }

}  // namespace vantrel::platform
