#include "ScreenUpdates.h"

#include <QCoreApplication>
#include <QEvent>
#include <QRegion>
#include <QWidget>
#include <vector>

namespace vantrel::platform {
namespace {

// The event that sends a canvas's changes, posted with the first change
// after the last sending.
const QEvent::Type SendChangesEvent = static_cast<QEvent::Type>(QEvent::registerEventType());

}  // namespace

class ScreenUpdates::Watch : public QObject {
public:
    explicit Watch(ScreenUpdates& updates) : updates_(updates) {}
    bool event(QEvent* event) override {
        if (event->type() != SendChangesEvent) return QObject::event(event);
        updates_.Send();
        return true;
    }

private:
    ScreenUpdates& updates_;
};

void SendChangesToScreens() { QCoreApplication::sendPostedEvents(nullptr, SendChangesEvent); }

ScreenUpdates::ScreenUpdates(QWidget& screen) : screen_(screen), watch_(std::make_unique<Watch>(*this)) {}

ScreenUpdates::~ScreenUpdates() = default;

void ScreenUpdates::Changed(Rect box) {
    changes_.Add(box);
    if (posted_ || changes_.size() == 0) return;
    posted_ = true;
    QCoreApplication::postEvent(watch_.get(), new QEvent(SendChangesEvent), Qt::HighEventPriority);
}

void ScreenUpdates::Send() {
    posted_ = false;
    // The screen never shows the surface under a child window, and asking
    // for it there would repaint the child: a slider redraws all its ticks.
    std::vector<QRect> children;
    for (const QObject* child : screen_.children()) {
        const auto* window = qobject_cast<const QWidget*>(child);
        if (window && window->isVisible()) children.push_back(window->geometry());
    }
    QRegion shown;
    for (const Rect& b : changes_) {
        const QRect box(b.left, b.top, b.right - b.left, b.bottom - b.top);
        QRegion part(box);
        for (const QRect& c : children)
            if (c.intersects(box)) part -= c;
        shown += part;
    }
    changes_.Clear();
    if (!shown.isEmpty()) screen_.update(shown);
}

}  // namespace vantrel::platform
