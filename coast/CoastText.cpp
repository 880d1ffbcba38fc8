/*
 * Turns byte offsets into line and column places, refuses text holding a NUL byte or bytes that
 * are not UTF-8, and strips a leading UTF-8 byte-order mark; the functions share no state.
 */
#include "CoastText.h"

#include <algorithm>

#include "text/QuotedArgument.h"
#include "text/Utf8.h"

namespace vantrel::coast {
namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

TextPlace PlaceOf(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t lineStart = before.rfind('\n') + 1;  // npos + 1 is 0: the first line
    const std::string_view line = before.substr(lineStart);
    // The column counts the line's bytes before offset that are not UTF-8 continuation bytes, so
    // up to the end of "aé" (bytes a, C3, A9) it is 3, not 4.
    return {static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n')) + 1,
            static_cast<std::size_t>(
                std::count_if(line.begin(), line.end(), [](char c) { return !IsContinuationByte(c); })) +
                1};
}

Result<void> CheckBytes(std::string_view text) {
    std::size_t line = 1;
    while (!text.empty()) {
        const char c = text.front();
        if (c == '\0') return Unexpected("line " + std::to_string(line) + ": a NUL byte");
        if (c == '\n') ++line;
        if (static_cast<unsigned char>(c) < 0x80) {
            text.remove_prefix(1);
            continue;
        }
        // The newline was already counted above, so a bad byte is reported on the line of its lead
        // byte.
        const text::Utf8Character ch = text::DecodeUtf8(text);
        if (!ch.valid)
            return Unexpected("line " + std::to_string(line) + ": " + text::QuotedArgument(text.substr(0, 1)) +
                              " is not UTF-8");
        text.remove_prefix(ch.length);
    }
    return {};
}

std::string_view WithoutByteOrderMark(std::string_view text) {
    if (text.starts_with(ByteOrderMark)) text.remove_prefix(ByteOrderMark.size());
    return text;
}

}  // namespace vantrel::coast
