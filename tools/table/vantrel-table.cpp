// vantrel-table: the shore model's results for ranges of wave heights and
// wind directions, as JSON lines or CSV. Exit 0 done, 1 output failed or
// memory ran out, 2 bad arguments. SIGPIPE keeps its default, as for any
// filter: a reader that stops early (| head) ends the run without a word.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <unistd.h>

#include "cli/Answer.h"
#include "coast/CoastFile.h"
#include "model/ShoreModel.h"
#include "files/OutOfMemory.h"
#include "TableOptions.h"
#include "TableOutput.h"

namespace {

using namespace vantrel::tabletool;
using vantrel::Result;
using vantrel::files::MemoryUse;

Result<TableOptions> parseArguments(int argc, char** argv) {
    const MemoryUse use("the arguments");
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return ParseTableOptions(args);
}

int finished(BufferedOutput& out, bool written) {
    if (written) return 0;
    std::fprintf(stderr, "vantrel-table: cannot write to standard output: %s\n", std::strerror(out.Error()));
    return 1;
}

// The usage or the version line, whole or with the reason it could not be.
int printAnswer(const char* what, std::string_view (*text)()) {
    const MemoryUse use(what);
    return vantrel::cli::PrintAnswer("vantrel-table", text());
}

static_assert(BufferedOutput::DefaultCapacity == std::size_t{1} << 20, "the report below names the size");

BufferedOutput tableOutput() {
    const MemoryUse use("the 1 MiB output buffer");
    return BufferedOutput(STDOUT_FILENO);
}

// The coast the program was given, its coastline computed on first use.
const vantrel::TCoastline& givenCoast() {
    const MemoryUse use("the coastline");
    return vantrel::GivenCoastline();
}

}  // namespace

int main(int argc, char** argv) {
    vantrel::files::ExitWhenMemoryRunsOut("vantrel-table");
    const Result<TableOptions> parsed = parseArguments(argc, argv);
    if (!parsed) {
        std::fprintf(stderr, "%s\n", parsed.error().c_str());
        return 2;
    }
    const TableOptions& options = *parsed;

    // Past a file-size limit a write fails with EFBIG and is reported like any
    // other failure, instead of the signal ending the run without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    if (options.help) return printAnswer("the usage text", TableUsage);
    if (options.version) return printAnswer("the version line", TableVersion);
    if (options.coast) {
        const MemoryUse use("the coast");
        vantrel::coast::CoastFileResult read =
            vantrel::coast::ReadCoastFile(*options.coast, options.feature, options.simplify);
        if (!read) {
            std::fprintf(stderr, "vantrel-table: %s\n", read.error().c_str());
            return 2;
        }
        vantrel::SetGivenCoast(std::move(*read));
    }
    BufferedOutput out = tableOutput();
    return finished(out, WriteTable(options, givenCoast(), out));
}
