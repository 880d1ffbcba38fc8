// What the program's entry does, shared with the end-to-end tests' traced
// window so that they run exactly this.
#pragma once

// Starts the application, builds the main window from its stored layout and
// runs it. Whatever escapes start-up is shown in the error box, and the
// result is 0. Where no window can be opened at all there is no box to show:
// one line on standard error says why, and the process ends with status 1.
int RunVantrel(const char* programName);
