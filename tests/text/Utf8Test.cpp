// Which separators the table can take as one character.
#include <gtest/gtest.h>

#include <string_view>

#include "text/Utf8.h"

namespace {

// A valid code point of each length from one to four bytes is accepted; empty text, two
// characters, and truncated, lone-continuation, overlong, surrogate, out-of-range, five-byte and
// 0xFF forms are refused.
TEST(IsSingleCharacter, AcceptsExactlyOneWellFormedCodePoint) {
    struct CharacterRow {
        std::string_view text;
        bool single;
        // Printed on failure, since the raw bytes of text would not read as words.
        const char* why;
    };
    // clang-format off
    const CharacterRow rows[] = {
        {".", true, "full stop"},
        {",", true, "comma"},
        {"\xD9\xAB", true, "U+066B, two bytes"},
        {"\xE2\x80\xA2", true, "U+2022, three bytes"},
        {"\xF0\x9D\x9F\x8E", true, "U+1D7CE, four bytes"},
        {"", false, "empty"},
        {"ab", false, "two characters"},
        {"\xD9\xAB\xD9\xAB", false, "two multi-byte characters"},
        {"\xD9", false, "a lead byte without its continuation"},
        {"\xAB", false, "a lone continuation byte"},
        {"\xD9." , false, "a lead byte followed by a plain character"},
        {"\xC0\xAE", false, "overlong full stop"},
        {"\xE0\x80\xAE", false, "overlong full stop in three bytes"},
        {"\xF0\x80\x80\xAE", false, "overlong full stop in four bytes"},
        {"\xED\xA0\x80", false, "the surrogate U+D800"},
        {"\xF4\x90\x80\x80", false, "above U+10FFFF"},
        {"\xF8\x88\x80\x80\x80", false, "a five-byte form"},
        {"\xFF", false, "never valid in UTF-8"},
    };
    // clang-format on
    for (const auto& r : rows) EXPECT_EQ(vantrel::text::IsSingleCharacter(r.text), r.single) << r.why;
}

}  // namespace
