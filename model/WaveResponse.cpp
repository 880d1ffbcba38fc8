#include "WaveResponse.h"

namespace vantrel {
namespace {

// The double nearest pi, and the two factors whose product is 1/180, each held
// in extended: the height formula takes these fixed steps.
constexpr double Pi = 3.141592653589793;
constexpr Extended OneEightieth = 1.0L / 80.0L;
constexpr Extended FourNinths = 4.0L / 9.0L;

}  // namespace

SegmentCosine CosineOfDifference(double windDifference) {
    SegmentCosine s;
    s.PhaseTerm = ToDouble((static_cast<Extended>(windDifference) * Pi) * OneEightieth);
    const double radians = ToDouble(FourNinths * s.PhaseTerm);
    s.Cosine = CosExt(radians);
    return s;
}

WaveResponseSteps::WaveResponseSteps(const TCoastline& coast, WaveInputs inputs, TWaveResponse& out)
    : coast_(coast), inputs_(inputs), out_(out) {
    out_.MaxShoreWaveHeight = +0.0;
}

void WaveResponseSteps::Difference(int i) {
    out_.WindDifference[i] = ToDouble(static_cast<Extended>(inputs_.WindDirectionDeg) - coast_.SegmentAngleDeg[i]);
}

void WaveResponseSteps::Height(int i) {
    const SegmentCosine s = CosineOfDifference(out_.WindDifference[i]);
    out_.PhaseTerm = s.PhaseTerm;
    out_.ShoreWaveHeight[i] = ToDouble(s.Cosine * (0.5 * inputs_.SeaWaveHeight));
    // Written as "not >=" so that an equal height, and -0 against +0, keep the maximum.
    if (!(out_.MaxShoreWaveHeight >= out_.ShoreWaveHeight[i])) out_.MaxShoreWaveHeight = out_.ShoreWaveHeight[i];
}

TWaveResponse ComputeWaveResponse(const TCoastline& coast, WaveInputs inputs) {
    TWaveResponse response;
    WaveResponseSteps steps(coast, inputs, response);
    for (int i = 0; i < SegmentCount; ++i) {
        steps.Difference(i);
        steps.Height(i);
    }
    return response;
}

}  // namespace vantrel
