// The commands of a form: the items of its context menu, each with an
// optional keyboard shortcut that works wherever the focus is in the window.
// The right button on the window's surface, the Menu key or Shift+F10 opens
// the menu. A shortcut gives way where the focused control takes the key for
// itself (an edit box keeps Ctrl+C for copying its own text). A command runs
// as a handler does: what it raises goes to the form's error handling.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace vantrel::platform {

class FormCommands {
public:
    using Runner = std::function<void(const std::function<void()>& command)>;
    // The commands live on `window`; `runner` runs each the way the form runs its handlers.
    FormCommands(QWidget& window, Runner runner);
    ~FormCommands();

    using Id = std::size_t;
    // Adds an item at the end of the menu. The shortcut is in Qt's portable
    // text ("Ctrl+S", "F1"); empty for none.
    Id Add(const std::string& caption, const std::string& shortcut, std::function<void()> run);
    // A disabled command shows greyed in the menu and its shortcut does nothing.
    void SetEnabled(Id command, bool enabled);

    // Opens the menu at a point of the screen, and returns once it has closed
    // and the chosen command has run.
    void OpenMenu(const QPoint& global);
    // Opens it from the keyboard: under the focused control, or at the
    // window's top-left corner.
    void OpenMenuFromKeyboard();

private:
    QWidget& window_;
    Runner runner_;
    std::vector<QAction*> actions_;  // owned by the window
    // One menu for the window's life, owned by it: the accessibility layer
    // keeps each item's entry with the menu it first appeared in, so a menu
    // made anew for each opening would leave a screen reader hearing none
    // of its items after the first.
    QMenu* menu_;
    bool open_ = false;  // from opening until the chosen command has run: no second menu over it
};

}  // namespace vantrel::platform
