// dialogs/: what a window opens over itself, each a window of its own, and
// the clipboard: the About box, the question for a file to write, a message,
// and formats put on the clipboard. Every one is reached by keyboard and
// tells assistive technology its name. The room knows nothing of the shore
// and stands on Qt alone.
#pragma once

#include "AboutBox.h"
#include "Clipboard.h"
#include "FileQuestion.h"
#include "MessageBox.h"
