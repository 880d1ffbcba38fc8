// The correctly rounded sine and cosine, fast path and fallback, bit for bit
// and sign for sign. The expectations come from the independent reference
// (MPFR with 256 bits rounded once to 64), from MPFR with 600 bits for the
// error of the 128-bit values, and from a table of values written out here,
// each also checked against the reference.
#include <gtest/gtest.h>
#include <mpfr.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "numerics/ElementaryFunctions.h"
#include "numerics/ExtendedFallbacks.h"
#include "numerics/FastSineCosine.h"
#include "tests/model/Reference.h"

namespace {

using vantrel::Extended;

enum class Function { Sine, Cosine };

const char* Name(Function f) { return f == Function::Sine ? "sin" : "cos"; }

std::string Show(double x) {
    char text[48];
    std::snprintf(text, sizeof text, "%a", x);
    return text;
}

std::string Show(Extended x) {
    char text[48];
    std::snprintf(text, sizeof text, "%La", x);
    return text;
}

bool SameBits(Extended a, Extended b) { return (a == b && std::signbit(a) == std::signbit(b)) || (a != a && b != b); }

Extended Product(Function f, double x) { return f == Function::Sine ? vantrel::SinExt(x) : vantrel::CosExt(x); }
std::optional<Extended> Fast(Function f, double x) {
    return f == Function::Sine ? vantrel::FastSin(x) : vantrel::FastCos(x);
}
Extended Expected(Function f, double x) { return f == Function::Sine ? reference::Sine(x) : reference::Cosine(x); }

// Checks many arguments against the reference and keeps the first failures.
class Survey {
public:
    void Check(Function f, double x) {
        ++checked_;
        const Extended expected = Expected(f, x);
        const std::optional<Extended> fast = Fast(f, x);
        if (!fast) ++undecided_;
        else if (!SameBits(*fast, expected)) Fail("fast", f, x, *fast, expected);
        const Extended product = Product(f, x);
        if (!SameBits(product, expected)) Fail("product", f, x, product, expected);
    }
    long Checked() const { return checked_; }
    long Undecided() const { return undecided_; }
    int Failures() const { return failures_; }
    std::string Report() const { return std::to_string(failures_) + " failures; the first ones:\n" + first_; }

private:
    void Fail(const char* path, Function f, double x, Extended got, Extended expected) {
        if (++failures_ <= 10)
            first_ += std::string("  ") + path + " " + Name(f) + "(" + Show(x) + ") = " + Show(got) + ", expected " +
                      Show(expected) + "\n";
    }
    long checked_ = 0, undecided_ = 0;
    int failures_ = 0;
    std::string first_;
};

// Every argument that the window and the table give the sine and cosine on
// the built-in coast: the radians of each difference of wind 0..360 and
// segment, and each needle angle, radians(360 - D). Both functions of each,
// and none of them needs MPFR.
TEST(SineCosine, EveryArgumentOfTheBuiltInCoastMatchesTheReference) {
    Survey survey;
    for (int wind = 0; wind <= 360; ++wind) {
        for (int j = 0; j + 1 < static_cast<int>(std::size(reference::Coastline)); ++j) {
            const auto a = reference::Coastline[j], b = reference::Coastline[j + 1];
            const double direction = reference::SegmentDirection(b.x - a.x, b.y - a.y).degrees;
            const double argument = reference::ComputeSegmentTerms(wind, direction).argument;
            survey.Check(Function::Cosine, argument);
            survey.Check(Function::Sine, argument);
        }
        const double needle = reference::DegreesToRadians(360.0 - wind);
        survey.Check(Function::Sine, needle);
        survey.Check(Function::Cosine, needle);
    }
    EXPECT_EQ(survey.Failures(), 0) << survey.Report();
    EXPECT_EQ(survey.Undecided(), 0) << "of " << survey.Checked();
}

// A seeded random coast of 2,000 segments over the whole wind circle: 361
// winds each, the arguments of a 722,000-row table, checked for the cosine
// that the wave response takes of them. Under the sanitizers, which find a
// bad access or undefined arithmetic on whichever argument first takes that
// path, the first 500 segments' 180,500 arguments, in a quarter of the time.
TEST(SineCosine, EveryArgumentOfARandomCoastMatchesTheReference) {
#if defined(__SANITIZE_ADDRESS__)
    constexpr int Points = 501;
#else
    constexpr int Points = 2001;
#endif
    std::mt19937 random(20240611);
    std::vector<double> directions;
    for (int i = 1; i < Points; ++i) {
        int dx = 0, dy = 0;
        while (dx == 0 && dy == 0) {
            dx = static_cast<int>(random() % 81) - 40;
            dy = static_cast<int>(random() % 81) - 40;
        }
        directions.push_back(reference::SegmentDirection(dx, dy).degrees);
    }
    Survey survey;
    for (int wind = 0; wind <= 360; ++wind)
        for (const double direction : directions)
            survey.Check(Function::Cosine, reference::ComputeSegmentTerms(wind, direction).argument);
    EXPECT_EQ(survey.Failures(), 0) << survey.Report();
    EXPECT_EQ(survey.Checked(), 361L * (Points - 1));
    std::printf("[          ] %ld arguments, %ld left to MPFR\n", survey.Checked(), survey.Undecided());
}

// Arguments whose results are hard to round or easy to get wrong in sign,
// with the correctly rounded value written out. "Half" is the point halfway
// between two extended values, where rounding turns; each of those rows lies
// at the distance given, relative to the result.
struct HardCase {
    Function f;
    double x;
    Extended expected;
    const char* why;
};
constexpr Function Sin = Function::Sine, Cos = Function::Cosine;
constexpr double Infinity = std::numeric_limits<double>::infinity();

// clang-format off
const HardCase HardCases[] = {
    {Sin, +0.0, +0.0L, "sin(+0) = +0"},
    {Sin, -0.0, -0.0L, "sin(-0) = -0"},
    {Cos, -0.0, 1.0L, "cos(-0) = 1"},
    {Sin, 0x0.0000000000001p-1022, 0x8p-1077L, "the smallest subnormal"},
    {Sin, -0x0.0000000000001p-1022, -0x8p-1077L, "the smallest subnormal, negative"},
    {Cos, 0x0.0000000000001p-1022, 1.0L, "the smallest subnormal"},
    {Sin, 0x0.fffffffffffffp-1022, 0xf.ffffffffffffp-1026L, "the largest subnormal"},
    {Sin, 0x1p-1022, 0x8p-1025L, "the smallest normal"},
    {Sin, 0x1p-32, 0x8p-35L, "tiny: x^3/6 is 1/6 of the last place"},
    {Cos, 0x1p-33, 1.0L, "tiny: x^2/2 is 1/8 of the last place below 1"},
    {Sin, 0x1.8p-30, 0xb.ffffffffffffffcp-33L, "3 * 2^-31: x^5/120 above half, 2^-124.6"},
    {Sin, -0x1.8p-30, -0xb.ffffffffffffffcp-33L, "-3 * 2^-31: x^5/120 below -half, 2^-124.6"},
    {Cos, 0x1p-32, 1.0L, "2^-32: x^4/24 above the half below 1, 2^-132.6"},
    {Cos, 0x1.8p-31, 0xf.ffffffffffffffcp-4L, "3 * 2^-32: x^4/24 above half, 2^-126.2"},
    {Cos, 0x1.4p-30, 0xf.ffffffffffffff4p-4L, "5 * 2^-32: x^4/24 above half, 2^-123.3"},
    {Cos, 0x1.cp-30, 0xf.fffffffffffffe8p-4L, "7 * 2^-32: x^4/24 above half, 2^-121.4"},
    {Sin, 0x1.921fb54442d18p+0, 1.0L, "the double nearest pi/2"},
    {Cos, 0x1.921fb54442d18p+0, 0x8.d313198a2e03707p-57L, "the double nearest pi/2: the difference"},
    {Cos, 0x1.921fb54442d19p+0, -0xb.9676733ae8fe47cp-56L, "the double above pi/2"},
    {Cos, 0x1.921fb54442d17p+0, 0xa.34c4c6628b80dc2p-55L, "two doubles below pi/2"},
    {Sin, 0x1.921fb54442d18p+1, 0x8.d313198a2e03707p-56L, "the double nearest pi"},
    {Cos, 0x1.921fb54442d18p+1, -1.0L, "the double nearest pi"},
    {Sin, 0x1.921fb54442d19p+1, -0xb.9676733ae8fe47cp-55L, "the double above pi"},
    {Sin, 0x1.921fb54442d17p+1, 0xa.34c4c6628b80dc2p-54L, "two doubles below pi"},
    {Sin, 0x1.2d97c7f3321d2p+2, -1.0L, "the double nearest 3 pi/2"},
    {Cos, 0x1.2d97c7f3321d2p+2, -0xd.3c9ca64f450528bp-56L, "the double nearest 3 pi/2"},
    {Sin, 0x1.921fb54442d18p+2, -0x8.d313198a2e03707p-55L, "the double nearest 2 pi"},
    {Cos, 0x1.921fb54442d18p+2, 1.0L, "the double nearest 2 pi"},
    {Sin, 0x1.2d97c7f3321d2p+3, 0xd.3c9ca64f450528bp-55L, "the double nearest 3 pi"},
    {Sin, 0x1.6c6cbc45dc8dep+5, 1.0L, "the closest double to a multiple of pi/2 below 64: 29 pi/2 + 2^-60.5"},
    {Cos, 0x1.6c6cbc45dc8dep+5, -0xb.6b0dac64ce2178ap-64L, "the same: the result is about 2^-60.5"},
    {Sin, -0x1.6c6cbc45dc8dep+5, -1.0L, "the same, negative"},
    {Cos, -0x1.6c6cbc45dc8dep+5, -0xb.6b0dac64ce2178ap-64L, "the same, negative"},
    {Sin, 0x1.0c152382d7365p-1, 0xf.ffffffffffff8d5p-5L, "the double nearest pi/6: just below 1/2"},
    {Cos, 0x1.0c152382d7365p+0, 0x8.00000000000072bp-4L, "the double nearest pi/3: just above 1/2"},
    {Sin, 0x1.fffffffffffffp+5, 0xe.b86d391860dfb3ap-4L, "the largest double below 64"},
    {Cos, 0x1.fffffffffffffp+5, 0xc.8a182cacacb2dc5p-5L, "the largest double below 64"},
    {Sin, -0x1.fffffffffffffp+5, -0xe.b86d391860dfb3ap-4L, "the largest double below 64, negative"},
    {Sin, 64.0, 0xe.b86d391860ec3dcp-4L, "64"},
    {Cos, 64.0, 0xc.8a182cacac77faap-5L, "64"},
    {Sin, 0x1.0000000000001p+6, 0xe.b86d3918610551fp-4L, "the double above 64"},
    {Cos, -0x1.0000000000001p+6, 0xc.8a182cacac02373p-5L, "the double above 64, negative"},
    {Sin, 1e300, -0xd.160b580871c2b72p-4L, "far beyond"},
    {Cos, 1e300, -0x9.34c81156e260612p-4L, "far beyond"},
    {Sin, 0x1.fffffffffffffp+1023, 0xa.297e4c59a74b5b1p-11L, "the largest double"},
    {Cos, -0x1.05f384e2d3bf3p+3, -0xa.6e03d6209efdeefp-5L, "found by search: 2^-95.4 from half"},
    {Cos, -0x1.78c010aed801ap+3, 0xb.3a6d51a4af3e23fp-4L, "found by search: 2^-95.0 from half"},
    {Sin, 0x1.59322284423p-1, 0x9.fd0deab926fe5e2p-4L, "found by search: 2^-91.1 from half"},
    {Sin, 0x1.e350c6b59e2p-2, 0xe.8c8e3e394f0d1c9p-5L, "found by search: 2^-90.8 from half"},
};
// clang-format on

TEST(SineCosine, HardCasesAreCorrectlyRoundedBitForBitAndSignForSign) {
    for (const HardCase& c : HardCases) {
        SCOPED_TRACE(std::string(Name(c.f)) + "(" + Show(c.x) + "): " + c.why);
        EXPECT_PRED2(SameBits, Expected(c.f, c.x), c.expected) << "the table disagrees with the reference";
        EXPECT_PRED2(SameBits, Product(c.f, c.x), c.expected) << Show(Product(c.f, c.x));
        if (const auto fast = Fast(c.f, c.x)) {
            EXPECT_PRED2(SameBits, *fast, c.expected) << Show(*fast);
        }
    }
}

// The doubles from `steps` below to `steps` above the one nearest each
// multiple of pi/2 below 64, and their negatives: the results closest to
// zero that the fast path meets, where its reduction must keep enough bits
// after the leading ones cancel.
std::vector<double> NeighboursOfMultiplesOfHalfPi(int steps) {
    std::vector<double> neighbours;
    mpfr_t multiple;
    mpfr_init2(multiple, 300);
    for (unsigned k = 1; k <= 40; ++k) {
        mpfr_const_pi(multiple, MPFR_RNDN);
        mpfr_mul_ui(multiple, multiple, k, MPFR_RNDN);
        mpfr_div_2ui(multiple, multiple, 1, MPFR_RNDN);
        double x = mpfr_get_d(multiple, MPFR_RNDN);
        for (int step = 0; step < steps; ++step) x = std::nextafter(x, 0.0);
        for (int step = -steps; step <= steps; ++step, x = std::nextafter(x, Infinity)) {
            neighbours.push_back(x);
            neighbours.push_back(-x);
        }
    }
    mpfr_clear(multiple);
    return neighbours;
}

TEST(SineCosine, NeighboursOfMultiplesOfHalfPiMatchTheReference) {
    Survey survey;
    for (const double x : NeighboursOfMultiplesOfHalfPi(4)) {
        survey.Check(Function::Sine, x);
        survey.Check(Function::Cosine, x);
    }
    EXPECT_EQ(survey.Failures(), 0) << survey.Report();
    EXPECT_EQ(survey.Undecided(), 0) << "of " << survey.Checked();
}

// Where the rounding test cannot decide, or the argument lies outside the
// fast domain, the value comes from MPFR, and only there. The distances are
// the exact result's from the nearest halfway point, in units of the wide
// value's last bit: within the bound less the largest error (32 - 21.5), no
// wide value can decide; 97 units away, every one must. Run on a thread of
// its own so that nothing is kept from other tests and the count starts at 0.
struct FallbackCase {
    Function f;
    double x;
    bool fallsBack;
    const char* why;
};

// clang-format off
const FallbackCase FallbackCases[] = {
    {Sin, 0x1.8p-30, true, "8 units from half"},
    {Sin, -0x1.8p-30, true, "8 units from half"},
    {Cos, 0x1p-32, true, "0.04 units from half"},
    {Cos, -0x1.8p-31, true, "3.5 units from half"},
    {Cos, 0x1.cp-30, false, "2^-121.4 from half: beyond the bound"},
    {Sin, 0x1.fffffffffffffp+5, false, "the largest argument of the fast domain"},
    {Sin, 64.0, true, "beyond the fast domain"},
    {Cos, -64.0, true, "beyond the fast domain"},
    {Cos, 1e300, true, "far beyond"},
    {Sin, Infinity, true, "infinity: NaN"},
    {Cos, -Infinity, true, "infinity: NaN"},
    {Sin, std::numeric_limits<double>::quiet_NaN(), true, "NaN"},
    {Cos, 1.0, false, "an ordinary argument"},
    {Sin, -0.0, false, "zero needs no evaluation"},
};
// clang-format on

TEST(SineCosine, FallsBackToMpfrExactlyWhereTheFastPathCannotDecide) {
    std::thread([] {
        ASSERT_EQ(vantrel::SineCosineFallbacks(), 0u);
        for (const FallbackCase& c : FallbackCases) {
            SCOPED_TRACE(std::string(Name(c.f)) + "(" + Show(c.x) + "): " + c.why);
            EXPECT_EQ(!Fast(c.f, c.x).has_value(), c.fallsBack);
            const std::uint64_t before = vantrel::SineCosineFallbacks();
            EXPECT_PRED2(SameBits, Product(c.f, c.x), Expected(c.f, c.x));
            EXPECT_EQ(vantrel::SineCosineFallbacks() - before, c.fallsBack ? 1u : 0u);
        }
    }).join();
}

// |wide - f(x)| in units of the wide value's last bit, with MPFR at 600 bits.
double WideErrorInUnits(Function f, double x, const vantrel::WideValue& wide) {
    mpfr_t exact, approximation;
    mpfr_inits2(600, exact, approximation, static_cast<mpfr_ptr>(nullptr));
    mpfr_set_d(approximation, x, MPFR_RNDN);
    (f == Function::Sine ? mpfr_sin : mpfr_cos)(exact, approximation, MPFR_RNDN);
    mpfr_set_ui(approximation, static_cast<unsigned long>(wide.significand >> 64), MPFR_RNDN);
    mpfr_mul_2ui(approximation, approximation, 64, MPFR_RNDN);
    mpfr_add_ui(approximation, approximation, static_cast<unsigned long>(static_cast<std::uint64_t>(wide.significand)),
                MPFR_RNDN);
    if (wide.negative) mpfr_neg(approximation, approximation, MPFR_RNDN);
    mpfr_mul_2si(approximation, approximation, wide.exponent, MPFR_RNDN);
    mpfr_sub(approximation, approximation, exact, MPFR_RNDN);
    mpfr_mul_2si(approximation, approximation, -wide.exponent, MPFR_RNDN);
    const double units = std::fabs(mpfr_get_d(approximation, MPFR_RNDN));
    mpfr_clears(exact, approximation, static_cast<mpfr_ptr>(nullptr));
    return units;
}

// The proven bound holds: over random arguments of the whole fast domain,
// tiny ones of every binade and the neighbours of the multiples of pi/2,
// each 128-bit value lies within WideErrorBound units of the exact one.
TEST(SineCosine, WideValuesStayWithinTheirErrorBound) {
    std::vector<double> arguments;
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> domain(-vantrel::ReductionLimit, vantrel::ReductionLimit);
    for (int i = 0; i < 20000; ++i) arguments.push_back(domain(random));
    for (int i = 0; i < 2000; ++i) arguments.push_back(std::ldexp(domain(random), -static_cast<int>(random() % 1070)));
    for (const double x : NeighboursOfMultiplesOfHalfPi(2)) arguments.push_back(x);
    for (const HardCase& c : HardCases) arguments.push_back(c.x);

    double largest = 0;
    for (const double x : arguments) {
        for (const Function f : {Function::Sine, Function::Cosine}) {
            const auto wide = f == Function::Sine ? vantrel::WideSine(x) : vantrel::WideCosine(x);
            if (!wide) continue;
            const double units = WideErrorInUnits(f, x, *wide);
            largest = std::max(largest, units);
            ASSERT_LE(units, static_cast<double>(vantrel::WideErrorBound)) << Name(f) << "(" << Show(x) << ")";
        }
    }
    std::printf("[          ] the largest error met: %.2f units, the bound %llu\n", largest,
                static_cast<unsigned long long>(vantrel::WideErrorBound));
}

}  // namespace
