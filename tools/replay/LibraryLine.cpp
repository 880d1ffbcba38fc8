/*
 * Turns a library's text into one bounded line. After LibraryLineLength shown characters it ends
 * with "...". Any run of non-space characters longer than QuotedArgumentLength is cut, with a
 * single "...". Invalid UTF-8, and characters that ShownAsBytes picks out, become \xHH for each
 * byte.
 */
#include "LibraryLine.h"

#include "text/QuotedArgument.h"
#include "text/UnicodeClass.h"
#include "text/Utf8.h"

namespace vantrel::replay {
namespace {

void appendEscaped(std::string& out, std::string_view bytes) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const char byte : bytes) {
        const auto c = static_cast<unsigned char>(byte);
        out += "\\x";
        out += hex[c >> 4];
        out += hex[c & 0xF];
    }
}

}  // namespace

std::string LibraryLine(std::string_view text) {
    using text::QuotedArgumentLength;
    std::string out;
    std::size_t shown = 0, run = 0;
    while (!text.empty()) {
        if (shown == LibraryLineLength) return out + "...";
        const text::Utf8Character ch = text::DecodeUtf8(text);
        const std::string_view bytes = text.substr(0, ch.length);
        text.remove_prefix(ch.length);
        // Characters skipped inside a long run are not counted as shown.
        run = ch.code == ' ' ? 0 : run + 1;
        if (run > QuotedArgumentLength) {
            if (run == QuotedArgumentLength + 1) out += "...";
            continue;
        }
        if (!ch.valid || text::ShownAsBytes(ch.code)) appendEscaped(out, bytes);
        else out += bytes;
        ++shown;
    }
    return out;
}

}  // namespace vantrel::replay
