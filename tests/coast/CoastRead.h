// What a coast reading gave, as the tests compare it: the error line, empty
// for a coast, and the points, none for a refusal.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "coast/CoastFile.h"

namespace vantrel::coast {

inline std::string ErrorOf(const CoastFileResult& read) { return read ? std::string() : read.error(); }

// The pixels read; none for a refusal or a coast in longitude and latitude.
inline std::vector<Point> PointsOf(const CoastFileResult& read) {
    const auto* pixels = read ? std::get_if<std::vector<Point>>(&*read) : nullptr;
    return pixels ? *pixels : std::vector<Point>();
}

// The longitudes and latitudes read; none for a refusal or a coast in pixels.
inline std::vector<Position> PositionsOf(const CoastFileResult& read) {
    const auto* places = read ? std::get_if<std::vector<Position>>(&*read) : nullptr;
    return places ? *places : std::vector<Position>();
}

// How many points were read, of either frame.
inline std::size_t CountOf(const CoastFileResult& read) {
    return read ? std::visit([](const auto& points) { return points.size(); }, *read) : 0;
}

}  // namespace vantrel::coast
