#include "LongJsonToken.h"

#include "CoastFile.h"
#include "Coordinate.h"

namespace vantrel::coast {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Past the string that opens at from: its closing quote, the control
// character that ends it as an error, or the end of the text.
std::size_t StringEnd(std::string_view text, std::size_t from) {
    std::size_t i = from + 1;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '"') return i + 1;
        if (c < 0x20) return i;
        i += c == '\\' ? 2 : 1;
    }
    return text.size();
}

// Past the characters from from on that a number may hold: in JSON a number
// is followed by none of them, so in JSON this is the number's own end.
std::size_t NumberEnd(std::string_view text, std::size_t from) {
    std::size_t i = from;
    while (i < text.size() &&
           (IsDigit(text[i]) || text[i] == '-' || text[i] == '+' || text[i] == '.' || text[i] == 'e' || text[i] == 'E'))
        ++i;
    return i;
}

}  // namespace

LongJsonToken FirstLongJsonToken(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '"') {
            const std::size_t end = StringEnd(text, i);
            if (end - i > MaxStringLength)
                return {i, MaxStringLength,
                        "a string of more than the " + std::to_string(MaxStringLength) + " bytes a string may have"};
            i = end;
        } else if (text[i] == '-' || IsDigit(text[i])) {
            const std::size_t end = NumberEnd(text, i);
            if (const Result<void> length = CheckNumberLength(text.substr(i, end - i)); !length)
                return {i, MaxNumberLength, "the number " + length.error()};
            i = end;
        } else {
            ++i;
        }
    }
    return {};
}

}  // namespace vantrel::coast
