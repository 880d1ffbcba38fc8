/*
 * Reads the line format one line at a time, counting lines so that every error names one. A line
 * at the left margin opens a component, and an indented line adds a property to the last component
 * opened. Blank lines and lines starting with # are skipped. A value's kind is chosen by its first
 * character: a quote for text, a bracket for a set, a digit or minus for an integer, otherwise a
 * name.
 */
#include "LayoutReader.h"

#include <cctype>
#include <sstream>

#include "platform/components/Exception.h"

namespace vantrel::platform {
namespace {

bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// Dots are allowed after the first character, so a dotted name such as Font.Style reads as one
// name.
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.'; }

std::string trim(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

bool isName(const std::string& s) {
    if (s.empty() || !isNameStart(s[0])) return false;
    for (char c : s)
        if (!isNameChar(c)) return false;
    return true;
}

LayoutValue parseValue(int line, const std::string& text) {
    LayoutValue v;
    if (text.empty()) LayoutError(line, "missing value");
    if (text.front() == '"') {
        v.kind = LayoutValue::Kind::Text;
        std::size_t i = 1;
        for (; i < text.size() && text[i] != '"'; ++i) {
            if (text[i] == '\\') {
                // A backslash at the very end leaves i at the text's end, and the check below then
                // reports the missing closing quote.
                if (++i == text.size()) break;
                if (text[i] != '"' && text[i] != '\\') LayoutError(line, "unknown escape in text");
            }
            v.text += text[i];
        }
        // The closing quote must be the last character: for "ab"x, five characters, the loop stops
        // at i = 3 and 3 + 1 is not 5.
        if (i >= text.size() || i + 1 != text.size()) LayoutError(line, "text must end with a closing quote");
        return v;
    }
    if (text.front() == '[') {
        v.kind = LayoutValue::Kind::Set;
        if (text.back() != ']') LayoutError(line, "set must end with ]");
        // For [] the stream is empty and the set has no items; [a,] gives only a, while [ ] or
        // [,a] yields an empty item that isName rejects.
        std::stringstream items(text.substr(1, text.size() - 2));
        for (std::string item; std::getline(items, item, ',');) {
            item = trim(item);
            if (!isName(item)) LayoutError(line, "bad set item '" + item + "'");
            v.names.push_back(item);
        }
        return v;
    }
    if (text.front() == '-' || std::isdigit(static_cast<unsigned char>(text.front()))) {
        std::size_t used = 0;
        try {
            // stoll throws on a lone minus or on overflow, and `used` catches trailing characters:
            // 12px stops after 2 of 4 characters.
            v.integer = std::stoll(text, &used);
        } catch (const std::exception&) {
            LayoutError(line, "bad number '" + text + "'");
        }
        if (used != text.size()) LayoutError(line, "bad number '" + text + "'");
        return v;
    }
    if (!isName(text)) LayoutError(line, "bad value '" + text + "'");
    v.kind = LayoutValue::Kind::Name;
    v.text = text;
    return v;
}

}  // namespace

void LayoutError(int line, const std::string& what) {
    throw Exception("Layout line " + std::to_string(line) + ": " + what);
}

std::vector<LayoutComponent> ParseLayout(const std::string& text) {
    std::vector<LayoutComponent> components;
    std::stringstream lines(text);
    int number = 0;
    for (std::string raw; std::getline(lines, raw);) {
        ++number;
        const std::string line = trim(raw);
        if (line.empty() || line.front() == '#') continue;
        // Judged on the untrimmed line, which cannot be empty here since its trimmed form is not.
        const bool indented = raw.front() == ' ' || raw.front() == '\t';
        if (!indented) {
            std::stringstream words(line);
            LayoutComponent c;
            c.line = number;
            // A missing name leaves c.name empty for an unnamed component; a third word fails the
            // check below.
            words >> c.className >> c.name;
            std::string extra;
            if (!isName(c.className) || (!c.name.empty() && !isName(c.name)) || (words >> extra))
                LayoutError(number, "expected a class and an optional name");
            components.push_back(std::move(c));
            continue;
        }
        if (components.empty()) LayoutError(number, "property before any component");
        // The first '=' splits the line, so a text value may itself contain '='.
        const auto equals = line.find('=');
        if (equals == std::string::npos) LayoutError(number, "expected 'Property = value'");
        LayoutProperty p;
        p.line = number;
        p.name = trim(line.substr(0, equals));
        if (!isName(p.name)) LayoutError(number, "bad property name '" + p.name + "'");
        p.value = parseValue(number, trim(line.substr(equals + 1)));
        components.back().properties.push_back(std::move(p));
    }
    return components;
}

}  // namespace vantrel::platform
