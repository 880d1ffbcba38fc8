// What the window should show, worked out by the independent reference
// (tests/model/Reference) and never by the program's own model: the numbers
// of an update and of "Beach and Angles", written with a given decimal symbol.
#pragma once

#include <QList>
#include <QStringList>
#include <string>

namespace vantrel::testing {

struct ReferenceUpdate {
    QStringList differences, heights;  // segments 0 to 30
    QString maximum;
    QList<uint> colours;  // of the thick coast, 0x00BBGGRR
};
ReferenceUpdate ReferenceUpdateOf(double seaWaveHeight, double windDeg, const std::string& separator = ".");

struct ReferenceBeach {
    QStringList radians, degrees;  // segments 0 to 30
};
ReferenceBeach ReferenceBeachColumns(const std::string& separator = ".");

}  // namespace vantrel::testing
