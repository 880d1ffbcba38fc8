// A message that something the user asked for could not be done: a warning
// box with OK.
#pragma once

#include <string>

class QWidget;

namespace vantrel::platform {

void ShowWarning(QWidget* parent, const std::string& title, const std::string& text);

}  // namespace vantrel::platform
