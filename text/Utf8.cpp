#include "Utf8.h"

namespace vantrel::text {

Utf8Character DecodeUtf8(std::string_view text) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    const Utf8Character lone{lead, 1, false};
    std::size_t length;
    char32_t code;
    if (lead < 0x80) return {lead, 1, true};
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07u;
    } else return lone;
    if (text.size() < length) return lone;
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80) return lone;
        code = (code << 6) | (c & 0x3Fu);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    if (code < smallest[length] || code > 0x10FFFF || surrogate) return lone;
    return {code, length, true};
}

bool IsSingleCharacter(std::string_view text) {
    const Utf8Character c = DecodeUtf8(text);
    return c.valid && c.length == text.size();
}

}  // namespace vantrel::text
