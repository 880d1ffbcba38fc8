#include "NumberText.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "numerics/Extended.h"

namespace vantrel {
namespace {

constexpr int SignificantDigits = 15;
constexpr std::uint64_t Pow18 = 1'000'000'000'000'000'000ull;  // 10^18: one past the 18-digit range
constexpr std::uint64_t Pow15 = 1'000'000'000'000'000ull;
constexpr int FixedFrom = -3, FixedTo = 15;  // decimal exponents written in fixed notation

// 10^n rounded once to extended, for every scale a finite double can need
// (the decimal exponent k of a double lies in -323..309, and the scale is 18 - k).
constexpr int MinScale = -300, MaxScale = 350;

const std::array<Extended, MaxScale - MinScale + 1>& powersOfTen() {
    static const auto table = [] {
        std::array<Extended, MaxScale - MinScale + 1> t{};
        for (int n = MinScale; n <= MaxScale; ++n) {
            const std::string literal = "1e" + std::to_string(n);
            t[static_cast<std::size_t>(n - MinScale)] = std::strtold(literal.c_str(), nullptr);  // correctly rounded
        }
        return t;
    }();
    return table;
}

// The magnitude scaled by 10^(18 - k) in extended, rounded to a whole number with ties to even.
std::uint64_t scaled(double magnitude, int k) {
    const Extended product =
        static_cast<Extended>(magnitude) * powersOfTen()[static_cast<std::size_t>(18 - k - MinScale)];
    // Everything from here up rounds to 10^18 or more: the caller only needs
    // to know that, and the rounding below must not see values beyond 2^63.
    if (product >= 999999999999999999.5L) return Pow18;
    // The sum lies in [2^63, 2^64), where the last place of a 64-bit
    // significand is 1: the addition rounds the product to a whole number, to
    // nearest with ties to even as llrint does (2^63 is even), and the sum's
    // significand is that number plus 2^63. Reading the significand avoids the
    // conversion to an integer, which costs two switches of the x87 rounding
    // mode per number.
    constexpr Extended TwoTo63 = 9223372036854775808.0L;
    const Extended sum = product + TwoTo63;
    std::uint64_t significand;
    std::memcpy(&significand, &sum, sizeof significand);  // x87 format: the low 8 bytes
    return significand - (std::uint64_t{1} << 63);
}

// The binary exponent e of a positive finite magnitude in [2^(e-1), 2^e),
// as frexp gives it, read from the bits.
int binaryExponentOf(double magnitude) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const int biased = static_cast<int>(bits >> 52);
    if (biased != 0) return biased - 1022;
    return std::bit_width(bits & ((std::uint64_t{1} << 52) - 1)) - 1074;  // subnormal
}

struct Decimal {
    char digits[SignificantDigits];
    int count;  // significant digits after dropping trailing zeros, at least 1
    int k;      // the magnitude lies in [10^(k-1), 10^k)
};

constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The last n digits of value (n even, value below 10^n) at out, by pairs.
void writePairs(char* out, std::uint32_t value, int n) {
    for (int i = n - 2; i >= 0; i -= 2, value /= 100) std::memcpy(out + i, DigitPairs + 2 * (value % 100), 2);
}

Decimal toDecimal(double magnitude) {
    // floor((e - 1) * log10 2) + 1 is k or one less: the first scaling then
    // reaches 10^18 and the rule below takes the next exponent.
    int k = (((binaryExponentOf(magnitude) - 1) * 78913) >> 18) + 1;
    std::uint64_t n = scaled(magnitude, k);
    while (n >= Pow18) n = scaled(magnitude, ++k);

    // 18 digits to 15: the 16th digit rounds half up, with carry.
    std::uint64_t q = n / 1000;
    if ((n / 100) % 10 >= 5) ++q;
    if (q == Pow15) {
        q /= 10;
        ++k;
    }
    Decimal d;
    d.k = k;
    // 15 digits as 7 and 8, each part small enough for 32-bit arithmetic.
    const auto high = static_cast<std::uint32_t>(q / 100'000'000), low = static_cast<std::uint32_t>(q % 100'000'000);
    d.digits[0] = static_cast<char>('0' + high / 1'000'000);
    writePairs(d.digits + 1, high % 1'000'000, 6);
    writePairs(d.digits + 7, low, 8);
    d.count = SignificantDigits;
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

char* put(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

char* putZeros(char* out, int count) {
    std::memset(out, '0', static_cast<std::size_t>(count));
    return out + count;
}

char* writeFixed(char* out, const Decimal& d, std::string_view separator) {
    const std::string_view digits(d.digits, static_cast<std::size_t>(d.count));
    if (d.k <= 0) {
        *out++ = '0';
        out = put(out, separator);
        out = putZeros(out, -d.k);
        return put(out, digits);
    }
    const auto integerDigits = static_cast<std::size_t>(d.k);
    if (digits.size() <= integerDigits) return putZeros(put(out, digits), d.k - d.count);
    out = put(out, digits.substr(0, integerDigits));
    out = put(out, separator);
    return put(out, digits.substr(integerDigits));
}

char* writeScientific(char* out, const Decimal& d, std::string_view separator) {
    *out++ = d.digits[0];
    if (d.count > 1) {
        out = put(out, separator);
        out = put(out, std::string_view(d.digits + 1, static_cast<std::size_t>(d.count - 1)));
    }
    *out++ = 'E';
    const int exponent = d.k - 1;
    if (exponent < 0) *out++ = '-';
    const auto [end, error] = std::to_chars(out, out + 3, std::abs(exponent));  // at most 324
    return end;
}

}  // namespace

char* WriteNumberText(char* out, double value, std::string_view separator) {
    if (value == 0) {
        *out++ = '0';
        return out;
    }
    if (std::isnan(value)) return put(out, "NAN");
    if (std::signbit(value)) *out++ = '-';
    if (std::isinf(value)) return put(out, "INF");
    const Decimal d = toDecimal(std::fabs(value));
    if (d.k >= FixedFrom && d.k <= FixedTo) return writeFixed(out, d, separator);
    return writeScientific(out, d, separator);
}

void AppendNumberText(std::string& out, double value, std::string_view separator) {
    const std::size_t at = out.size();
    out.resize(at + NumberTextRoom(separator));
    char* const end = WriteNumberText(out.data() + at, value, separator);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

std::string NumberText(double value, std::string_view separator) {
    std::string text;
    AppendNumberText(text, value, separator);
    return text;
}

}  // namespace vantrel
