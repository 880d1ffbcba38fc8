/*
 * Reads the coast file and hands its points to the model only when the read reports no error.
 */
#include "GivenCoastFile.h"

#include <utility>

#include "CoastFile.h"
#include "model/ShoreModel.h"

namespace vantrel::coast {

std::string GiveCoastFile(const std::string& path) {
    CoastFileResult read = ReadCoastFile(path);
    if (!read.error.empty()) return read.error;
    SetGivenCoast(std::move(read.points));
    return {};
}

}  // namespace vantrel::coast
