// Vantrel's main window in a test: opened and closed the way the entry does
// it, driven by scripted user actions, and what its surface and the screen
// show of it.
#pragma once

#include <QImage>
#include <QString>

#include "platform/system/Colors.h"

namespace vantrel::testing {

// Initialise, create Form1 from its stored layout (whatever layout source is
// set), show it: FormShow initialises the coastline. The environment's locale
// is `locale` (LC_ALL); the default one writes numbers with a full stop.
void OpenWindow(const char* locale = "C.UTF-8");
// Destroys the window, returns the model to its program-start state and the
// platform to its defaults: a surface that never fails nor fails to grow, the
// compiled-in layouts.
void CloseWindow();
// A fresh run: close, then open again.
void ReopenWindow();

// Performs user actions in order, separated by blanks: the words of the
// replay tool (UserAction.h). A word that names no action, or a slider target
// out of range, throws std::invalid_argument.
void Drive(const QString& script);

// A copy of the persistent surface of the window's client area, and one
// pixel of it.
QImage Surface();
platform::TColor PixelAt(int x, int y);
// What the screen shows of the window.
QImage OnScreen();
// Pixels where the screen differs from the surface, outside the child
// controls (which are windows of their own over the surface).
int ScreenDifferences();

}  // namespace vantrel::testing
