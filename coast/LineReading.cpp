/*
 * Reads each position twice at once, as pixels and as degrees, and each reading keeps its own
 * first fault. Callers bracket every position with BeginPosition and EndPosition and feed its
 * elements through Number or NotANumber. EndPosition adds the point to each list whose reading has
 * no fault yet, and Points returns the result for one frame.
 */
#include "LineReading.h"

#include "CoastFile.h"
#include "Coordinate.h"

namespace vantrel::coast {
namespace {

// A position's coordinates: two, and an altitude that is ignored.
constexpr std::size_t LeastCoordinates = 2, MostCoordinates = 3;

std::string At(const std::string& where, std::string_view fault) {
    return where.empty() ? std::string{fault} : where + ": " + std::string{fault};
}

}  // namespace

void LineReading::fault(Reading& r, const std::string& fault) {
    // Keeps only a reading's first fault, prefixed with the current position's number counted from
    // 1.
    if (r.fault.empty()) r.fault = "point " + std::to_string(positions_) + ": " + fault;
}

void LineReading::bothFault(const std::string& f) {
    fault(pixel_, f);
    fault(place_, f);
}

// A fault of the line has no point number, and it likewise fills only a fault that is still empty.
void LineReading::Refuse(const std::string& f) {
    for (Reading* r : {&pixel_, &place_})
        if (r->fault.empty()) r->fault = f;
}

void LineReading::BeginPosition() {
    ++positions_;
    elements_ = 0;
}

void LineReading::NotAPosition(const std::string& described) {
    // The element that is no position is counted too, so the positions after it keep their
    // numbers.
    ++positions_;
    bothFault("expected a position [x, y], found " + described);
}

void LineReading::Number(std::string_view text) {
    const std::size_t index = elements_++;
    // Only the first two elements are read; a third, the altitude, is only counted.
    if (index >= LeastCoordinates) return;
    if (pixel_.fault.empty()) {
        const Result<std::int32_t> c = ReadCoordinate(text);
        if (!c) fault(pixel_, c.error());
        else (index == 0 ? pixel_.point.x : pixel_.point.y) = *c;
    }
    if (place_.fault.empty()) {
        const Result<double> d = ReadDegrees(text, index == 0 ? Axis::Longitude : Axis::Latitude);
        if (!d) fault(place_, d.error());
        else place_.degrees[index] = *d;
    }
}

void LineReading::NotANumber(const std::string& described) {
    const std::size_t index = elements_++;
    // Elements past the third are not judged, since EndPosition refuses that count anyway.
    if (index >= MostCoordinates) return;
    fault(pixel_, described + (index < LeastCoordinates ? " is not a whole number" : " is not a number"));
    fault(place_, described + " is not a number");
}

void LineReading::EndPosition() {
    // A position [5] gives "1 coordinate, expected 2 or 3" for both readings.
    if (elements_ < LeastCoordinates || elements_ > MostCoordinates) {
        const std::string count = std::to_string(elements_) + (elements_ == 1 ? " coordinate" : " coordinates");
        return bothFault(count + ", expected " + std::to_string(LeastCoordinates) + " or " +
                         std::to_string(MostCoordinates));
    }
    if (pixel_.fault.empty())
        if (const auto added = pixels_.Add(pixel_.point); !added) fault(pixel_, added.error());
    if (place_.fault.empty())
        if (const auto added = places_.Add({place_.degrees[0], place_.degrees[1]}); !added)
            fault(place_, added.error());
}

template <class P>
Result<CoastPoints> Taken(PointListOf<P>& list, const std::string& where, bool ring) {
    if (const auto enough = list.Enough(); !enough) return Unexpected(At(where, enough.error()));
    if (const auto closed = list.Closed(); ring && !closed) return Unexpected(At(where, closed.error()));
    return CoastPoints{list.Take()};
}

Result<CoastPoints> LineReading::Points(CoastFrame frame, const std::string& place, const std::string& where,
                                        bool ring) {
    // Only the reading of the chosen frame matters; any fault in the other reading is ignored.
    const Reading& r = frame == CoastFrame::Pixels ? pixel_ : place_;
    if (!r.fault.empty()) return Unexpected(At(place, r.fault));
    return frame == CoastFrame::Pixels ? Taken(pixels_, where, ring) : Taken(places_, where, ring);
}

}  // namespace vantrel::coast
