#include "Utf8.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace vantrel::text {

Utf8Character DecodeUtf8(std::string_view text) {
    if (text.empty()) return {};
    // Unsigned bytes: ICU's checks of a trail byte assume them.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
    // No character is longer, and the length fits ICU's int32_t whatever the text's.
    const auto length = static_cast<std::int32_t>(std::min<std::size_t>(text.size(), U8_MAX_LENGTH));
    std::int32_t next = 0;
    UChar32 code = 0;
    U8_NEXT(bytes, next, length, code);
    // ICU skips the longest start of a valid sequence that it finds; ours
    // takes one byte, so that every byte of an invalid sequence is told.
    if (code < 0) return {bytes[0], 1, false};
    return {static_cast<char32_t>(code), static_cast<std::size_t>(next), true};
}

bool IsSingleCharacter(std::string_view text) {
    const Utf8Character c = DecodeUtf8(text);
    return c.valid && c.length == text.size();
}

}  // namespace vantrel::text
