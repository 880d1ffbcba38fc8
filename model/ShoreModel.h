// The shore model's state: one instance with static storage, every field zero
// at program start. The window's routines take no parameters and work on it;
// each hands its part of the state to the computation that owns it.
#pragma once

#include <vector>

#include "Coastline.h"
#include "shared/CoastPoints.h"
#include "shared/Point.h"
#include "WaveResponse.h"

namespace vantrel {

// The coastline and the latest wave response, with the inputs that feed it
// and the wind indicator's angles.
struct TShoreModel : TCoastline, TWaveResponse {
    double SeaWaveHeight = 0;      // 0 until the wave-height slider first reports
    double WindDirectionDeg = 0;   // degrees, 0..360
    double WindAngle = 0;          // radians of the indicator being drawn
    double PreviousWindAngle = 0;  // radians of the indicator drawn last

    WaveInputs Inputs() const { return {SeaWaveHeight, WindDirectionDeg}; }
};

extern TShoreModel ShoreModel;

// The coast the program was given, one setting for the whole process: the
// built-in coast until SetGivenCoast, and again after ResetGivenCoast. Its
// coastline is computed once here (a long coast's arc tangents take a while),
// so setting it before the window is shown leaves nothing for FormShow but a
// copy. Throws std::invalid_argument, keeping the coast it had, for what
// CoastlineFrom refuses. A coast in longitude and latitude is fitted into the
// drawing first (GeographicCoastline).
void SetGivenCoast(std::vector<Point> vertices);
void SetGivenCoast(CoastPoints points);
void ResetGivenCoast();
const TCoastline& GivenCoastline();

// Stores the given coast's coastline and touches nothing else.
void InitialiseCoastline();

// Overwrites the wave response from the inputs and directions the model holds.
void ComputeWaveResponse();

}  // namespace vantrel
