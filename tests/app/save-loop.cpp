// vantrel-save-loop PICTURE: the window, offscreen, saving its picture to
// PICTURE over and over as Save Picture As does, a line "saved" on standard
// output after each, with the stop signals taken as the window's entry takes
// them; for the test that stops it mid-save.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/forms/Application.h"
#include "files/StopSignals.h"
#include "app/Unit1.h"
#include "app/WindowCommands.h"

int main(int argc, char** argv) {
    using vantrel::platform::Application;
    if (argc != 2) {
        std::fputs("usage: vantrel-save-loop PICTURE\n", stderr);
        return 2;
    }
    vantrel::files::StopSignals::Watch();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    Application->Initialize(argv[0]);
    Application->CreateForm(Form1);
    Application->ShowMainForm();
    Application->ProcessMessages();
    for (;;) {
        if (const vantrel::Result<void> saved = vantrel::app::SavePicture(*Form1, argv[1]); !saved) {
            std::fprintf(stderr, "%s\n", saved.error().c_str());
            return 1;
        }
        std::puts("saved");
        std::fflush(stdout);
    }
}
