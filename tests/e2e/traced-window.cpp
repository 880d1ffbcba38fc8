// vantrel-e2e-traced TRACE: the Vantrel window, run by the entry's own code,
// writing every drawing and edit-box text to TRACE as `vantrel-replay
// --trace` does, a line as soon as it happens. The end-to-end scripts count
// the slider handlers' runs there (each run sets its slider's edit box once)
// while they drive the window with real input.
#include <cstdio>

#include "app/Entry.h"
#include "tools/replay/TraceWriter.h"
#include "platform/canvas/Tracer.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: vantrel-e2e-traced TRACE\n", stderr);
        return 2;
    }
    std::FILE* trace = std::fopen(argv[1], "w");
    if (!trace) {
        std::perror(argv[1]);
        return 2;
    }
    std::setvbuf(trace, nullptr, _IOLBF, 0);
    vantrel::replay::TraceWriter writer(
        [trace](std::string_view bytes) { std::fwrite(bytes.data(), 1, bytes.size(), trace); });
    int status = 0;
    {
        const vantrel::platform::ScopedTracer tracing(&writer);
        status = RunVantrel(argv[0]);
    }
    std::fclose(trace);
    return status;
}
