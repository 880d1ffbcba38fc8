/*
 * Gives every component the fallback handling of layout properties and events: SetProperty and
 * SetEvent reject any name, so a subclass handles its own names and passes the rest here. The
 * helpers turn a LayoutValue into an int, a text, a boolean or a name, and throw an Exception
 * naming the property when the kind or range does not fit.
 */
#include "Component.h"

#include "Exception.h"

namespace vantrel::platform {

void TComponent::SetProperty(const std::string& property, const LayoutValue&) { UnknownProperty(property); }

void TComponent::SetEvent(const std::string& event, TNotifyEvent) {
    throw Exception("unknown event '" + event + "' of " + (Name.empty() ? std::string("an unnamed component") : Name));
}

void TComponent::UnknownProperty(const std::string& property) const {
    throw Exception("unknown property '" + property + "' of " + (Name.empty() ? std::string("an unnamed component") : Name));
}

int TComponent::IntegerValue(const std::string& property, const LayoutValue& value) {
    // A whole number outside int range is refused instead of wrapped: 3000000000 exceeds INT32_MAX
    // and throws.
    if (value.kind != LayoutValue::Kind::Integer || value.integer < INT32_MIN || value.integer > INT32_MAX)
        throw Exception("property '" + property + "' takes a whole number");
    return static_cast<int>(value.integer);
}

std::string TComponent::TextValue(const std::string& property, const LayoutValue& value) {
    if (value.kind != LayoutValue::Kind::Text) throw Exception("property '" + property + "' takes a quoted text");
    return value.text;
}

bool TComponent::BooleanValue(const std::string& property, const LayoutValue& value) {
    // Only the exact names True and False are accepted; lowercase true is refused.
    if (value.kind == LayoutValue::Kind::Name && (value.text == "True" || value.text == "False")) return value.text == "True";
    throw Exception("property '" + property + "' takes True or False");
}

std::string TComponent::NameValue(const std::string& property, const LayoutValue& value) {
    if (value.kind != LayoutValue::Kind::Name) throw Exception("property '" + property + "' takes a name");
    return value.text;
}

}  // namespace vantrel::platform
