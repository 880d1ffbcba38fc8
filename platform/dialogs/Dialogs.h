// dialogs/: what a window opens over itself, each a window of its own, and
// the clipboard: the About box, the question for a file to write, a message,
// and formats put on the clipboard. Every one is reached by keyboard and
// tells assistive technology its name; once a dialog closes, the window it
// was opened over is asked to be the active one again, which without a
// window manager nothing else does. The room knows nothing of the shore
// and stands on Qt alone.
#pragma once

#include "AboutBox.h"
#include "Clipboard.h"
#include "FileQuestion.h"
#include "MessageBox.h"
