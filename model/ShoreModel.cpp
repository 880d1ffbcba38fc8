/*
 * Keeps the process-wide coast setting and the one model instance: a given coast, if any, is held
 * in an optional and the built-in coastline is computed lazily, once. GivenCoastline picks between
 * them, InitialiseCoastline copies the choice into the model, and ComputeWaveResponse feeds the
 * model to itself.
 */
#include "ShoreModel.h"

#include <optional>

#include "GeographicFit.h"

namespace vantrel {
namespace {

// Empty while the coast is the built-in one.
std::optional<TCoastline>& given() {
    static std::optional<TCoastline> coast;
    return coast;
}

const TCoastline& builtIn() {
    static const TCoastline coast = BuiltInCoastline();
    return coast;
}

}  // namespace

TShoreModel ShoreModel;

// CoastlineFrom runs before the assignment, so when it throws the optional keeps its previous
// coast.
void SetGivenCoast(std::vector<Point> vertices) { given() = CoastlineFrom(std::move(vertices)); }

void SetGivenCoast(CoastPoints points) {
    if (auto* pixels = std::get_if<std::vector<Point>>(&points)) return SetGivenCoast(std::move(*pixels));
    given() = GeographicCoastline(std::get<std::vector<Position>>(points));
}

void ResetGivenCoast() { given().reset(); }

const TCoastline& GivenCoastline() { return given() ? *given() : builtIn(); }

// Assigns through the TCoastline base only, so the wave response and slider fields stay as they
// were.
void InitialiseCoastline() { static_cast<TCoastline&>(ShoreModel) = GivenCoastline(); }

void ComputeWaveResponse() { ComputeWaveResponse(ShoreModel, ShoreModel.Inputs(), ShoreModel); }

}  // namespace vantrel
