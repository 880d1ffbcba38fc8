// vantrel-table: the shore model's results for ranges of wave heights and
// wind directions, as JSON lines or CSV. Exit 0 done, 1 output failed,
// 2 bad arguments.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "TableOptions.h"
#include "TableOutput.h"

namespace {

void reportWriteFailure(int error) {
    std::fprintf(stderr, "vantrel-table: cannot write to standard output: %s\n", std::strerror(error));
}

}  // namespace

int main(int argc, char** argv) {
    using namespace vantrel::table;
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    const ParseResult parsed = ParseTableOptions(args);
    if (!parsed.ok()) {
        std::fprintf(stderr, "%s\n", parsed.error.c_str());
        return 2;
    }

    // Past a file-size limit a write fails with EFBIG and is reported like any
    // other failure, instead of the signal ending the run without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    BufferedOutput out(STDOUT_FILENO);
    if (parsed.options.help) {
        out.Append(TableUsage());
        if (!out.Finish()) {
            reportWriteFailure(out.Error());
            return 1;
        }
        return 0;
    }
    if (!WriteTable(parsed.options, out)) {
        reportWriteFailure(out.Error());
        return 1;
    }
    return 0;
}
