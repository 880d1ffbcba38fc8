// Event handlers: the type the stored layout connects, and the one way the
// framework calls them.
#pragma once

#include <functional>

namespace vantrel::platform {

class TObject;

using TNotifyEvent = std::function<void(TObject* Sender)>;

// Calls an event handler the way the message loop does: an exception it
// raises is shown in the error box and the loop goes on. No handler, no call.
void CallGuarded(const TNotifyEvent& handler, TObject* sender);

}  // namespace vantrel::platform
