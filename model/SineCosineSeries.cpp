#include "SineCosineSeries.h"

#include <array>

namespace vantrel {
namespace {

constexpr int Terms = 16;
constexpr U128 One = static_cast<U128>(1) << 127;

// (-1)^j t^j / (first + 2j)! for j = 0..15 without their signs, each
// floor(2^127 / n!): repeated whole division floors the same quotient,
// since floor(floor(a / b) / c) = floor(a / (b c)).
constexpr std::array<U128, Terms> ReciprocalFactorials(unsigned first) {
    std::array<U128, Terms> coefficients{};
    U128 value = One;
    for (unsigned n = 2; n <= first; ++n) value /= n;
    for (int j = 0; j < Terms; ++j) {
        coefficients[j] = value;
        const unsigned n = first + 2 * static_cast<unsigned>(j);
        value = value / (n + 1) / (n + 2);
    }
    return coefficients;
}

constexpr auto SineCoefficients = ReciprocalFactorials(1);
constexpr auto CosineCoefficients = ReciprocalFactorials(0);

// Every partial sum lies in (0, 1]: each step takes away less than the
// coefficient it starts from, so the unsigned arithmetic never wraps.
U128 Horner(const std::array<U128, Terms>& coefficients, U128 square) {
    U128 sum = coefficients[Terms - 1];
    for (int j = Terms - 2; j >= 0; --j) sum = coefficients[j] - MultiplyHigh(square, sum);
    return sum;
}

}  // namespace

U128 SineOverArgumentSeries(U128 square) { return Horner(SineCoefficients, square); }
U128 CosineSeries(U128 square) { return Horner(CosineCoefficients, square); }

}  // namespace vantrel
