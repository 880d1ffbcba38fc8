// The text every shown number becomes: 15 significant digits reached in two
// roundings, fixed notation from 1E-4 up to 1E15, scientific otherwise.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <string_view>

#include "model/NumberText.h"

namespace {

// One expectation: a double, the text NumberText must give for it with the default separator, and
// the reason printed if it does not.
struct Row {
    double value;
    const char* text;
    const char* why;
};

// NumberText is called without a separator, so every expected text here uses '.'. Each row is its
// own EXPECT, and the message carries the value and the reason.
void CheckRows(const Row* begin, const Row* end) {
    for (const Row* r = begin; r != end; ++r)
        EXPECT_EQ(vantrel::NumberText(r->value), r->text) << "value " << r->value << ": " << r->why;
}

// A sign appears only for values below zero, and a separator only when digits follow it. The
// exponent is written with neither a plus sign nor padding.
TEST(NumberText, ShapesOfTheText) {
    // clang-format off
    const Row rows[] = {
        {0.0, "0", "zero"},
        {-0.0, "0", "negative zero has no sign"},
        {30, "30", "an integer has no separator"},
        {-0.5, "-0.5", "a minus sign in front; a single 0 before the separator"},
        {0.05, "0.05", "leading zeros after the separator; the binary tail is rounded away"},
        {0.1, "0.1", "trailing zeros of the 15 digits are dropped"},
        {1e-5, "1E-5", "scientific: no separator for a single digit, a minus for the exponent"},
        {2.5e-5, "2.5E-5", "scientific with a fraction"},
        {-2.5e-5, "-2.5E-5", "scientific and negative"},
        {1e15, "1E15", "scientific: no plus sign, no leading zeros in the exponent"},
        {1e-20, "1E-20", "a two-digit negative exponent"},
        {std::numbers::pi / 2, "1.5707963267949", "the 15th digit rounds to 0 and is dropped"},
        {1.0 / 3, "0.333333333333333", "fifteen significant digits, all after the separator"},
        {123456789012345678.0, "1.23456789012346E17", "more digits than fit: rounded and scientific"},
        {1e14, "100000000000000", "padded with zeros where the digits run out"},
        {12345678901234.5, "12345678901234.5", "fifteen digits split by the separator"},
    };
    // clang-format on
    CheckRows(std::begin(rows), std::end(rows));
}

// Fixed or scientific is chosen after rounding to 15 digits. nextafter(1E-4, 0) rounds up to 1E-4
// and prints fixed, while 999999999999999.9 rounds up to 1E15 and turns scientific.
TEST(NumberText, FixedNotationRunsFromOneTenThousandthToBelowTenToTheFifteen) {
    // clang-format off
    const Row rows[] = {
        {1e-4, "0.0001", "the smallest magnitude in fixed notation"},
        {-1.2345e-4, "-0.00012345", "three zeros after the separator at most"},
        {9.99999999999e-5, "9.99999999999E-5", "just below 1E-4 stays scientific"},
        {std::nextafter(1e-4, 0.0), "0.0001", "the rounded value decides: 9.9999...E-5 rounds up to 1E-4"},
        {999999999999999.0, "999999999999999", "the largest fifteen-digit integer, fixed"},
        {999999999999999.9, "1E15", "rounding carries to 1E15, which is scientific"},
        {1e16, "1E16", "beyond fixed notation"},
    };
    // clang-format on
    CheckRows(std::begin(rows), std::end(rows));
}

// Either rounding can carry into a new leading digit, so the exponent and notation follow the
// rounded digits. 0.99999999999999989 becomes 1, and 9.9999999999999982 becomes 10, one more digit
// before the separator than the input had.
TEST(NumberText, RoundsToEighteenDigitsFirstThenHalfUpToFifteen) {
    // clang-format off
    const Row rows[] = {
        {0.99999999999999989, "1", "carry into a new leading digit below 1"},
        {-0.99999999999999989, "-1", "the same carry, negative"},
        {9.9999999999999982, "10", "carry from one integer digit to two"},
        {1234567890123465.0, "1.23456789012347E15",
         "the 16th digit is exactly 5: half up, where ties to even would keep ...346"},
        {1234567890123464.0, "1.23456789012346E15", "16th digit 4 rounds down"},
        {1.000000000684655, "1.00000000068466",
         "the double is 1.00000000068465499936...: 18 digits give ...65500, which then rounds up; "
         "one rounding straight to 15 digits would give ...065"},
        {1e153, "1E153", "the double lies just below 10^153 and its first scaling reaches 10^18: the next exponent is taken"},
        {1e23, "1E23", "the double lies just below 10^23"},
    };
    // clang-format on
    CheckRows(std::begin(rows), std::end(rows));
}

// At both ends of the double range the text still keeps up to 15 significant digits, with trailing
// zeros dropped as in -2.2250738585072E-308, and an exponent of three digits.
TEST(NumberText, ExtremesOfTheDoubleRange) {
    // clang-format off
    const Row rows[] = {
        {std::numeric_limits<double>::denorm_min(), "4.94065645841247E-324", "the smallest subnormal"},
        {-DBL_MIN, "-2.2250738585072E-308", "the smallest normal, negative"},
        {DBL_MAX, "1.79769313486232E308", "the largest double"},
        {-DBL_MAX, "-1.79769313486232E308", "the largest double, negative"},
    };
    // clang-format on
    CheckRows(std::begin(rows), std::end(rows));
}

// The separator replaces only the decimal point between digits. It is any byte string, here one or
// two bytes, and is never written for integers or for single-digit scientific texts.
TEST(NumberText, UsesTheGivenSeparator) {
    struct SeparatorRow {
        double value;
        std::string_view separator;
        const char* text;
    };
    // clang-format off
    const SeparatorRow rows[] = {
        {0.05, ",", "0,05"},
        {-2.5e-5, ",", "-2,5E-5"},
        {30, ",", "30"},
        {1e-5, ",", "1E-5"},
        {std::numbers::pi / 2, "\xD9\xAB", "1\xD9\xAB" "5707963267949"},  // the Arabic decimal separator, two bytes
        {1.0 / 3, "\xD9\xAB", "0\xD9\xAB" "333333333333333"},
    };
    // clang-format on
    for (const auto& r : rows)
        EXPECT_EQ(vantrel::NumberText(r.value, r.separator), r.text) << r.value << " with \"" << r.separator << "\"";
}

// AppendNumberText keeps what the string already holds and adds the text after it.
TEST(NumberText, AppendsToWhatIsAlreadyThere) {
    std::string line = "max ";
    vantrel::AppendNumberText(line, -0.5, ",");
    EXPECT_EQ(line, "max -0,5");
}

// The room a caller gives WriteNumberText holds the longest texts: the
// written text is the expected one, and nothing lies past its end.
TEST(NumberText, TheLongestTextsFitTheRoom) {
    // clang-format off
    const Row rows[] = {
        {-1.2345678901234567e-308, "-1.23456789012346E-308", "sign, 15 digits, separator, a three-digit negative exponent"},
        {-std::numeric_limits<double>::denorm_min(), "-4.94065645841247E-324", "the smallest subnormal, negative"},
        {-1.2345678901234567e-4, "-0.000123456789012346", "sign, 0, separator, three zeros and 15 digits"},
        {-123456789012345.67, "-123456789012346", "sign and 15 integer digits"},
    };
    // clang-format on
    for (const std::string_view separator : {std::string_view("."), std::string_view("\xF0\x9D\x9F\x8E")}) {
        // Each row is written into a fresh buffer once for each separator, the second one four
        // bytes long, so the room has to grow with the separator's length.
        for (const Row& r : rows) {
            // The room and eight bytes past it start as 0x7F, a byte no number text contains, so
            // any byte written beyond the text's end shows up.
            std::string buffer(vantrel::NumberTextRoom(separator) + 8, '\x7F');
            // The returned pointer is just past the last byte written. The check below requires
            // nothing after it, not even a terminating zero.
            const char* end = vantrel::WriteNumberText(buffer.data(), r.value, separator);
            const auto used = static_cast<std::size_t>(end - buffer.data());
            std::string expected = r.text;
            // Expected texts are kept with '.', and the first '.' is swapped for the separator
            // under test. "-1.23456789012346E-308" is 22 bytes with '.' and 25 with the four-byte
            // separator.
            if (const auto dot = expected.find('.'); dot != std::string::npos) expected.replace(dot, 1, separator);
            EXPECT_EQ(buffer.substr(0, used), expected) << r.why;
            // These rows are the longest texts, so the room must bound each of them for every
            // separator length.
            EXPECT_LE(used, vantrel::NumberTextRoom(separator)) << r.why;
            EXPECT_EQ(buffer.find_first_not_of('\x7F', used), std::string::npos) << r.why << ": written past the end";
        }
    }
}

}  // namespace
