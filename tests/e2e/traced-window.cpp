// vantrel-e2e-traced TRACE: the Vantrel window, run as its entry runs it,
// writing every drawing and edit-box text to TRACE as `vantrel-replay
// --trace` does, a line as soon as it happens. The end-to-end scripts count
// the slider handlers' runs there (each run sets its slider's edit box once)
// while they drive the window with real input.
#include <cstdio>

#include "Application.h"
#include "TraceWriter.h"
#include "Unit1.h"

int main(int argc, char** argv) {
    using vantrel::platform::Application;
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
    vantrel::replay::TraceWriter writer(trace);
    vantrel::platform::SetTracer(&writer);
    try {
        Application->Initialize(argv[0]);
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    }
    Application->Shutdown();
    vantrel::platform::SetTracer(nullptr);
    std::fclose(trace);
    return 0;
}
