// What a coast reading gave, as the tests compare it: the error line, empty
// for a coast, and the points, none for a refusal.
#pragma once

#include <string>
#include <vector>

#include "coast/CoastFile.h"

namespace vantrel::coast {

inline std::string ErrorOf(const CoastFileResult& read) { return read ? std::string() : read.error(); }

inline std::vector<Point> PointsOf(const CoastFileResult& read) { return read ? *read : std::vector<Point>(); }

}  // namespace vantrel::coast
