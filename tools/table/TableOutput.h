// Streams the table to a file descriptor through one large reused buffer, so
// memory stays constant whatever the range, and reports every failed write.
#pragma once

#include "files/BufferedOutput.h"
#include "model/Coastline.h"
#include "TableOptions.h"

namespace vantrel::tabletool {

// The table goes out through the programs' one buffered writer.
using files::BufferedOutput;

// Computes every update of the options' ranges on the coastline and writes
// the table, in the same bytes whichever way the work is shared: where there
// is enough of it, a second thread computes every other run of updates
// (should no thread start, this one does all). Memory stays bounded by the
// coast, whatever the ranges. False when a write failed (see
// BufferedOutput::Error).
bool WriteTable(const TableOptions& options, const TCoastline& coast, BufferedOutput& out);

}  // namespace vantrel::tabletool
