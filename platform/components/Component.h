// components/: the base of everything the stored layout creates. A named
// component with stored properties and events set by name (LayoutValue.h,
// Event.h), an owner above it, and the framework's one exception type
// (Exception.h). A handler's exception travels up the owners to the first
// that takes it, the application, which shows it: so the room needs to know
// nothing above it. It stands on system/ for colours and fonts.
#pragma once

#include <exception>
#include <string>

#include "platform/system/Colors.h"
#include "Event.h"
#include "platform/system/Font.h"
#include "LayoutValue.h"

namespace vantrel::platform {

class TObject {
public:
    virtual ~TObject() = default;
};

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner) : Owner(owner) {}

    std::string Name;
    TComponent* Owner;

    // Sets one stored property; throws Exception for an unknown property or a bad value.
    virtual void SetProperty(const std::string& property, const LayoutValue& value);
    // Connects one event. This base has none and throws Exception naming the
    // event; a component with events takes its own and passes the rest here.
    virtual void SetEvent(const std::string& event, TNotifyEvent handler);
    // A property that names another component of the same layout. The layout
    // sets it once every component exists, so it may name a later one.
    virtual bool IsReference(const std::string&) const { return false; }
    virtual void SetReference(const std::string& property, TComponent& target);

    // Takes an exception that a handler raised: by default the owner does,
    // and so on up to the application, which shows it. False where no owner
    // above takes it.
    virtual bool HandleException(const std::exception& error);

protected:
    // Calls one of its handlers the way the message loop does: an exception
    // it raises goes to HandleException and the loop goes on; where nothing
    // takes it, it goes on to the caller. No handler, no call.
    void CallGuarded(const TNotifyEvent& handler);

    [[noreturn]] void UnknownProperty(const std::string& property) const;
    static int IntegerValue(const std::string& property, const LayoutValue& value);
    static std::string TextValue(const std::string& property, const LayoutValue& value);
    static bool BooleanValue(const std::string& property, const LayoutValue& value);
    static std::string NameValue(const std::string& property, const LayoutValue& value);
    static TColor ColorValue(const std::string& property, const LayoutValue& value);
    // Sets one of the Font.* properties; false when the property is not a font's.
    static bool SetFontProperty(TFont& font, const std::string& property, const LayoutValue& value);
};

}  // namespace vantrel::platform
