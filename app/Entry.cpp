#include "Entry.h"

#include <cstdio>

#include "Application.h"
#include "Unit1.h"

int RunVantrel(const char* programName) {
    using vantrel::platform::Application;
    Application->OnNoWindowSystem = [](const std::string& reason) {
        std::fprintf(stderr,
                     "vantrel: cannot open a window: %s; vantrel-replay draws the window's pictures without a screen "
                     "(vantrel-replay --help)\n",
                     reason.c_str());
    };
    try {
        Application->DesktopFileName = VANTREL_APP_ID;
        Application->Initialize(programName);
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    }
    Application->Shutdown();
    return 0;
}
