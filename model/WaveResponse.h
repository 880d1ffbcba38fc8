// The wave response: for one wave height at sea and one wind direction, each
// segment's difference from the wind, the wave height that reaches it, and
// the largest of those heights. It reads nothing but its arguments.
//
// The height is half the wave height at sea times the cosine of the
// difference, computed in fixed steps with fixed roundings, which decide the
// last shown digits (see CosineOfDifference).
#pragma once

#include <vector>

#include "Coastline.h"
#include "numerics/Extended.h"

namespace vantrel {

// The inputs' ranges: the window's sliders offer these (its stored layout
// sets the same Min and Max) and the tools accept them.
inline constexpr int SeaWaveHeightMin = 1, SeaWaveHeightMax = 30;
inline constexpr int WindDirectionMin = 0, WindDirectionMax = 360;

struct WaveInputs {
    double SeaWaveHeight = 0;     // the wave-height slider's position; 0 before it first reports
    double WindDirectionDeg = 0;  // the wind slider's position, degrees 0..360
};

// One entry per segment of the coastline it was computed on; empty before
// the first update.
struct TWaveResponse {
    std::vector<double> WindDifference;   // wind minus segment direction, degrees
    std::vector<double> ShoreWaveHeight;  // wave height reaching each segment
    double MaxShoreWaveHeight = 0;        // largest ShoreWaveHeight, never below 0
    double PhaseTerm = 0;                 // intermediate of the height formula, for the segment computed last
};

// From a difference in degrees to its cosine: PhaseTerm = (difference * pi) *
// 1/80, the argument 4/9 * PhaseTerm in radians, each step in extended and
// rounded to double where stored, then the correctly rounded cosine. It
// depends on the difference alone, so it serves every height at sea. Fresh
// evaluates the cosine without looking it up (CosExtFresh): the same value.
struct SegmentCosine {
    double PhaseTerm = 0;
    Extended Cosine = 0;
};
enum class CosineLookUp { Kept, Fresh };
SegmentCosine CosineOfDifference(double windDifference, CosineLookUp lookUp = CosineLookUp::Kept);

// How a coast's cosines are best found. Over the wind circle a coast asks
// for one cosine per segment and whole-degree wind; where those are more than
// a thread keeps (KeptSineCosineArguments), a look-up misses nearly every
// time once the cache is full, so the cosines are evaluated afresh.
CosineLookUp CosineLookUpFor(const TCoastline& coast);

// One update taken a segment at a time, for a caller that acts between the
// steps: the wave-height plot draws each difference as soon as it is known.
// Construction sizes out to the coast's segments (reusing its storage) and
// starts the maximum afresh at +0; then, for each segment in order,
// Difference and then Height.
class WaveResponseSteps {
public:
    WaveResponseSteps(const TCoastline& coast, WaveInputs inputs, TWaveResponse& out);

    // WindDifference[segment]: the subtraction in extended, stored as a double.
    void Difference(int segment);
    // PhaseTerm, ShoreWaveHeight[segment] = cosine * (0.5 * sea) stored as a
    // double, and the running maximum, which an equal height, and -0 against
    // +0, leave as it was.
    void Height(int segment);

private:
    const TCoastline& coast_;
    WaveInputs inputs_;
    TWaveResponse& out_;
    CosineLookUp lookUp_;
};

// One whole update on the given coastline, into out, whose storage is reused:
// an update of the same coast allocates nothing.
void ComputeWaveResponse(const TCoastline& coast, WaveInputs inputs, TWaveResponse& out);
TWaveResponse ComputeWaveResponse(const TCoastline& coast, WaveInputs inputs);

}  // namespace vantrel
