// The entry of Vantrel: start the application, build the main window from its
// stored layout and run it. Whatever escapes start-up is shown in the error
// box, and the exit code is 0. Where no window can be opened at all there is
// no box to show: one line on standard error says why, and the exit code is 1.
#include <cstdio>

#include "Application.h"
#include "Unit1.h"

int main(int, char** argv) {
    using vantrel::platform::Application;
    Application->OnNoWindowSystem = [](const std::string& reason) {
        std::fprintf(stderr,
                     "vantrel: cannot open a window: %s; vantrel-replay draws the window's pictures without a screen "
                     "(vantrel-replay --help)\n",
                     reason.c_str());
    };
    try {
        Application->Initialize(argv[0]);
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    }
    Application->Shutdown();
    return 0;
}
