#include "ExtendedRounding.h"

#include <cstring>

namespace vantrel {
namespace {

constexpr std::uint64_t Half = std::uint64_t{1} << 63;
constexpr int ExtendedBias = 16383;

static_assert(sizeof(Extended) >= 10, "the x87 format: 64-bit significand, then sign and exponent");

// significand * 2^exponent, the significand's top bit set: the x87 format
// stores it whole, the leading bit included.
Extended ExtendedOf(bool negative, std::uint64_t significand, int exponent) {
    const auto signAndExponent = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (exponent + 63 + ExtendedBias));
    Extended value = 0;
    std::memcpy(&value, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&value) + sizeof significand, &signAndExponent, sizeof signAndExponent);
    return value;
}

}  // namespace

// The low 64 bits are the fraction of the extended value's last place, so
// the interval rounds alike when both its ends lie on the same side of half
// a place (2^63). Where the approximation lies just above a power of two,
// its lower end may fall below it, where places are half as wide: the
// halfway point there lies 2^62 below, beyond any bound under 2^62.
std::optional<Extended> RoundToExtended(const WideValue& approximation, std::uint64_t bound) {
    std::uint64_t kept = HighOf(approximation.significand);
    const std::uint64_t rest = LowOf(approximation.significand);
    const std::uint64_t fromHalf = rest >= Half ? rest - Half : Half - rest;
    if (fromHalf <= bound) return std::nullopt;
    int exponent = approximation.exponent + 64;
    // Rounding up is as likely as not: an addition, not a branch.
    kept += rest > Half ? 1 : 0;
    if (kept == 0) {
        kept = Half;
        ++exponent;
    }
    return ExtendedOf(approximation.negative, kept, exponent);
}

}  // namespace vantrel
