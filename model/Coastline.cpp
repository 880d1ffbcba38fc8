#include "Coastline.h"

#include "Extended.h"

namespace vantrel {
namespace {

constexpr std::array<Point, PointCount> Vertices{{
    {60, 0},    {65, 3},    {92, 36},   {103, 38},  {114, 50},  {172, 140}, {171, 145}, {178, 147},
    {196, 173}, {211, 197}, {224, 219}, {237, 248}, {240, 265}, {244, 276}, {252, 308}, {256, 311},
    {264, 341}, {275, 391}, {278, 414}, {281, 426}, {283, 456}, {277, 471}, {270, 472}, {260, 480},
    {263, 492}, {264, 502}, {273, 512}, {279, 526}, {282, 557}, {284, 561}, {282, 570}, {285, 575},
}};

constexpr Point WindIndicatorCentre{90, 260};
constexpr std::int32_t BeachOffsetY = 20;

}  // namespace

TCoastline BuiltInCoastline() {
    TCoastline c;
    c.CoastPoints = Vertices;
    for (int j = 0; j < SegmentCount; ++j) {
        const Point a = c.CoastPoints[j], b = c.CoastPoints[j + 1];
        c.Midpoints[j] = {(a.x + b.x) / 2, (a.y + b.y) / 2};
    }
    for (int j = 0; j < SegmentCount; ++j) {
        const Point a = c.CoastPoints[j], b = c.CoastPoints[j + 1];
        c.SegmentAngleRad[j] = ToDouble(Atan2Ext(b.y - a.y, b.x - a.x));
    }
    for (int j = 0; j < SegmentCount; ++j) c.SegmentAngleDeg[j] = ToDouble(RadToDeg(c.SegmentAngleRad[j]));
    c.Midpoints[WindCentreSlot] = WindIndicatorCentre;
    c.PlotOffsetY = BeachOffsetY;
    return c;
}

}  // namespace vantrel
