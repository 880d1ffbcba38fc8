// A coast in longitude and latitude drawn where the built-in coast is: an
// equirectangular projection at the middle of its latitude range, north up,
// fitted whole into the box the built-in coast's points span, rounded to
// whole model pixels.
#pragma once

#include <span>
#include <vector>

#include "Coastline.h"
#include "shared/Point.h"
#include "shared/Position.h"

namespace vantrel {

// The box, model pixels, both edges included: the built-in coast's extremes.
inline constexpr int FitLeft = 60, FitRight = 285, FitTop = 0, FitBottom = 575;

struct FittedCoast {
    std::vector<Point> pixels;   // one a kept position, no two consecutive ones equal
    std::vector<Position> kept;  // the positions drawn, as read
};

// On the coast's equirectangular plane (Equirectangular.h), one scale for x and
// y, the largest that fits the box; the coast's extent centred in it; each
// coordinate rounded to the nearest pixel, halves up. A position that lands
// on the pixel of the one kept before it is dropped, so every segment has a
// length on the screen. Positions that are not at least two distinct ones
// give fewer than two pixels.
FittedCoast FitToDrawing(std::span<const Position> positions);

// The coastline of the fitted pixels, each segment's direction from the kept
// positions by mid-latitude sailing. Throws std::invalid_argument when fewer
// than two pixels remain.
TCoastline GeographicCoastline(std::span<const Position> positions);

}  // namespace vantrel
