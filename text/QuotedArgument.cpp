/*
 * Decodes the argument one UTF-8 character at a time, copying each as it stands or writing each of
 * its bytes as \xHH when it is invalid or ShownAsBytes by its category; shown counts characters,
 * not bytes.
 */
#include "QuotedArgument.h"

#include "UnicodeClass.h"
#include "Utf8.h"

namespace vantrel::text {
// The bidirectional overrides reverse what follows them on a terminal, the
// zero-width characters hide, the separators break the line.
bool ShownAsBytes(char32_t code) {
    switch (CategoryOf(code)) {
        case GeneralCategory::Cc:
        case GeneralCategory::Cf:
        case GeneralCategory::Zl:
        case GeneralCategory::Zp: return true;
        default: return false;
    }
}

std::string QuotedArgument(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out = "\"";
    std::size_t shown = 0;
    while (!text.empty() && shown < QuotedArgumentLength) {
        const Utf8Character ch = DecodeUtf8(text);
        const std::string_view bytes = text.substr(0, ch.length);
        // An invalid sequence takes one byte, so the bytes C3 41 give \xC3 followed by a plain A.
        if (!ch.valid || ShownAsBytes(ch.code)) {
            for (const char byte : bytes) {
                const auto c = static_cast<unsigned char>(byte);
                out += "\\x";
                out += hex[c >> 4];
                out += hex[c & 0xF];
            }
        } else {
            if (ch.code == '"' || ch.code == '\\') out += '\\';
            out += bytes;
        }
        text.remove_prefix(ch.length);
        ++shown;
    }
    out += '"';
    // Text left over means the limit cut it; a text of exactly 60 characters ends without the
    // dots.
    if (!text.empty()) out += "...";
    return out;
}

}  // namespace vantrel::text
