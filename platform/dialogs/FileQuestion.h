// Asks for the name of a file to write: Qt's own dialog rather than the
// desktop's, so that it looks and answers the same everywhere, also to the
// keyboard and to tests. A name that exists is replaced only once the user
// has said so in Qt's own question; a name typed without an extension takes
// the chosen filter's.
#pragma once

#include <optional>
#include <string>

class QWidget;

namespace vantrel::platform {

// `filters` in Qt's form, "PNG picture (*.png);;SVG picture (*.svg)". The
// chosen name, UTF-8; nothing when the user cancels. The parent is asked to
// be the active window again once the dialog has closed.
std::optional<std::string> AskFileToWrite(QWidget* parent, const std::string& title, const std::string& filters);

}  // namespace vantrel::platform
