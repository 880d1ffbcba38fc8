// A place on the Earth as a coast file gives it: longitude and latitude in
// decimal degrees (WGS 84), east and north positive, each the double read
// from the file. The geographic twin of Point.
#pragma once

namespace vantrel {

struct Position {
    double longitude = 0;  // -180..180
    double latitude = 0;   // -90..90
    friend bool operator==(const Position&, const Position&) = default;
};

}  // namespace vantrel
