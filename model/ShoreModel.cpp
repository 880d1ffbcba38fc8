#include "ShoreModel.h"

#include <optional>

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

void SetGivenCoast(std::vector<Point> vertices) { given() = CoastlineFrom(std::move(vertices)); }

void ResetGivenCoast() { given().reset(); }

const TCoastline& GivenCoastline() { return given() ? *given() : builtIn(); }

void InitialiseCoastline() { static_cast<TCoastline&>(ShoreModel) = GivenCoastline(); }

void ComputeWaveResponse() { ComputeWaveResponse(ShoreModel, ShoreModel.Inputs(), ShoreModel); }

}  // namespace vantrel
