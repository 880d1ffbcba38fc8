// The shore model: the fixed coastline, the wave response computed on it for
// one wind direction and wave height at sea, and the state they share.
//
// One instance with static storage, every field zero at program start. The
// routines take no parameters and work on that state, in the order and with
// the roundings described beside each of them.
#pragma once

#include <array>
#include <cstdint>

#include "Geometry.h"

namespace vantrel {

inline constexpr int SegmentCount = 31;
inline constexpr int PointCount = SegmentCount + 1;
inline constexpr int WindCentreSlot = SegmentCount;  // Midpoints[31]

struct TShoreModel {
    std::array<Point, PointCount> CoastPoints{};  // beach vertices, model pixels
    std::array<Point, PointCount> Midpoints{};    // 0..30 segment midpoints; 31 the wind indicator's centre
    std::array<double, SegmentCount> SegmentAngleRad{};
    std::array<double, SegmentCount> SegmentAngleDeg{};
    std::array<double, SegmentCount> WindDifference{};   // wind minus segment direction, degrees
    std::array<double, SegmentCount> ShoreWaveHeight{};  // wave height reaching each segment
    double MaxShoreWaveHeight = 0;  // largest ShoreWaveHeight of the latest update, never below 0
    double SeaWaveHeight = 0;       // 0 until the wave-height slider first reports
    double WindDirectionDeg = 0;    // degrees, 0..360
    double WindAngle = 0;           // radians of the indicator being drawn
    double PreviousWindAngle = 0;   // radians of the indicator drawn last
    double PhaseTerm = 0;           // intermediate of the height formula
    std::int32_t PlotOffsetY = 0;   // added to every model y of the beach and its columns
};

extern TShoreModel ShoreModel;

// Stores the built-in coastline, its midpoints and segment directions, the
// wind indicator's centre and the plot offset; touches nothing else.
void InitialiseCoastline();

// Fills WindDifference, PhaseTerm, ShoreWaveHeight and MaxShoreWaveHeight
// from SeaWaveHeight, WindDirectionDeg and SegmentAngleDeg.
void ComputeWaveResponse();

// The steps of ComputeWaveResponse, for a caller that draws each difference as
// soon as it is known: reset the maximum, then for each segment in order the
// difference and then the height with the running maximum.
void StartWaveResponse();
void ComputeWindDifference(int segment);
void ComputeShoreWaveHeight(int segment);

}  // namespace vantrel
