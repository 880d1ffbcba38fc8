// What a canvas has changed on its surface, sent to the screen that shows it.
#pragma once

#include <memory>

#include "ChangedBoxes.h"
#include "shared/Rect.h"

class QWidget;

namespace vantrel::platform {

// The changes are gathered and sent once, not with every operation: the
// screen keeps what it is asked for as a region, and adding a box to a
// region of dozens costs more than drawing a text. The first change after a
// sending posts the next one to the message loop.
class ScreenUpdates {
public:
    explicit ScreenUpdates(QWidget& screen);
    ~ScreenUpdates();
    ScreenUpdates(const ScreenUpdates&) = delete;
    ScreenUpdates& operator=(const ScreenUpdates&) = delete;

    // Records that the box has changed.
    void Changed(Rect box);

private:
    // Asks the screen to show everything changed since it was last asked.
    void Send();
    class Watch;

    QWidget& screen_;
    ChangedBoxes changes_;
    bool posted_ = false;
    std::unique_ptr<Watch> watch_;
};

// Sends the screens every change drawn so far; the message loop does so
// itself, this makes it happen before the pending messages are handled.
void SendChangesToScreens();

}  // namespace vantrel::platform
