// A library's line as the replay repeats it; every expectation written out
// by hand.
#include <string>

#include <gtest/gtest.h>

#include "tools/replay/LibraryLine.h"

namespace {

using vantrel::replay::LibraryLine;

// Concatenates piece that many times; zero or fewer times gives empty text.
std::string Repeat(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// The rows fix two limits, each marked by "...": a run with no space is cut after 60 characters,
// and the whole line is cut after 200; a UTF-8 sequence or an escape counts as one. A cut run
// loses its tail up to the next space, so in the 5000-x row the colon goes too, giving "x... not".
TEST(LibraryLine, EscapesWhatIsNotPrintableAndCutsLongRuns) {
    struct Case {
        const char* name;
        std::string text, shown;
    };
    // Pieces of nine letters and a space, so no run comes near 60 and only the 200 limit applies;
    // the first 200 characters end on a space.
    const std::string words = Repeat("abcdefghi ", 25);  // 250 characters
    // clang-format off
    const Case cases[] = {
        {"plain text as it is", "Fontconfig warning: ignoring klingon: not a valid language tag",
         "Fontconfig warning: ignoring klingon: not a valid language tag"},
        {"UTF-8 as it is", "caf\xC3\xA9 \xE2\x82\xAC", "caf\xC3\xA9 \xE2\x82\xAC"},
        {"C0 controls and DEL", "a\tb\x1B[31m\x7F", R"(a\x09b\x1B[31m\x7F)"},
        {"a C1 control, both bytes", "x\xC2\x85y", R"(x\xC2\x85y)"},
        {"a right-to-left override and a line separator", "1\xE2\x80\xAE" "2\xE2\x80\xA8", R"(1\xE2\x80\xAE2\xE2\x80\xA8)"},
        {"bytes that are not UTF-8", "caf\xC3 \xFF\xE2\x82", R"(caf\xC3 \xFF\xE2\x82)"},
        {"a run of 60 is whole", std::string(60, 'x'), std::string(60, 'x')},
        {"a run of 61 is cut", std::string(61, 'x'), std::string(60, 'x') + "..."},
        {"the words after a cut run stay", "ignoring " + std::string(5000, 'x') + ": not a valid language tag",
         "ignoring " + std::string(60, 'x') + "... not a valid language tag"},
        {"every long run is cut", std::string(70, 'a') + " " + std::string(70, 'b'),
         std::string(60, 'a') + "... " + std::string(60, 'b') + "..."},
        {"a UTF-8 sequence counts as one", Repeat("\xC3\xA9", 61), Repeat("\xC3\xA9", 60) + "..."},
        {"an escape counts as one", std::string(61, '\x01'), Repeat(R"(\x01)", 60) + "..."},
        {"a line of 200 is whole", words.substr(0, 200), words.substr(0, 200)},
        {"a longer line is cut after 200", words, words.substr(0, 200) + "..."},
        {"empty", "", ""},
    };
    // clang-format on
    for (const Case& c : cases) EXPECT_EQ(LibraryLine(c.text), c.shown) << c.name;
}

}  // namespace
