// The entry of Vantrel: start the application, build the main window from its
// stored layout and run it. Whatever escapes start-up is shown in the error
// box; the exit code is always 0.
#include "Application.h"
#include "Unit1.h"

int main(int, char** argv) {
    using vantrel::platform::Application;
    try {
        Application->DesktopFileName = VANTREL_APP_ID;
        Application->Initialize(argv[0]);
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const std::exception& error) {
        Application->ShowException(error);
    }
    Application->Shutdown();
    return 0;
}
