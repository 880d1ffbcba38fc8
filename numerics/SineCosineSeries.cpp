#include "SineCosineSeries.h"

#include <array>

namespace vantrel {
namespace {

constexpr int Terms = 16;
constexpr U128 One = static_cast<U128>(1) << 127;
using Coefficients = std::array<U128, Terms>;

// 1 / (first + 2j)! for j = 0..15, each floor(2^127 / n!): repeated whole
// division floors the same quotient, since floor(floor(a / b) / c) =
// floor(a / (b c)).
constexpr Coefficients ReciprocalFactorials(unsigned first) {
    Coefficients coefficients{};
    U128 value = One;
    for (unsigned n = 2; n <= first; ++n) value /= n;
    for (int j = 0; j < Terms; ++j) {
        coefficients[j] = value;
        const unsigned n = first + 2 * static_cast<unsigned>(j);
        value = value / (n + 1) / (n + 2);
    }
    return coefficients;
}

// By Series: sin(r)/r = sum (-t)^j / (2j+1)!, cos(r) = sum (-t)^j / (2j)!.
constexpr std::array<Coefficients, 2> Tables = {ReciprocalFactorials(1), ReciprocalFactorials(0)};

}  // namespace

// E(w) stays below 1.02 and t O(w) below E(w), so neither the sums nor the
// subtraction wrap.
U128 SumSeries(Series series, U128 square) {
    const Coefficients& c = Tables[static_cast<int>(series)];
    const U128 fourth = MultiplyHigh(square, square);
    U128 even = c[Terms - 2], odd = c[Terms - 1];
    for (int j = Terms - 4; j >= 0; j -= 2) {
        even = c[j] + MultiplyHigh(fourth, even);
        odd = c[j + 1] + MultiplyHigh(fourth, odd);
    }
    return even - MultiplyHigh(square, odd);
}

}  // namespace vantrel
