/*
 * Writes text as the content of a JSON string, and tells beforehand whether doing so would change
 * it; both work byte by byte, so UTF-8 sequences pass through untouched because each of their
 * bytes is 0x80 or above.
 */
#include "JsonEscape.h"

namespace vantrel::text {

void AppendJsonEscaped(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    for (const char ch : text) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (const auto c = static_cast<unsigned char>(ch); c < 0x20) {
                    out += "\\u00";
                    out += hex[c >> 4];
                    out += hex[c & 0xF];
                } else {
                    out += ch;
                }
        }
    }
}

bool NeedsJsonEscape(std::string_view text) {
    for (const char ch : text)
        if (ch == '"' || ch == '\\' || static_cast<unsigned char>(ch) < 0x20) return true;
    return false;
}

}  // namespace vantrel::text
