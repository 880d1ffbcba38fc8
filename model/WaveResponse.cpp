#include "WaveResponse.h"

#include "numerics/ElementaryFunctions.h"

namespace vantrel {
namespace {

// The double nearest pi, and the two factors whose product is 1/180, each held
// in extended: the height formula takes these fixed steps.
constexpr double Pi = 3.141592653589793;
constexpr Extended OneEightieth = 1.0L / 80.0L;
constexpr Extended FourNinths = 4.0L / 9.0L;

// The whole-degree winds the sliders and the tools offer.
constexpr std::size_t WindsOfTheCircle = WindDirectionMax - WindDirectionMin + 1;

}  // namespace

SegmentCosine CosineOfDifference(double windDifference, CosineLookUp lookUp) {
    SegmentCosine s;
    s.PhaseTerm = ToDouble((static_cast<Extended>(windDifference) * Pi) * OneEightieth);
    const double radians = ToDouble(FourNinths * s.PhaseTerm);
    s.Cosine = lookUp == CosineLookUp::Kept ? CosExt(radians) : CosExtFresh(radians);
    return s;
}

CosineLookUp CosineLookUpFor(const TCoastline& coast) {
    const auto arguments = static_cast<std::size_t>(coast.SegmentCount()) * WindsOfTheCircle;
    return arguments <= KeptSineCosineArguments ? CosineLookUp::Kept : CosineLookUp::Fresh;
}

WaveResponseSteps::WaveResponseSteps(const TCoastline& coast, WaveInputs inputs, TWaveResponse& out)
    : coast_(coast), inputs_(inputs), out_(out), lookUp_(CosineLookUpFor(coast)) {
    const auto segments = static_cast<std::size_t>(coast.SegmentCount());
    out_.WindDifference.resize(segments);
    out_.ShoreWaveHeight.resize(segments);
    out_.MaxShoreWaveHeight = +0.0;
}

void WaveResponseSteps::Difference(int i) {
    out_.WindDifference[i] = ToDouble(static_cast<Extended>(inputs_.WindDirectionDeg) - coast_.SegmentAngleDeg[i]);
}

void WaveResponseSteps::Height(int i) {
    const SegmentCosine s = CosineOfDifference(out_.WindDifference[i], lookUp_);
    out_.PhaseTerm = s.PhaseTerm;
    out_.ShoreWaveHeight[i] = ToDouble(s.Cosine * (0.5 * inputs_.SeaWaveHeight));
    // Written as "not >=" so that an equal height, and -0 against +0, keep the maximum.
    if (!(out_.MaxShoreWaveHeight >= out_.ShoreWaveHeight[i])) out_.MaxShoreWaveHeight = out_.ShoreWaveHeight[i];
}

void ComputeWaveResponse(const TCoastline& coast, WaveInputs inputs, TWaveResponse& out) {
    WaveResponseSteps steps(coast, inputs, out);
    for (int i = 0, n = coast.SegmentCount(); i < n; ++i) {
        steps.Difference(i);
        steps.Height(i);
    }
}

TWaveResponse ComputeWaveResponse(const TCoastline& coast, WaveInputs inputs) {
    TWaveResponse response;
    ComputeWaveResponse(coast, inputs, response);
    return response;
}

}  // namespace vantrel
