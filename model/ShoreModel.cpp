#include "ShoreModel.h"

#include "Extended.h"

namespace vantrel {

TShoreModel ShoreModel;

namespace {

constexpr std::array<Point, PointCount> Coastline{{
    {60, 0},    {65, 3},    {92, 36},   {103, 38},  {114, 50},  {172, 140}, {171, 145}, {178, 147},
    {196, 173}, {211, 197}, {224, 219}, {237, 248}, {240, 265}, {244, 276}, {252, 308}, {256, 311},
    {264, 341}, {275, 391}, {278, 414}, {281, 426}, {283, 456}, {277, 471}, {270, 472}, {260, 480},
    {263, 492}, {264, 502}, {273, 512}, {279, 526}, {282, 557}, {284, 561}, {282, 570}, {285, 575},
}};

constexpr Point WindIndicatorCentre{90, 260};
constexpr std::int32_t BeachOffsetY = 20;

// The double nearest pi, and the two factors whose product is 1/180, each held
// in extended: the height formula takes these fixed steps.
constexpr double Pi = 3.141592653589793;
constexpr Extended OneEightieth = 1.0L / 80.0L;
constexpr Extended FourNinths = 4.0L / 9.0L;

}  // namespace

void InitialiseCoastline() {
    TShoreModel& m = ShoreModel;
    m.CoastPoints = Coastline;
    for (int j = 0; j < SegmentCount; ++j) {
        const Point a = m.CoastPoints[j], b = m.CoastPoints[j + 1];
        m.Midpoints[j] = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    }
    for (int j = 0; j < SegmentCount; ++j) {
        const Point a = m.CoastPoints[j], b = m.CoastPoints[j + 1];
        m.SegmentAngleRad[j] = ToDouble(Atan2Ext(b.y - a.y, b.x - a.x));
    }
    for (int j = 0; j < SegmentCount; ++j) m.SegmentAngleDeg[j] = ToDouble(RadToDeg(m.SegmentAngleRad[j]));
    m.Midpoints[WindCentreSlot] = WindIndicatorCentre;
    m.PlotOffsetY = BeachOffsetY;
}

void StartWaveResponse() { ShoreModel.MaxShoreWaveHeight = +0.0; }

void ComputeWindDifference(int i) {
    TShoreModel& m = ShoreModel;
    m.WindDifference[i] = ToDouble(static_cast<Extended>(m.WindDirectionDeg) - m.SegmentAngleDeg[i]);
}

void ComputeShoreWaveHeight(int i) {
    TShoreModel& m = ShoreModel;
    m.PhaseTerm = ToDouble((static_cast<Extended>(m.WindDifference[i]) * Pi) * OneEightieth);
    const double radians = ToDouble(FourNinths * m.PhaseTerm);
    const Extended c = CosExt(radians);
    m.ShoreWaveHeight[i] = ToDouble(c * (0.5 * m.SeaWaveHeight));
    // Written as "not >=" so that an equal height, and -0 against +0, keep the maximum.
    if (!(m.MaxShoreWaveHeight >= m.ShoreWaveHeight[i])) m.MaxShoreWaveHeight = m.ShoreWaveHeight[i];
}

void ComputeWaveResponse() {
    StartWaveResponse();
    for (int i = 0; i < SegmentCount; ++i) {
        ComputeWindDifference(i);
        ComputeShoreWaveHeight(i);
    }
}

}  // namespace vantrel
