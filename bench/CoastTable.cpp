// coast_table COAST_FILE [vantrel-table options]: vantrel-table's table on the
// coast read from a coast file (CSV or GeoJSON), for the benchmarks of long
// coasts. The coast's points go to the model as the reader gives them.
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "coast/CoastFile.h"
#include "model/ShoreModel.h"
#include "files/OutOfMemory.h"
#include "tools/table/TableOptions.h"
#include "tools/table/TableOutput.h"

int main(int argc, char** argv) {
    using namespace vantrel;
    files::ExitWhenMemoryRunsOut("coast-table");
    if (argc < 2) {
        std::fprintf(stderr, "usage: coast_table COAST_FILE [vantrel-table options]\n");
        return 2;
    }
    coast::CoastFileResult read = coast::ReadCoastFile(argv[1]);
    if (!read) {
        std::fprintf(stderr, "coast_table: %s\n", read.error().c_str());
        return 2;
    }
    const std::vector<std::string_view> args(argv + 2, argv + argc);
    const Result<tabletool::TableOptions> parsed = tabletool::ParseTableOptions(args);
    if (!parsed) {
        std::fprintf(stderr, "coast_table: %s\n", parsed.error().c_str());
        return 2;
    }
    SetGivenCoast(std::move(*read));
    const TCoastline& coast = GivenCoastline();
    tabletool::BufferedOutput out(STDOUT_FILENO);
    if (tabletool::WriteTable(*parsed, coast, out)) return 0;
    std::fprintf(stderr, "coast_table: cannot write to standard output: %s\n", std::strerror(out.Error()));
    return 1;
}
