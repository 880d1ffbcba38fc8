// One coordinate's text: JSON's number grammar, a whole value, the range.
// The values and faults are written out by hand.
#include "coast/Coordinate.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace vantrel::coast {
namespace {

// JSON spells a whole number in many ways: trailing zeros after the point, exponents, "-0". Each
// must give the same int32, and a zero with a huge exponent is still 0. Both bounds, ±1000000, are
// inside the range, and 64 characters is the longest text taken.
TEST(Coordinate, TakesEveryWayJsonWritesAWholeNumberInRange) {
    const struct {
        std::string text;
        std::int32_t value;
    } rows[] = {
        {"0", 0},
        {"-0", 0},
        {"60", 60},
        {"-60", -60},
        {"60.0", 60},
        {"60.000", 60},
        {"6e1", 60},
        {"6E+1", 60},
        {"600e-1", 60},
        {"0.6e2", 60},
        {"-0.0", 0},
        {"0e999999999999999999999", 0},
        {"1000000", 1000000},
        {"-1000000", -1000000},
        {"1e6", 1000000},
        {"10000000e-1", 1000000},
        {"999999.0", 999999},
        {"-1000000." + std::string(55, '0'), -1000000},  // 64 characters, the most a number may have
    };
    // ASSERT stops the row before *reading is used on a failed result.
    for (const auto& row : rows) {
        const Result<std::int32_t> reading = ReadCoordinate(row.text);
        ASSERT_TRUE(reading) << row.text << ": " << reading.error();
        EXPECT_EQ(*reading, row.value) << row.text;
    }
}

// Each error quotes the text. Text over 64 characters is cut to its first 60 and followed by
// "...": "-1000000." and 51 zeros. "60.00000000000000001" would round to 60 as a double but is
// still refused as not whole. "1e-400" is refused as not whole rather than read as 0. Grammar
// faults JSON forbids, like "+5" and "010", carry a hint on how to write them.
TEST(Coordinate, RefusesWithTheTextAndTheReason) {
    const struct {
        std::string text, fault;
    } rows[] = {
        {"1.5", R"("1.5" is not a whole number)"},
        {"-1000000." + std::string(56, '0'),
         "\"-1000000." + std::string(51, '0') + "\"... has more than the 64 characters a number may have"},
        {"60.00000000000000001", R"("60.00000000000000001" is not a whole number)"},
        {"1e-400", R"("1e-400" is not a whole number)"},
        {"1000000.5", R"("1000000.5" is not a whole number)"},
        {"1000001", R"("1000001" is out of range (-1000000 to 1000000))"},
        {"-1000001", R"("-1000001" is out of range (-1000000 to 1000000))"},
        {"1.000001e6", R"("1.000001e6" is out of range (-1000000 to 1000000))"},
        {"99999999999999999999", R"("99999999999999999999" is out of range (-1000000 to 1000000))"},
        {"1e400", R"("1e400" is out of range (-1000000 to 1000000))"},
        {"1.5e99999999999999999999", R"("1.5e99999999999999999999" is out of range (-1000000 to 1000000))"},
        {"", R"("" is not a whole number)"},
        {"abc", R"("abc" is not a whole number)"},
        {"-", R"("-" is not a whole number)"},
        {"1.", R"("1." is not a whole number)"},
        {".5", R"(".5" is not a whole number)"},
        {"1e", R"("1e" is not a whole number)"},
        {"0x10", R"("0x10" is not a whole number)"},
        {"6 0", R"("6 0" is not a whole number)"},
        {"--1", R"("--1" is not a whole number)"},
        {"+5", R"("+5" is not a whole number (write it without "+"))"},
        {"+-5", R"("+-5" is not a whole number)"},
        {"010", R"("010" is not a whole number (write it without leading zeros))"},
        {"-007", R"("-007" is not a whole number (write it without leading zeros))"},
        {"\xD9\xA3", "\"\xD9\xA3\" is not a whole number"},  // ARABIC-INDIC DIGIT THREE
    };
    // ASSERT_FALSE makes sure error() is only asked of a failed reading.
    for (const auto& row : rows) {
        const Result<std::int32_t> reading = ReadCoordinate(row.text);
        ASSERT_FALSE(reading) << row.text;
        EXPECT_EQ(reading.error(), row.fault) << row.text;
    }
}

}  // namespace
}  // namespace vantrel::coast
