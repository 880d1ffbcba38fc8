// The stored layout of a form, in a small line format:
//
//   # comment
//   TForm1 Form1              <- a component: class, then name (none for an unnamed one)
//     Left = 290              <- its properties, indented, one a line
//     Caption = "   Vantrel"  <- texts in double quotes, \" and \\ escaped
//     Font.Style = [fsBold]   <- sets of names in brackets
//     OnShow = FormShow       <- events name the published handler
//
// The first component is the form itself; the others are its controls in
// creation order.
#pragma once

#include <string>
#include <vector>

#include "platform/components/LayoutValue.h"

namespace vantrel::platform {

struct LayoutProperty {
    int line = 0;
    std::string name;
    LayoutValue value;
};

struct LayoutComponent {
    int line = 0;
    std::string className;
    std::string name;
    std::vector<LayoutProperty> properties;
};

// Throws Exception "Layout line N: ..." for a line it cannot read.
std::vector<LayoutComponent> ParseLayout(const std::string& text);

// Prefixes an error with the layout line it belongs to.
[[noreturn]] void LayoutError(int line, const std::string& what);

}  // namespace vantrel::platform
