// The Unicode classes behind the table's refused separators.
#include "UnicodeClass.h"

#include <QChar>

#include <gtest/gtest.h>

namespace vantrel::tools {
namespace {

struct Case {
    char32_t code;
    bool digit, space, control;
};

// Hand-picked from the Unicode character database: correctness at the edges
// of the runs and for the characters a reader of numbers would meet.
TEST(UnicodeClass, KnowsTheCharactersAtTheEdges) {
    const Case cases[] = {
        {U'/', false, false, false},     {U'0', true, false, false},      {U'9', true, false, false},
        {U':', false, false, false},     {U'\t', false, true, true},      {U'\r', false, true, true},
        {0x1F, false, false, true},      {U' ', false, true, false},      {0x7E, false, false, false},
        {0x7F, false, false, true},      {0x85, false, true, true},       {0x9F, false, false, true},
        {0xA0, false, true, false},      {0x0660, true, false, false},    {0x0669, true, false, false},
        {0x066B, false, false, false},  // ARABIC DECIMAL SEPARATOR: a separator, not a digit
        {0x1946, true, false, false},    {0x1999, false, false, false},   {0x2000, false, true, false},
        {0x200A, false, true, false},    {0x200B, false, false, false},   {0x3000, false, true, false},
        {0xFF10, true, false, false},    {0xFF19, true, false, false},    {0xFF1A, false, false, false},
        {0x1D7CE, true, false, false},   {0x1D7FF, true, false, false},   {0x1FBF9, true, false, false},
        {0x1FBFA, false, false, false},  {0x10FFFF, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDecimalDigit(c.code), c.digit) << std::hex << static_cast<unsigned>(c.code);
        EXPECT_EQ(IsWhiteSpace(c.code), c.space) << std::hex << static_cast<unsigned>(c.code);
        EXPECT_EQ(IsControl(c.code), c.control) << std::hex << static_cast<unsigned>(c.code);
    }
}

// Every code point against Qt's own tables, an independent implementation of
// the same Unicode version: consistency, the whole range at once.
TEST(UnicodeClass, AgreesWithQtOnEveryCodePoint) {
    ASSERT_EQ(QChar::currentUnicodeVersion(), QChar::Unicode_14_0) << "the table follows Unicode 14.0";
    for (char32_t code = 0; code <= 0x10FFFF; ++code) {
        ASSERT_EQ(IsDecimalDigit(code), QChar::category(code) == QChar::Number_DecimalDigit) << std::hex << static_cast<unsigned>(code);
        ASSERT_EQ(IsWhiteSpace(code), QChar::isSpace(code)) << std::hex << static_cast<unsigned>(code);
        ASSERT_EQ(IsControl(code), QChar::category(code) == QChar::Other_Control) << std::hex << static_cast<unsigned>(code);
    }
}

}  // namespace
}  // namespace vantrel::tools
