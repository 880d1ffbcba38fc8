// The text of a coast file: places in it, and the bytes no coast file holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "shared/Result.h"

namespace vantrel::coast {

// Both count from 1; the column counts characters, as editors show them.
struct TextPlace {
    std::size_t line = 1;
    std::size_t column = 1;
};

// Where the byte at offset lies; text.size() is the place just after the end.
TextPlace PlaceOf(std::string_view text, std::size_t offset);

// Whether text holds only what a coast file may, or the line of the first
// byte it may not: "line 3: "\xFF" is not UTF-8" or "line 2: a NUL byte".
Result<void> CheckBytes(std::string_view text);

// text without the UTF-8 byte-order mark it may begin with.
std::string_view WithoutByteOrderMark(std::string_view text);

}  // namespace vantrel::coast
