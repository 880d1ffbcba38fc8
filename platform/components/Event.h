// Event handlers: the type the stored layout connects.
#pragma once

#include <functional>

namespace vantrel::platform {

class TObject;

using TNotifyEvent = std::function<void(TObject* Sender)>;

}  // namespace vantrel::platform
