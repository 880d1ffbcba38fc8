// The Unicode classes behind the table's refused separators and the quoting
// of arguments.
#include "text/UnicodeClass.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace vantrel::text {
namespace {

using enum GeneralCategory;

// One hand-written expectation; there is no field for IsControl, since the loop expects it to hold
// exactly when the category is Cc.
struct Case {
    char32_t code;
    GeneralCategory category;
    bool ignorable;
};

// Written by hand from the Unicode 15.0 character database: the edges of the
// runs, the characters a reader of numbers meets, and those Unicode 15.0 added.
TEST(UnicodeClass, KnowsTheCharactersAtTheEdges) {
    // clang-format off
    const Case cases[] = {
        {U'/', Po, false},      {U'0', Nd, false},      {U'9', Nd, false},      {U':', Po, false},
        {U'\t', Cc, false},     {0x1F, Cc, false},      {U' ', Zs, false},      {0x7E, Sm, false},
        {0x7F, Cc, false},      {0x85, Cc, false},      {0x9F, Cc, false},      {0xA0, Zs, false},
        {0xAD, Cf, true},       {0xB2, No, false},      {0x0301, Mn, false},    {0x034F, Mn, true},
        {0x0378, Cn, false},    {0x0660, Nd, false},    {0x0669, Nd, false},
        {0x066B, Po, false},  // ARABIC DECIMAL SEPARATOR: a separator, not a digit
        {0x0903, Mc, false},    {0x115F, Lo, true},     {0x180E, Cf, true},     {0x1946, Nd, false},
        {0x1999, Lo, false},    {0x2000, Zs, false},    {0x200A, Zs, false},    {0x200B, Cf, true},
        {0x2028, Zl, false},    {0x2029, Zp, false},    {0x202E, Cf, true},     {0x2060, Cf, true},
        {0x2066, Cf, true},     {0x20DD, Me, false},    {0x2160, Nl, false},    {0x3000, Zs, false},
        {0x3007, Nl, false},    {0x3164, Lo, true},     {0x4E00, Lo, false},    {0x9FFF, Lo, false},
        {0xD800, Cs, false},    {0xE000, Co, false},    {0xFE0F, Mn, true},     {0xFEFF, Cf, true},
        {0xFF10, Nd, false},    {0xFF19, Nd, false},    {0xFF1A, Po, false},    {0xFFA0, Lo, true},
        {0xFFFF, Cn, false},    {0x11F4F, Po, false},   {0x11F50, Nd, false},   {0x11F59, Nd, false},
        {0x11F5A, Cn, false},   {0x1D7CE, Nd, false},   {0x1D7FF, Nd, false},   {0x1E4F0, Nd, false},
        {0x1E4F9, Nd, false},   {0x1F30A, So, false},   {0x1FBF9, Nd, false},   {0x1FBFA, Cn, false},
        {0xE0001, Cf, true},    {0xE0020, Cf, true},    {0xE0080, Cn, true},    {0xF0000, Co, false},
        {0x10FFFD, Co, false},  {0x10FFFE, Cn, false},  {0x10FFFF, Cn, false},  {0x110000, Cn, false},
    };
    // clang-format on
    EXPECT_EQ(UnicodeVersion(), "15.0");
    // Each row is checked three ways, and every failure names the code point in hex; categories
    // are compared by name, so a mismatch prints two readable names rather than enum values.
    for (const Case& c : cases) {
        EXPECT_EQ(CategoryName(CategoryOf(c.code)), CategoryName(c.category))
            << std::hex << static_cast<unsigned>(c.code);
        EXPECT_EQ(IsDefaultIgnorable(c.code), c.ignorable) << std::hex << static_cast<unsigned>(c.code);
        EXPECT_EQ(IsControl(c.code), c.category == Cc) << std::hex << static_cast<unsigned>(c.code);
    }
    // The group letter is expected even for the unassigned Cn, which still falls in C.
    EXPECT_EQ(CategoryGroup(Mc), 'M');
    EXPECT_EQ(CategoryGroup(Cn), 'C');
}

// The database's own files (Debian's unicode-data), which the tables were not
// made from: every code point's category and its Default_Ignorable_Code_Point.
class UnicodeDatabase : public ::testing::Test {
protected:
    // A file that cannot be opened gives an empty vector, not an error, which is why each test
    // asserts on what it read before using it.
    static std::vector<std::string> lines(const std::string& name) {
        std::ifstream file(std::string{VANTREL_UCD_DIR} + "/" + name);
        std::vector<std::string> result;
        for (std::string line; std::getline(file, line);) result.push_back(line);
        return result;
    }

