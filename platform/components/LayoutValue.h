// One value of the stored layout, as a component's property takes it.
#pragma once

#include <string>
#include <vector>

namespace vantrel::platform {

// A whole number, a quoted text, a name (colours, enumerations, booleans,
// handlers) or a set of names in brackets.
struct LayoutValue {
    enum class Kind { Integer, Text, Name, Set } kind = Kind::Integer;
    long long integer = 0;
    std::string text;                // Text and Name
    std::vector<std::string> names;  // Set
};

}  // namespace vantrel::platform
