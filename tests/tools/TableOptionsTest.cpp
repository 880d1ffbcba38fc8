/*
 * Tests of ParseTableOptions, which turns the words after the program name into a TableOptions or
 * into a one-line error. Each test feeds string vectors through Parse. Accepted inputs are
 * compared whole against a TableOptions built by With from the defaults. Refused inputs are
 * compared against the exact message, built from an option prefix and that option's "accepts"
 * suffix. The last test encodes single code points with Utf8 and checks both the parser's verdict
 * on each as a separator and the general category the text tables give it.
 */
#include "tools/table/TableOptions.h"

#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text/UnicodeClass.h"

namespace vantrel::tabletool {
namespace {

// The string_views borrow from args, so args must stay alive for the whole ParseTableOptions call;
// callers pass a vector that lives at least until Parse returns.
Result<TableOptions> Parse(const std::vector<std::string>& args) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    return ParseTableOptions(views);
}

// The auto parameter makes this a function template taking any callable. Starting from a default
// TableOptions lets each expected value state only the fields its arguments change, so EXPECT_EQ
// also checks that every other field kept its default.
TableOptions With(auto change) {
    TableOptions options;
    change(options);
    return options;
}

// One accepted argument list and the complete TableOptions it must yield.
struct GoodCase {
    std::vector<std::string> args;
    TableOptions expected;
};

// The rows pin down several precedence rules. A later --wind replaces an earlier one ("90" then
// "45..46" gives {45, 46}). A single N means {N, N}. --help wins over errors in other arguments
// and over --version. --version wins over an unknown option. The "--format=jsonl" row expects only
// the separator changed, so the default format equals jsonl.
TEST(TableOptions, AcceptsEveryFormOfGoodArguments) {
    // clang-format off
    const GoodCase cases[] = {
        {{}, {}},
        {{"--wave", "0"}, With([](TableOptions& o) { o.wave = {0, 0}; })},
        {{"--wave", "0..30", "--wind", "0..360"}, With([](TableOptions& o) { o.wave = {0, 30}; o.wind = {0, 360}; })},
        {{"--wave=7..7", "--wind=360"}, With([](TableOptions& o) { o.wave = {7, 7}; o.wind = {360, 360}; })},
        {{"--wind", "90", "--wind", "45..46"}, With([](TableOptions& o) { o.wind = {45, 46}; })},
        {{"--format", "csv", "--separator", ","}, With([](TableOptions& o) { o.format = table::Format::Csv; o.separator = ","; })},
        {{"--format=jsonl", "--separator=\xC3\xA9"}, With([](TableOptions& o) { o.separator = "\xC3\xA9"; })},
        {{"--separator", "\xF0\x9F\x8C\x8A"}, With([](TableOptions& o) { o.separator = "\xF0\x9F\x8C\x8A"; })},
        // A separator that reads as one: the Arabic decimal separator, a quote CSV doubles.
        {{"--separator", "\xD9\xAB"}, With([](TableOptions& o) { o.separator = "\xD9\xAB"; })},
        {{"--separator", "\""}, With([](TableOptions& o) { o.separator = "\""; })},
        {{"--help"}, With([](TableOptions& o) { o.help = true; })},
        {{"-h"}, With([](TableOptions& o) { o.help = true; })},
        {{"--wave", "99", "--help", "--bogus"}, With([](TableOptions& o) { o.help = true; })},
        {{"--version"}, With([](TableOptions& o) { o.version = true; })},
        {{"--bogus", "--version"}, With([](TableOptions& o) { o.version = true; })},
        {{"--version", "-h"}, With([](TableOptions& o) { o.help = true; })},
    };
    // clang-format on
    for (const GoodCase& c : cases) {
        // PrintToString renders the vector, so a failure names the exact argument list that broke.
        const Result<TableOptions> result = Parse(c.args);
        const std::string shown = ::testing::PrintToString(c.args);
        // ASSERT rather than EXPECT stops the test before *result below is read from a failed
        // Result; the parser's own message is shown for diagnosis.
        ASSERT_TRUE(result) << shown << ": " << result.error();
        EXPECT_EQ(*result, c.expected) << shown;
    }
}

// One refused argument list and the full message it must produce, compared character for
// character.
struct BadCase {
    std::vector<std::string> args;
    std::string error;
};

// These suffixes are appended to every error for their option, so they must match the parser's
// wording exactly. Editing the accepted ranges or the Unicode version means editing them here too.
constexpr const char* WaveAccepts = "; accepts N or A..B, whole numbers with 0 <= A <= B <= 30";
constexpr const char* WindAccepts = "; accepts D or A..B, whole numbers with 0 <= A <= B <= 360";
constexpr const char* SeparatorAccepts =
    "; accepts exactly one visible character: not a digit or other number, +, -, E, e, a space, a combining mark, "
    "or an invisible, control, private-use or unassigned character (Unicode 15.0)";

// The rows fix which fault wins and how the typed value is shown. Unknown words, including a bare
// "10" and the short "-w", get one shared message. A value is consumed even when it looks like an
// option, so "--wind --help" is a bad number rather than a help request. Only the first fault is
// reported. In the R"()" rows the message holds a literal backslash escape, while the plain-string
// rows expect the raw bytes. Newlines, quotes, backslashes and bytes that are not a whole
// character are escaped, but a valid multi-byte character is shown as typed. A 100000-character
// value is cut to 60 characters plus "...".
TEST(TableOptions, RejectsBadArgumentsWithOneLineNamingTheOption) {
    // Message prefixes; each names the program, then the option the fault belongs to.
    const std::string wave = "vantrel-table: --wave: ", wind = "vantrel-table: --wind: ",
                      separator = "vantrel-table: --separator: ";
    // clang-format off
    const BadCase cases[] = {
        {{"--bogus"}, R"(vantrel-table: unknown option "--bogus"; accepts --wave, --wind, --format, --separator, --coast, --feature, --simplify, -h, --help, --version)"},
        {{"10"}, R"(vantrel-table: unknown option "10"; accepts --wave, --wind, --format, --separator, --coast, --feature, --simplify, -h, --help, --version)"},
        {{"-w", "3"}, R"(vantrel-table: unknown option "-w"; accepts --wave, --wind, --format, --separator, --coast, --feature, --simplify, -h, --help, --version)"},
        {{"--wave"}, wave + "missing value" + WaveAccepts},
        {{"--wind", "5", "--wind"}, wind + "missing value" + WindAccepts},
        {{"--wave", "abc"}, wave + R"(not a whole number or range: "abc")" + WaveAccepts},
        {{"--wave", ""}, wave + R"(not a whole number or range: "")" + WaveAccepts},
        {{"--wave", "1.5"}, wave + R"(not a whole number or range: "1.5")" + WaveAccepts},
        {{"--wave", "+5"}, wave + R"(not a whole number or range: "+5")" + WaveAccepts},
        {{"--wave", " 5"}, wave + R"(not a whole number or range: " 5")" + WaveAccepts},
        {{"--wave", "5.."}, wave + R"(not a whole number or range: "5..")" + WaveAccepts},
        {{"--wave", "..5"}, wave + R"(not a whole number or range: "..5")" + WaveAccepts},
        {{"--wave", "1..2..3"}, wave + R"(not a whole number or range: "1..2..3")" + WaveAccepts},
        {{"--wind", "--help"}, wind + R"(not a whole number or range: "--help")" + WindAccepts},
        {{"--wave", "31"}, wave + R"(out of bounds: "31")" + WaveAccepts},
        {{"--wave", "-1"}, wave + R"(out of bounds: "-1")" + WaveAccepts},
        {{"--wave", "0..31"}, wave + R"(out of bounds: "0..31")" + WaveAccepts},
        {{"--wind", "361"}, wind + R"(out of bounds: "361")" + WindAccepts},
        {{"--wind", "99999999999999999999"}, wind + R"(out of bounds: "99999999999999999999")" + WindAccepts},
        {{"--wave", "20..10"}, wave + R"(descending range: "20..10")" + WaveAccepts},
        {{"--wind", "1..0"}, wind + R"(descending range: "1..0")" + WindAccepts},
        {{"--format", "xml"}, R"(vantrel-table: --format: unknown format "xml"; accepts jsonl or csv)"},
        {{"--format", "JSONL"}, R"(vantrel-table: --format: unknown format "JSONL"; accepts jsonl or csv)"},
        {{"--separator", ""}, separator + R"(not one character: "")" + SeparatorAccepts},
        {{"--separator", "ab"}, separator + R"(not one character: "ab")" + SeparatorAccepts},
        {{"--separator", "\xC3"}, separator + R"(not one character: "\xC3")" + SeparatorAccepts},
        {{"--separator", "\xC3\xA9x"}, separator + "not one character: \"\xC3\xA9x\"" + SeparatorAccepts},
        // A separator a reader would take for part of the number, or for a gap in it.
        {{"--separator", "5"}, separator + R"(refused character "5" (U+0035, a digit))" + SeparatorAccepts},
        {{"--separator", "+"}, separator + R"(refused character "+" (U+002B, a sign))" + SeparatorAccepts},
        {{"--separator", "-"}, separator + R"(refused character "-" (U+002D, a sign))" + SeparatorAccepts},
        {{"--separator", "E"}, separator + R"(refused character "E" (U+0045, an exponent letter))" + SeparatorAccepts},
        {{"--separator=e"}, separator + R"(refused character "e" (U+0065, an exponent letter))" + SeparatorAccepts},
        {{"--separator", " "}, separator + R"(refused character " " (U+0020, a space))" + SeparatorAccepts},
        {{"--separator", "\n"}, separator + R"(refused character "\x0A" (U+000A, a control character))" + SeparatorAccepts},
        {{"--separator", "\xC2\x85"}, separator + R"(refused character "\xC2\x85" (U+0085, a control character))" + SeparatorAccepts},
        {{"--separator", "\xC2\xA0"}, separator + "refused character \"\xC2\xA0\" (U+00A0, a space)" + SeparatorAccepts},
        {{"--separator", "\xD9\xA5"}, separator + "refused character \"\xD9\xA5\" (U+0665, a digit)" + SeparatorAccepts},
        {{"--separator", "\xE3\x80\x80"}, separator + "refused character \"\xE3\x80\x80\" (U+3000, a space)" + SeparatorAccepts},
        {{"--separator", "\xF0\x9D\x9F\x8E"}, separator + "refused character \"\xF0\x9D\x9F\x8E\" (U+1D7CE, a digit)" + SeparatorAccepts},
        {{"--help=yes"}, "vantrel-table: --help: takes no value; accepts no value"},
        {{"--version="}, "vantrel-table: --version: takes no value; accepts no value"},
        // The first fault is the one reported, and every argument is looked at.
        {{"--wave", "99", "--wind", "999"}, wave + R"(out of bounds: "99")" + WaveAccepts},
        {{"--wave", "3", "--format", "csv", "--separator", "::"}, separator + R"(not one character: "::")" + SeparatorAccepts},
        // What the user typed is quoted so that the message stays one line.
        {{"--wave", "1\n2"}, wave + R"(not a whole number or range: "1\x0A2")" + WaveAccepts},
        {{"--format", "a\"b\\"}, R"(vantrel-table: --format: unknown format "a\"b\\"; accepts jsonl or csv)"},
        // ... and short, whatever its length.
        {{"--format", std::string(100000, 'x')},
         "vantrel-table: --format: unknown format \"" + std::string(60, 'x') + "\"...; accepts jsonl or csv"},
    };
    // clang-format on
    for (const BadCase& c : cases) {
        // ASSERT_FALSE stops this case before error() would be compared on a successful parse.
        const Result<TableOptions> result = Parse(c.args);
        ASSERT_FALSE(result) << ::testing::PrintToString(c.args);
        EXPECT_EQ(result.error(), c.error) << ::testing::PrintToString(c.args);
        // Checked apart from the exact text, so the one-line rule would still be caught if an
        // expected string itself held a raw newline.
        EXPECT_EQ(result.error().find('\n'), std::string::npos);
    }
}

// UTF-8 encoder for one code point, by length class: below 0x80 one byte, below 0x800 two, below
// 0x10000 three, otherwise four. Each continuation byte carries six bits under 0x80. Example:
// 0x2019 gives 0xE0|2 = 0xE2, 0x80|(0x80&0x3F) = 0x80, 0x80|0x19 = 0x99. There is no check for
// surrogates or values above 0x10FFFF, so callers pass only valid scalar values. 0xFFFF still
// takes the three-byte branch.
std::string Utf8(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // For 0x1F30A, code >> 18 is 0, so the lead byte is plain 0xF0.
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// One code point with its database name and category, written by hand, and the reason the parser
// must give when it refuses it.
struct SeparatorCase {
    char32_t code;
    const char* name;      // in the Unicode character database
    const char* category;  // its general category there
    // The text must equal the parenthesised reason in the parser's message after the code point,
    // for example "a digit" in "(U+0035, a digit)".
    const char* refusal;   // why the table refuses it; nullptr when it takes it
};

// Names and categories written by hand from the Unicode 15.0 character
// database; the category column is also checked against the tables the rule
// reads, so a row that names the wrong category fails rather than misleads.
TEST(TableOptions, SeparatorIsOneVisibleCharacterThatIsNoPartOfANumber) {
    // clang-format off
    const SeparatorCase cases[] = {
        // What readers write between the digits.
        {0x002C, "COMMA", "Po", nullptr},
        {0x002E, "FULL STOP", "Po", nullptr},
        {0x00B7, "MIDDLE DOT", "Po", nullptr},
        {0x0027, "APOSTROPHE", "Po", nullptr},
        {0x2019, "RIGHT SINGLE QUOTATION MARK", "Pf", nullptr},
        {0x066B, "ARABIC DECIMAL SEPARATOR", "Po", nullptr},
        {0x2396, "DECIMAL SEPARATOR KEY SYMBOL", "So", nullptr},
        {0x6C34, "CJK UNIFIED IDEOGRAPH-6C34", "Lo", nullptr},
        {0x1F30A, "WATER WAVE", "So", nullptr},
        // Part of the number: digits of any script, those of Unicode 15.0 too.
        {0x0030, "DIGIT ZERO", "Nd", "a digit"},
        {0x11F50, "KAWI DIGIT ZERO", "Nd", "a digit"},
        {0x1E4F0, "NAG MUNDARI DIGIT ZERO", "Nd", "a digit"},
        {0x00B2, "SUPERSCRIPT TWO", "No", "a number character"},
        {0x00BD, "VULGAR FRACTION ONE HALF", "No", "a number character"},
        {0x2160, "ROMAN NUMERAL ONE", "Nl", "a number character"},
        {0x3007, "IDEOGRAPHIC NUMBER ZERO", "Nl", "a number character"},
        {0x002B, "PLUS SIGN", "Sm", "a sign"},
        {0x002D, "HYPHEN-MINUS", "Pd", "a sign"},
        {0x0045, "LATIN CAPITAL LETTER E", "Lu", "an exponent letter"},
        {0x0065, "LATIN SMALL LETTER E", "Ll", "an exponent letter"},
        // Marks that sit on the digit before them.
        {0x0301, "COMBINING ACUTE ACCENT", "Mn", "a combining mark"},
        {0x0903, "DEVANAGARI SIGN VISARGA", "Mc", "a combining mark"},
        {0x20DD, "COMBINING ENCLOSING CIRCLE", "Me", "a combining mark"},
        {0xFE0F, "VARIATION SELECTOR-16", "Mn", "a combining mark"},
        // A gap, or a break of the line.
        {0x0020, "SPACE", "Zs", "a space"},
        {0x00A0, "NO-BREAK SPACE", "Zs", "a space"},
        {0x202F, "NARROW NO-BREAK SPACE", "Zs", "a space"},
        {0x2028, "LINE SEPARATOR", "Zl", "a line separator"},
        {0x2029, "PARAGRAPH SEPARATOR", "Zp", "a paragraph separator"},
        {0x0009, "CHARACTER TABULATION", "Cc", "a control character"},
        {0x0085, "NEXT LINE (NEL)", "Cc", "a control character"},
        // Nothing to see, or the digits after it shown in another order.
        {0x200B, "ZERO WIDTH SPACE", "Cf", "an invisible format character"},
        {0x2060, "WORD JOINER", "Cf", "an invisible format character"},
        {0xFEFF, "ZERO WIDTH NO-BREAK SPACE", "Cf", "an invisible format character"},
        {0x00AD, "SOFT HYPHEN", "Cf", "an invisible format character"},
        {0x180E, "MONGOLIAN VOWEL SEPARATOR", "Cf", "an invisible format character"},
        {0xE0020, "TAG SPACE", "Cf", "an invisible format character"},
        {0x202E, "RIGHT-TO-LEFT OVERRIDE", "Cf", "an invisible format character"},
        {0x2066, "LEFT-TO-RIGHT ISOLATE", "Cf", "an invisible format character"},
        {0x3164, "HANGUL FILLER", "Lo", "an invisible character"},
        {0xFFA0, "HALFWIDTH HANGUL FILLER", "Lo", "an invisible character"},
        // No character any reader's font can be trusted to have.
        {0xE000, "<Private Use, First>", "Co", "a private-use character"},
        {0x0378, "(unassigned)", "Cn", "unassigned in Unicode 15.0"},
        {0x1FBFA, "(unassigned)", "Cn", "unassigned in Unicode 15.0"},
        {0xFFFF, "(a noncharacter)", "Cn", "unassigned in Unicode 15.0"},
    };
    // clang-format on
    for (const SeparatorCase& c : cases) {
        // "U+" plus at most six hex digits and the terminator fits easily. %04X pads to four
        // digits, so 0x2C prints as U+002C while 0x1F30A prints as U+1F30A, the form the parser
        // uses.
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c.code));
        // Checks the hand-written category against the same tables the rule reads, so a mistyped
        // row fails here instead of passing for the wrong reason.
        EXPECT_EQ(text::CategoryName(text::CategoryOf(c.code)), c.category) << code << " " << c.name;
        // The braced list builds a temporary vector<string>, alive until Parse returns.
        const Result<TableOptions> result = Parse({"--separator", Utf8(c.code)});
        // An accepted character must be stored byte for byte as encoded, with no normalising.
        if (!c.refusal) {
            ASSERT_TRUE(result) << code << " " << c.name << ": " << result.error();
            EXPECT_EQ(result->separator, Utf8(c.code)) << code << " " << c.name;
            continue;
        }
        // Only the start and end of the message are checked. The quoted character in between is
        // escaped for controls and invisibles, while visible characters appear as typed, as the
        // rows of the previous test show.
        ASSERT_FALSE(result) << code << " " << c.name;
        EXPECT_TRUE(result.error().starts_with("vantrel-table: --separator: refused character \"")) << result.error();
        // Rebuilds the tail exactly: " (U+XXXX, reason)" followed by the separator suffix, so both
        // the code point shown and the reason chosen are verified.
        EXPECT_TRUE(result.error().ends_with(std::string{" ("} + code + ", " + c.refusal + ")" + SeparatorAccepts))
            << c.name << ": " << result.error();
    }
}

}  // namespace
}  // namespace vantrel::tabletool
