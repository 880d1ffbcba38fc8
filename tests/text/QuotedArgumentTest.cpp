// What an error line repeats of an argument: one line, bounded, every byte
// accounted for. The expected texts are written out by hand, so these rows
// prove the quoting, not merely that it stays as it is.
#include "text/QuotedArgument.h"

#include <string>

#include <gtest/gtest.h>

namespace vantrel::text {
namespace {

struct Case {
    std::string name, text, quoted;
};

TEST(QuotedArgument, EscapesWhatWouldBreakTheLineAndCutsLongText) {
    const std::string a59(59, 'a'), a60(60, 'a');
    // clang-format off
    const Case cases[] = {
        {"plain", "wave=3", R"("wave=3")"},
        {"empty", "", R"("")"},
        {"quote and backslash", "a\"b\\", R"("a\"b\\")"},
        {"C0 and DEL", "1\n2\t\x7F", R"("1\x0A2\x09\x7F")"},
        {"C1 control NEL, both of its bytes", "a\xC2\x85" "b", R"("a\xC2\x85b")"},
        {"right-to-left override U+202E, which reverses what follows", "1\xE2\x80\xAE" "23", R"("1\xE2\x80\xAE23")"},
        {"zero-width space U+200B and word joiner U+2060", "\xE2\x80\x8B\xE2\x81\xA0", R"("\xE2\x80\x8B\xE2\x81\xA0")"},
        {"line separator U+2028 and paragraph separator U+2029", "\xE2\x80\xA8\xE2\x80\xA9", R"("\xE2\x80\xA8\xE2\x80\xA9")"},
        {"valid UTF-8 as it is", "\xC3\xA9\xF0\x9F\x8C\x8A", "\"\xC3\xA9\xF0\x9F\x8C\x8A\""},
        {"cut sequence", "\xC3", R"("\xC3")"},
        {"stray continuation byte", "a\x80z", R"("a\x80z")"},
        {"overlong slash", "\xC0\xAF", R"("\xC0\xAF")"},
        {"surrogate", "\xED\xA0\x80", R"("\xED\xA0\x80")"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", R"("\xF4\x90\x80\x80")"},
        {"lead byte then ASCII", "\xE2(x", R"("\xE2(x")"},
        {"sixty characters whole", a60, "\"" + a60 + "\""},
        {"sixty-one cut", a60 + "b", "\"" + a60 + "\"..."},
        {"not cut inside a UTF-8 sequence", a59 + "\xF0\x9F\x8C\x8A\xF0\x9F\x8C\x8A", "\"" + a59 + "\xF0\x9F\x8C\x8A\"..."},
        {"not cut inside an escape", a59 + "\n\n", "\"" + a59 + "\\x0A\"..."},
        {"invalid bytes count one each", a59 + "\xFF\xFF", "\"" + a59 + "\\xFF\"..."},
        {"a hundred thousand characters", std::string(100000, 'x'), "\"" + std::string(60, 'x') + "\"..."},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(QuotedArgument(c.text), c.quoted) << c.name;
}

}  // namespace
}  // namespace vantrel::text
