// The usage text's shape, on a small command line of its own; the expected
// text is written out by hand, column by column.
#include "cli/Usage.h"

#include <string>

#include <gtest/gtest.h>

namespace vantrel::cli {
namespace {

// Handler given to every operand and option in the fixture: it takes any value and reports
// success, since these tests only render text with Usage and Wrapped and never parse arguments.
Result<void> Ignore(std::string_view) { return {}; }

// Builds one command line that touches each shape the usage text can take: a two-paragraph about
// text that must wrap, listed operand words, two option groups, an option with no value, a name
// too long for the name column, a Joined value and closing notes. The second test copies and
// changes it.
CommandLine Fixture() {
    CommandLine line;
    line.program = "tool";
    // The first paragraph runs past 80 columns, so the expected text breaks it before "own". The
    // blank line between the paragraphs must come through as a blank line.
    line.about =
        "Does one thing well, and says so in words enough to need a second line of their own here.\n\n"
        "A second paragraph.";
    // In the expected text, "stay=N" is padded to column 22 and its description wraps. At column
    // 22, "stay ... 9," ends at column 78, and adding " and" would pass 80, so "and" starts the
    // indented next line.
    line.operands = {"WORD...",
                     "Words:",
                     {{"go", "go on"},
                      {"stay=N",
                       "stay for N turns, where N is a whole number "
                       "from 1 to 9, and then go on as before"}},
                     Ignore};
    // Usage appends "-h, --help" and "--version" after this first group's own options, and it
    // lists these options one by one in the synopsis.
    line.groups.push_back(
        {"Options:",
         {{"--level", "low|high", "the level", {}, Ignore},
          {"--separator", "C", "the character between the whole part of a number and its fraction", {}, Ignore}}});
    // This group passes a synopsis text, so the synopsis shows "[OTHER-OPTION]..." rather than
    // each option. "-averyveryverylongname VALUE" takes 28 columns, more than the 20 before the
    // description column, so its text goes on a line of its own. ValueForm::Joined prints
    // "-debugger=SETTINGS" with "=" instead of a space.
    line.groups.push_back({"Other options:",
                           {{"-short", {}, "a flag", {}, Ignore},
                            {"-averyveryverylongname", "VALUE", "has its text on a line of its own", {}, Ignore},
                            {"-debugger", "SETTINGS", "settings", {}, Ignore, ValueForm::Joined}},
                           "[OTHER-OPTION]...",
                           "other options"});
    // The notes come last, after a blank line, with their own line break kept.
    line.notes = "Exit status: 0 done.\nA line of its own.";
    return line;
}

// Sections appear in a fixed order: the synopsis, then the help synopsis, the about text, the
// operand words, each group and the notes. One blank line separates each section, and the text
// ends with a newline.
TEST(Usage, ListsEveryDeclarationInOneShape) {
    const std::string expected =
        "Usage: tool [--level low|high] [--separator C] [OTHER-OPTION]... WORD...\n"
        "       tool -h | --help | --version\n"
        "\n"
        "Does one thing well, and says so in words enough to need a second line of their\n"
        "own here.\n"
        "\n"
        "A second paragraph.\n"
        "\n"
        "Words:\n"
        "  go                  go on\n"
        "  stay=N              stay for N turns, where N is a whole number from 1 to 9,\n"
        "                      and then go on as before\n"
        "\n"
        "Options:\n"
        "  --level low|high    the level\n"
        "  --separator C       the character between the whole part of a number and its\n"
        "                      fraction\n"
        "  -h, --help          print this help and exit\n"
        "  --version           print the version and exit\n"
        "\n"
        "Other options:\n"
        "  -short              a flag\n"
        "  -averyveryverylongname VALUE\n"
        "                      has its text on a line of its own\n"
        "  -debugger=SETTINGS  settings\n"
        "\n"
        "Exit status: 0 done.\n"
        "A line of its own.\n";
    EXPECT_EQ(Usage(Fixture()), expected);
}

// Later synopsis lines start under the first item after the program name, at column 34 ("Usage: "
// is 7, the name 26, one space). "[--colour red|green|blue]" would take the first line to 94
// columns, so it wraps. " WORD..." would take the second line from 77 to 85, so it moves to a
// third line.
TEST(Usage, ASynopsisTooLongForOneLineGoesOnUnderTheProgramsName) {
    CommandLine line = Fixture();
    line.program = "a-program-with-a-long-name";
    // The description is empty, and only the start of the text is checked, so this option's own
    // listing line is not asserted.
    line.groups[0].options.push_back({"--colour", "red|green|blue", "", {}, Ignore});
    const std::string usage = Usage(line);
    // starts_with limits the check to the synopsis; on failure the whole usage text is printed.
    EXPECT_TRUE(
        usage.starts_with("Usage: a-program-with-a-long-name [--level low|high] [--separator C]\n"
                          "                                  [--colour red|green|blue] [OTHER-OPTION]...\n"
                          "                                  WORD...\n"
                          "       a-program-with-a-long-name -h | --help | --version\n"))
        << usage;
}

// Wrapped assumes the text's first line already starts at column indent and puts indent spaces
// before each later line. For width 13 and indent 4, "one two three" would end at column 17, so
// "three" moves to the next line.
TEST(Usage, WrapsAtSpacesCountingCharactersNotBytes) {
    // One call to Wrapped and its expected output; width counts characters rather than bytes.
    struct Case {
        std::string text;
        std::size_t width, indent;
        std::string wrapped;
    };
    // clang-format off
    const Case cases[] = {
        {"one two three", 9, 0, "one two\nthree\n"},
        {"one two three", 13, 0, "one two three\n"},
        {"one two three", 13, 4, "one two\n    three\n"},
        // A word longer than the line stays whole.
        {"a unbreakable b", 5, 0, "a\nunbreakable\nb\n"},
        // "é" and "—" are one character each, two and three bytes.
        {"\xC3\xA9\xC3\xA9\xC3\xA9 \xE2\x80\x94\xE2\x80\x94", 6, 0, "\xC3\xA9\xC3\xA9\xC3\xA9 \xE2\x80\x94\xE2\x80\x94\n"},
        {"\xC3\xA9\xC3\xA9\xC3\xA9 \xE2\x80\x94\xE2\x80\x94", 5, 0, "\xC3\xA9\xC3\xA9\xC3\xA9\n\xE2\x80\x94\xE2\x80\x94\n"},
        // Lines of the text stay lines, blank ones too, and get no trailing spaces.
        {"one\n\ntwo  three", 20, 2, "one\n\n  two three\n"},
        {"", 10, 0, "\n"},
    };
    // clang-format on
    for (const Case& c : cases)
        EXPECT_EQ(Wrapped(c.text, c.width, c.indent), c.wrapped) << c.text << " in " << c.width << " from " << c.indent;
}

}  // namespace
}  // namespace vantrel::cli
