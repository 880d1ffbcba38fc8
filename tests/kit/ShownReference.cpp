/*
 * Works out, from the reference model alone, the texts and colours the window should show for one
 * update and for the beach columns, over segments 0 to 30. Each number is written by the
 * reference's NumberText with the given separator. Segment i runs from coastline vertex i to
 * vertex i + 1.
 */
#include "ShownReference.h"

#include <cmath>
#include <cstdint>

#include "tests/model/Reference.h"

namespace vantrel::testing {

namespace {

constexpr int Segments = 31;

reference::Direction directionOf(int i) {
    // With i from 0 to 30, this reads the vertices 0 to 31.
    const reference::Vertex a = reference::Coastline[i], b = reference::Coastline[i + 1];
    return reference::SegmentDirection(b.x - a.x, b.y - a.y);
}

QString text(double value, const std::string& separator) {
    return QString::fromStdString(reference::NumberText(value, separator));
}

}  // namespace

ReferenceUpdate ReferenceUpdateOf(double seaWaveHeight, double windDeg, const std::string& separator) {
    ReferenceUpdate e;
    double heights[Segments];
    // Starting at +0.0 means a set of heights that are all negative still leaves a maximum of
    // +0.0.
    double maximum = +0.0;
    for (int i = 0; i < Segments; ++i) {
        const auto terms = reference::ComputeSegmentTerms(windDeg, directionOf(i).degrees);
        heights[i] = reference::ShoreHeight(terms.cosine, seaWaveHeight);
        if (!(maximum >= heights[i])) maximum = heights[i];
        e.differences << text(terms.difference, separator);
        e.heights << text(heights[i], separator);
    }
    e.maximum = text(maximum, separator);
    // Colours need the final maximum, so they come in a second pass. Both arguments are truncated
    // toward zero: 2.9 gives 2 and -0.5 gives 0.
    for (double h : heights)
        e.colours << reference::HeightColour(static_cast<std::int32_t>(std::trunc(maximum)),
                                             static_cast<std::int32_t>(std::trunc(h)));
    return e;
}

ReferenceBeach ReferenceBeachColumns(const std::string& separator) {
    ReferenceBeach e;
    for (int i = 0; i < Segments; ++i) {
        e.radians << text(directionOf(i).radians, separator);
        e.degrees << text(directionOf(i).degrees, separator);
    }
    return e;
}

}  // namespace vantrel::testing
