// Reading UTF-8 one character at a time, as the tools meet it on the command
// line: valid or not, every byte is accounted for.
#pragma once

#include <cstddef>
#include <string_view>

namespace vantrel::text {

struct Utf8Character {
    char32_t code = 0;       // the code point, or the lone byte when not valid
    std::size_t length = 0;  // bytes taken from the text: 1 to 4, 0 for empty text
    bool valid = false;      // a shortest-form encoding of a scalar value
};

// The character at the start of text. An invalid sequence (a stray
// continuation byte, a cut or overlong sequence, a surrogate, beyond U+10FFFF)
// takes one byte, so the next read starts at the byte after it.
Utf8Character DecodeUtf8(std::string_view text);

// True when text is exactly one well-formed UTF-8 encoded code point.
bool IsSingleCharacter(std::string_view text);

}  // namespace vantrel::text
