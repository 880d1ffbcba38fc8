/*
 * Gives the base component its refusing defaults for properties, events and references, the
 * guarded handler call, and the checks that turn a layout value into a whole number, text,
 * boolean, name, colour or font setting. Each check throws Exception naming the property when the
 * value's kind or range is wrong. Handler exceptions climb the Owner chain through HandleException
 * until one takes them.
 */
#include "Component.h"

#include <cstdint>
#include <map>

#include "Exception.h"

namespace vantrel::platform {

void TComponent::SetProperty(const std::string& property, const LayoutValue&) { UnknownProperty(property); }

void TComponent::SetEvent(const std::string& event, TNotifyEvent) {
    throw Exception("unknown event '" + event + "' of " + (Name.empty() ? std::string("an unnamed component") : Name));
}

void TComponent::SetReference(const std::string& property, TComponent&) { UnknownProperty(property); }

// Recurses up the owners; a component with no owner answers false, so an exception nobody takes
// goes back to CallGuarded's caller.
bool TComponent::HandleException(const std::exception& error) { return Owner && Owner->HandleException(error); }

void TComponent::CallGuarded(const TNotifyEvent& handler) {
    if (!handler) return;
    try {
        handler(this);
    } catch (const std::exception& e) {
        // A bare throw rethrows the original object with its own type, not a copy cut down to
        // std::exception.
        if (!HandleException(e)) throw;
    }
}

void TComponent::UnknownProperty(const std::string& property) const {
    throw Exception("unknown property '" + property + "' of " +
                    (Name.empty() ? std::string("an unnamed component") : Name));
}

int TComponent::IntegerValue(const std::string& property, const LayoutValue& value) {
    // The 64-bit value is checked against the int range before narrowing: 3000000000 is refused,
    // not wrapped.
    if (value.kind != LayoutValue::Kind::Integer || value.integer < INT32_MIN || value.integer > INT32_MAX)
        throw Exception("property '" + property + "' takes a whole number");
    return static_cast<int>(value.integer);
}

std::string TComponent::TextValue(const std::string& property, const LayoutValue& value) {
    if (value.kind != LayoutValue::Kind::Text) throw Exception("property '" + property + "' takes a quoted text");
    return value.text;
}

bool TComponent::BooleanValue(const std::string& property, const LayoutValue& value) {
    // Only the exact names True and False match; `true` or a quoted "True" is refused.
    if (value.kind == LayoutValue::Kind::Name && (value.text == "True" || value.text == "False"))
        return value.text == "True";
    throw Exception("property '" + property + "' takes True or False");
}

std::string TComponent::NameValue(const std::string& property, const LayoutValue& value) {
    if (value.kind != LayoutValue::Kind::Name) throw Exception("property '" + property + "' takes a name");
    return value.text;
}

TColor TComponent::ColorValue(const std::string& property, const LayoutValue& value) {
    static const std::map<std::string, TColor> named{
        {"clBlack", clBlack},   {"clWhite", clWhite},           {"clRed", clRed},
        {"clLime", clLime},     {"clYellow", clYellow},         {"clAqua", clAqua},
        {"clBlue", clBlue},     {"clFuchsia", clFuchsia},       {"clSilver", clSilver},
        {"clInfoBk", clInfoBk}, {"clWindowText", clWindowText},
    };
    // Integers count only within 0..0xFFFFFF; other integers, and names missing from the table,
    // reach the throw below.
    if (value.kind == LayoutValue::Kind::Integer && value.integer >= 0 && value.integer <= 0xFFFFFF)
        return static_cast<TColor>(value.integer);
    if (value.kind == LayoutValue::Kind::Name) {
        const auto it = named.find(value.text);
        if (it != named.end()) return it->second;
    }
    throw Exception("property '" + property + "' takes a colour");
}

bool TComponent::SetFontProperty(TFont& font, const std::string& property, const LayoutValue& value) {
    if (property == "Font.Name") {
        if (value.kind != LayoutValue::Kind::Text) throw Exception("property 'Font.Name' takes a quoted text");
        font.Name = value.text;
    } else if (property == "Font.Height") {
        font.Height = IntegerValue(property, value);
    } else if (property == "Font.Charset") {
        font.Charset = IntegerValue(property, value);
    } else if (property == "Font.Color") {
        font.Color = ColorValue(property, value);
    } else if (property == "Font.Style") {
        if (value.kind != LayoutValue::Kind::Set) throw Exception("property 'Font.Style' takes a set such as [fsBold]");
        // Bold is reset first, so an empty set [] clears it. The loop throws on the first unknown
        // name, so [fsBold, fsItalic] leaves Bold true before the throw.
        font.Bold = false;
        for (const std::string& style : value.names) {
            if (style != "fsBold") throw Exception("property 'Font.Style' knows only fsBold, not '" + style + "'");
            font.Bold = true;
        }
    } else {
        // False lets the caller go on and report the property as unknown itself.
        return false;
    }
    return true;
}

}  // namespace vantrel::platform
