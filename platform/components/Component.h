// The base of everything the stored layout creates: a named component with
// stored properties and events set by name.
#pragma once

#include <string>
#include <vector>

#include "Colors.h"
#include "Event.h"
#include "Font.h"

namespace vantrel::platform {

class TObject {
public:
    virtual ~TObject() = default;
};

// One value of the stored layout: a whole number, a quoted text, a name
// (colours, enumerations, booleans, handlers) or a set of names in brackets.
struct LayoutValue {
    enum class Kind { Integer, Text, Name, Set } kind = Kind::Integer;
    long long integer = 0;
    std::string text;                // Text and Name
    std::vector<std::string> names;  // Set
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

protected:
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
