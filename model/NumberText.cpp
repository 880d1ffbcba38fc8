#include "NumberText.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "Extended.h"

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
    const Extended product = static_cast<Extended>(magnitude) * powersOfTen()[static_cast<std::size_t>(18 - k - MinScale)];
    // Everything from here up rounds to 10^18 or more: the caller only needs
    // to know that, and llrint must not see values beyond 2^63.
    if (product >= 999999999999999999.5L) return Pow18;
    return static_cast<std::uint64_t>(std::llrint(product));  // to nearest, ties to even
}

struct Decimal {
    char digits[SignificantDigits];
    int count;  // significant digits after dropping trailing zeros, at least 1
    int k;      // the magnitude lies in [10^(k-1), 10^k)
};

Decimal toDecimal(double magnitude) {
    int binaryExponent;
    std::frexp(magnitude, &binaryExponent);
    // floor((e - 1) * log10 2) + 1 is k or one less: the first scaling then
    // reaches 10^18 and the rule below takes the next exponent.
    int k = (((binaryExponent - 1) * 78913) >> 18) + 1;
    std::uint64_t n = scaled(magnitude, k);
    while (n >= Pow18) n = scaled(magnitude, ++k);

    // 18 digits to 15: the 16th digit rounds half up, with carry.
    std::uint64_t q = n / 1000;
    if ((n / 100) % 10 >= 5) ++q;
    if (q == Pow15) {
        q /= 10;
        ++k;
    }
    Decimal d{};
    d.k = k;
    for (int i = SignificantDigits - 1; i >= 0; --i, q /= 10) d.digits[i] = static_cast<char>('0' + q % 10);
    d.count = SignificantDigits;
    while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
    return d;
}

void appendFixed(std::string& out, const Decimal& d, std::string_view separator) {
    if (d.k <= 0) {
        out += '0';
        out += separator;
        out.append(static_cast<std::size_t>(-d.k), '0');
        out.append(d.digits, static_cast<std::size_t>(d.count));
        return;
    }
    const int integerDigits = d.k;
    if (d.count <= integerDigits) {
        out.append(d.digits, static_cast<std::size_t>(d.count));
        out.append(static_cast<std::size_t>(integerDigits - d.count), '0');
        return;
    }
    out.append(d.digits, static_cast<std::size_t>(integerDigits));
    out += separator;
    out.append(d.digits + integerDigits, static_cast<std::size_t>(d.count - integerDigits));
}

void appendScientific(std::string& out, const Decimal& d, std::string_view separator) {
    out += d.digits[0];
    if (d.count > 1) {
        out += separator;
        out.append(d.digits + 1, static_cast<std::size_t>(d.count - 1));
    }
    out += 'E';
    const int exponent = d.k - 1;
    if (exponent < 0) out += '-';
    out += std::to_string(std::abs(exponent));
}

}  // namespace

void AppendNumberText(std::string& out, double value, std::string_view separator) {
    if (value == 0) {
        out += '0';
        return;
    }
    if (std::isnan(value)) {
        out += "NAN";
        return;
    }
    if (std::signbit(value)) out += '-';
    if (std::isinf(value)) {
        out += "INF";
        return;
    }
    const Decimal d = toDecimal(std::fabs(value));
    if (d.k >= FixedFrom && d.k <= FixedTo)
        appendFixed(out, d, separator);
    else
        appendScientific(out, d, separator);
}

std::string NumberText(double value, std::string_view separator) {
    std::string text;
    AppendNumberText(text, value, separator);
    return text;
}

bool IsSingleCharacter(std::string_view text) {
    if (text.empty()) return false;
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length;
    char32_t code;
    if (lead < 0x80) { length = 1; code = lead; }
    else if ((lead & 0xE0) == 0xC0) { length = 2; code = lead & 0x1Fu; }
    else if ((lead & 0xF0) == 0xE0) { length = 3; code = lead & 0x0Fu; }
    else if ((lead & 0xF8) == 0xF0) { length = 4; code = lead & 0x07u; }
    else return false;
    if (text.size() != length) return false;
    for (std::size_t i = 1; i < length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80) return false;
        code = (code << 6) | (c & 0x3Fu);
    }
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
    return code >= smallest[length] && code <= 0x10FFFF && !surrogate;
}

}  // namespace vantrel
