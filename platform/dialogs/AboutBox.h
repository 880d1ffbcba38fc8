// The About box: a title, a few lines about the program and a licence to
// read, which takes the focus so the keys scroll it; Escape or "Close" ends it.
#pragma once

#include <string>
#include <vector>

class QWidget;

namespace vantrel::platform {

struct AboutText {
    std::string title;               // the box's title
    std::vector<std::string> lines;  // above the licence, one label each
    std::string licence;
};

// Modal over `parent`; returns once the box has closed.
void ShowAboutBox(QWidget* parent, const AboutText& text);

}  // namespace vantrel::platform
