// What the program's entry does, shared with the end-to-end tests' traced
// window so that they run exactly this.
#pragma once

#include <string>
#include <vector>

// The command line first, before any window is attempted: -h and --help
// print the usage and --version the version line on standard output (status
// 0); an argument that is neither one of these nor one of Qt's own options
// is refused on one line of standard error (status 2). Qt's options go on to
// Qt, and the window runs as RunVantrel runs it.
int VantrelMain(int argc, char** argv);

// Starts the application, builds the main window from its stored layout and
// runs it; toolkitArguments are Qt's own options, passed on. Whatever escapes
// start-up is shown in the error box, and the result is 0. Where no window
// can be opened at all, or the process cannot have what the window needs
// (the descriptors Qt takes as it starts, a font), there is no box to show:
// one line on standard error says why, and the process ends with status 1.
int RunVantrel(const char* programName, std::vector<std::string> toolkitArguments = {});
