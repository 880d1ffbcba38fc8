// One line of a coast file as it is read: each position taken both as
// pixels and as longitude and latitude, since a GeoJSON document may name
// its frame after its coordinates; the frame picks one reading at the end.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "CoastPointList.h"
#include "shared/CoastPoints.h"
#include "shared/Result.h"

namespace vantrel::coast {

enum class CoastFrame { Pixels, Geographic };

class LineReading {
public:
    // A position of the line begins, and its elements follow.
    void BeginPosition();
    // An element of the position: its text when it is a number, or how a
    // fault describes what it is.
    void Number(std::string_view text);
    void NotANumber(const std::string& described);
    void EndPosition();
    // An element of the line that is no position.
    void NotAPosition(const std::string& described);
    // A fault of the line itself, not of one of its points.
    void Refuse(const std::string& fault);

    std::size_t Positions() const { return positions_; }

    // The points in frame; or the first fault of the line ("point 7: ..."),
    // at place when it is not empty; or why they are no coast, at where. A
    // ring's last point must be its first.
    Result<CoastPoints> Points(CoastFrame frame, const std::string& place, const std::string& where, bool ring);

private:
    struct Reading {
        std::string fault;
        double degrees[2] = {0, 0};
        Point point;
    };
    void fault(Reading& r, const std::string& fault);
    void bothFault(const std::string& fault);

    CoastPointList pixels_;
    PositionList places_;
    Reading pixel_, place_;
    std::size_t positions_ = 0;  // met so far; the last is the one being read
    std::size_t elements_ = 0;   // of that position
};

}  // namespace vantrel::coast
