#include "GeographicFit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "Equirectangular.h"
#include "MidLatitudeSailing.h"

namespace vantrel {
namespace {

struct Extent {
    double low = std::numeric_limits<double>::infinity();
    double high = -std::numeric_limits<double>::infinity();
    void Take(double v) { low = std::min(low, v), high = std::max(high, v); }
    double Size() const { return high - low; }
    double Middle() const { return (low + high) / 2; }
};

// Halves go up, so that the rounding needs no tie rule of the library's; v
// is far below 2^52, where adding a half is exact.
std::int32_t Nearest(double v) { return static_cast<std::int32_t>(std::floor(v + 0.5)); }

// The largest scale at which extent spans no more than room pixels; none
// (infinity) for an extent of zero, which any scale fits.
double ScaleFor(const Extent& e, int room) {
    return e.Size() > 0 ? room / e.Size() : std::numeric_limits<double>::infinity();
}

}  // namespace

FittedCoast FitToDrawing(std::span<const Position> positions) {
    FittedCoast fitted;
    if (positions.empty()) return fitted;
    const std::vector<PlanePoint> plane = EquirectangularPlane(positions);
    Extent xs, ys;
    for (const PlanePoint& p : plane) xs.Take(p.x), ys.Take(p.y);
    const int width = FitRight - FitLeft, height = FitBottom - FitTop;
    double scale = std::min(ScaleFor(xs, width), ScaleFor(ys, height));
    if (!std::isfinite(scale)) scale = 0;  // every position the same: one pixel, the middle
    const double middleX = FitLeft + width / 2.0, middleY = FitTop + height / 2.0;

    for (std::size_t j = 0; j < positions.size(); ++j) {
        const Point p{Nearest(middleX + scale * (plane[j].x - xs.Middle())),
                      Nearest(middleY + scale * (plane[j].y - ys.Middle()))};
        if (!fitted.pixels.empty() && fitted.pixels.back() == p) continue;
        fitted.pixels.push_back(p);
        fitted.kept.push_back(positions[j]);
    }
    return fitted;
}

TCoastline GeographicCoastline(std::span<const Position> positions) {
    FittedCoast fitted = FitToDrawing(positions);
    std::vector<double> directions = MidLatitudeDirections(fitted.kept);
    return CoastlineFrom(std::move(fitted.pixels), std::move(directions));
}

}  // namespace vantrel
