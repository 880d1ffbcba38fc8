/*
 * Calls a handler for any sender, giving each std::exception it throws to Application's
 * HandleException, never rethrowing.
 */
#include "Event.h"

#include <exception>

#include "Application.h"

namespace vantrel::platform {

void CallGuarded(const TNotifyEvent& handler, TObject* sender) {
    if (!handler) return;
    try {
        handler(sender);
    } catch (const std::exception& e) {
        Application->HandleException(e);
    }
}

}  // namespace vantrel::platform