    // Empty fields between separators are kept, but a trailing ';' adds none: "a;;b" gives three
    // fields, "a;b;" gives two.
    static std::vector<std::string> fields(const std::string& line) {
        std::vector<std::string> result;
        std::istringstream in(line);
        for (std::string field; std::getline(in, field, ';');) result.push_back(field);
        return result;
    }

    // Strips spaces only, not tabs; text of nothing but spaces becomes empty rather than reaching
    // substr with npos.
    static std::string trimmed(const std::string& text) {
        const std::size_t first = text.find_first_not_of(' '), last = text.find_last_not_of(' ');
        return first == std::string::npos ? "" : text.substr(first, last - first + 1);
    }

    // std::stoul skips leading blanks and stops at the first character that is not hex, so
    // "200B..200F" and "00AD   " parse to their first code point; text with no hex digit throws,
    // failing the test.
    static char32_t code(const std::string& hex) { return static_cast<char32_t>(std::stoul(hex, nullptr, 16)); }
};

TEST_F(UnicodeDatabase, GivesEveryCodePointTheSameCategory) {
    const std::vector<std::string> data = lines("UnicodeData.txt");
    // An unread file would leave every expectation at Cn; this stops the test first and names the
    // package to install.
    ASSERT_GT(data.size(), 30000u) << VANTREL_UCD_DIR "/UnicodeData.txt is missing: install unicode-data";
    std::vector<std::string> expected(0x110000, "Cn");
    for (std::size_t i = 0; i < data.size(); ++i) {
        const std::vector<std::string> f = fields(data[i]);
        ASSERT_GE(f.size(), 3u) << data[i];
        // For a First line at 4E00 followed by its Last line at 9FFF, the next line is consumed
        // for its code alone, so 4E00 through 9FFF all get the First line's category, and the Last
        // line is never handled as a line of its own.
        char32_t first = code(f[0]), last = first;
        // A range is a pair of lines, <..., First> and <..., Last>.
        if (f[1].ends_with(", First>")) last = code(fields(data[++i])[0]);
        for (char32_t c = first; c <= last; ++c) expected[c] = f[2];
    }
    // ASSERT rather than EXPECT, so the first mismatch ends the test instead of reporting up to a
    // million more.
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
        ASSERT_EQ(CategoryName(CategoryOf(c)), expected[c]) << std::hex << static_cast<unsigned>(c);
}

TEST_F(UnicodeDatabase, GivesEveryCodePointTheSameIgnorability) {
    const std::vector<std::string> derived = lines("DerivedCoreProperties.txt");
    ASSERT_FALSE(derived.empty()) << VANTREL_UCD_DIR "/DerivedCoreProperties.txt is missing: install unicode-data";
    // With UnicodeVersion() at "15.0", this looks for "-15.0." in the header line; as an EXPECT, a
    // mismatch is reported and the comparison still runs.
    EXPECT_NE(derived[0].find("-" + std::string{UnicodeVersion()} + "."), std::string::npos)
        << "the database files are of another Unicode version than the tables: " << derived[0];
    std::vector<bool> expected(0x110000, false);
    for (const std::string& line : derived) {
        // Text after '#' is dropped before splitting, so a property line gives exactly two fields,
        // while blank and comment-only lines give fewer and are skipped.
        const std::vector<std::string> f = fields(line.substr(0, line.find('#')));
        if (f.size() != 2 || trimmed(f[1]) != "Default_Ignorable_Code_Point") continue;
        const std::size_t dots = f[0].find("..");
        // For "180B..180D", the first end is parsed up to the dots and the last from the text
        // after them; a single code point gives first == last.
        const char32_t first = code(f[0]), last = dots == std::string::npos ? first : code(f[0].substr(dots + 2));
        for (char32_t c = first; c <= last; ++c) expected[c] = true;
    }
    for (char32_t c = 0; c <= 0x10FFFF; ++c)
        ASSERT_EQ(IsDefaultIgnorable(c), expected[c]) << std::hex << static_cast<unsigned>(c);
}

}  // namespace
}  // namespace vantrel::text
