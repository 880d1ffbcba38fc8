// An independent, slow reference for the shore model's numbers.
//
// Every step is an MPFR operation whose result is rounded explicitly: to 64
// bits where the model computes in extended, to a double where it stores.
// Sine, cosine and arc tangent are evaluated with 256 bits and then rounded
// once to 64. Nothing here calls the model's own helpers, so a fault in them
// cannot hide in the reference as well.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace reference {

// The beach line, vertex by vertex, in model pixels (x right, y down).
struct Vertex {
    int x, y;
};
inline constexpr Vertex Coastline[32] = {
    {60, 0},    {65, 3},    {92, 36},   {103, 38},  {114, 50},  {172, 140}, {171, 145}, {178, 147},
    {196, 173}, {211, 197}, {224, 219}, {237, 248}, {240, 265}, {244, 276}, {252, 308}, {256, 311},
    {264, 341}, {275, 391}, {278, 414}, {281, 426}, {283, 456}, {277, 471}, {270, 472}, {260, 480},
    {263, 492}, {264, 502}, {273, 512}, {279, 526}, {282, 557}, {284, 561}, {282, 570}, {285, 575},
};

// The stored directions of a segment with integer run dx and rise dy.
struct Direction {
    double radians;
    double degrees;
};
Direction SegmentDirection(int dx, int dy);

// Any coastline's geometry from its vertices: each segment's midpoint, the
// half of each sum truncated toward zero, and its stored directions.
struct Geometry {
    std::vector<Vertex> midpoints;
    std::vector<Direction> directions;
};
Geometry CoastGeometry(const std::vector<Vertex>& vertices);

// The stored direction, radians, of a segment from (lon1, lat1) to (lon2,
// lat2) in degrees, by mid-latitude sailing: the longitude difference (64
// bits, wrapped into (-180, 180] at 64 bits), the mean latitude (64 bits),
// its radians (64 bits), the run (the stored difference times the cosine of
// the stored radians, 64 bits) and the rise (64 bits), each stored as a
// double, then the arc tangent rounded once to 64 bits and stored.
double MidLatitudeDirection(double lon1, double lat1, double lon2, double lat2);

// Everything the wave response computes for one segment before the wave
// height at sea enters.
struct SegmentTerms {
    double difference;   // wind minus segment direction, degrees, as stored
    double phase;        // the stored intermediate, difference times pi/80
    double argument;     // the cosine's argument, radians, as a double
    long double cosine;  // cos(argument) rounded once to 64 bits (exact in long double)
};
SegmentTerms ComputeSegmentTerms(double windDeg, double segmentDeg);

// The stored shore height for a 64-bit cosine and a wave height at sea.
double ShoreHeight(long double cosine, double seaWaveHeight);

// Every segment's terms on the built-in coastline for one wind direction.
std::vector<SegmentTerms> BuiltInTerms(double windDeg);

// One update's shore heights from the segments' cosines, and their maximum,
// folded as the wave response folds them: it starts at +0, and an equal
// height (-0 against +0 too) leaves it as it was.
struct Heights {
    std::vector<double> height;
    double max = +0.0;
};
Heights UpdateHeights(const std::vector<long double>& cosines, double seaWaveHeight);

// Stored radians to stored degrees: 180/pi rounded to 64 bits, the product
// rounded to 64 bits and then stored as a double.
double RadiansToDegrees(double radians);

// Degrees to radians with pi/180 rounded to 64 bits, the product rounded to
// 64 bits and then stored as a double.
double DegreesToRadians(double degrees);

// sin and cos of a double, 256 bits rounded once to 64.
long double Sine(double x);
long double Cosine(double x);

// The shown text of a number: 18 digits from one extended scaling, cut to 15
// with the 16th digit rounding half up, fixed or scientific notation.
std::string NumberText(double value, std::string_view separator = ".");

// The ramp colour (0x00BBGGRR) of value against top, both whole numbers.
std::uint32_t HeightColour(std::int32_t top, std::int32_t value);

// A point of the wind needle, length pixels from centre along an angle in
// radians: centre + sign * (sin, cos) * length, the sine and cosine rounded
// once to 64 bits, each product and sum rounded to 64 bits, then truncated
// toward zero. Sign -1 gives the front half, +1 the back.
Vertex NeedlePoint(Vertex centre, double angle, int length, int sign);

}  // namespace reference
