/*
 * Quotes text by copying it byte by byte between double quotes, putting a backslash before quotes
 * and backslashes and writing control bytes and 0x7F as \xHH.
 */
#include "QuotedArgument.h"

namespace vantrel::tools {

std::string QuotedArgument(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    for (const char ch : text) {
        // Unsigned, so bytes above 0x7F pass through unchanged instead of going negative and
        // counting as below 0x20.
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += ch;
        } else if (c < 0x20 || c == 0x7F) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        } else {
            out += ch;
        }
    }
    out += '"';
    return out;
}

}  // namespace vantrel::tools
