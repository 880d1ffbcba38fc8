// The main window's commands, on its context menu and its keys:
//   Save Picture As...  Ctrl+S  the client area as PNG or SVG, by the name's extension
//   Copy Picture                the same PNG on the clipboard
//   Copy Table          Ctrl+C  the current update as vantrel-table prints it
//   About Vantrel       F1
//   Quit                Ctrl+Q  closes the window, as its close box does
// None of them draws on the window.
#pragma once

#include <string>

#include "platform/forms/FormCommands.h"
#include "shared/Result.h"

namespace vantrel::platform {
class TForm;
}

namespace vantrel::app {

struct WindowCommands {
    platform::FormCommands::Id savePicture = 0, copyPicture = 0, copyTable = 0, about = 0, quit = 0;
};

// Adds the commands to the form's menu. "Copy Table" starts disabled: there is
// no update to copy until a slider has reported.
WindowCommands AddWindowCommands(platform::TForm& form);

// A slider has reported: from now on there is an update to copy.
void EnableCopyTable(platform::TForm& form, const WindowCommands& ids);

// The table of the model's current update with the window's decimal symbol:
// CSV exactly as `vantrel-table --wave W --wind D --format csv --separator S`
// prints it, and the same rows and fields separated by tabs.
struct CopiedTable {
    std::string csv, tabs;
};
CopiedTable CurrentTable();

// Writes the form's picture to `path`, PNG or SVG by its extension (in
// either case), whole or not at all; or the one line that says why it could
// not be written.
Result<void> SavePicture(platform::TForm& form, const std::string& path);

}  // namespace vantrel::app
