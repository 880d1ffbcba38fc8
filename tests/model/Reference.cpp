/*
 * Recomputes the shore model's numbers with MPFR: each Real holds one number at a fixed precision,
 * and storing a result into a Real of 64 or 53 bits is the rounding step. Wide 256-bit values feed
 * pi and the trigonometry. The constants and the power-of-ten caches are built on first use and
 * kept. NumberText fixes the decimal exponent by exact comparisons before a single 64-bit scaling.
 */
#include "Reference.h"

#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>

namespace reference {
namespace {

constexpr mpfr_prec_t DoubleBits = 53;
constexpr mpfr_prec_t ExtendedBits = 64;
constexpr mpfr_prec_t WideBits = 256;
// Wide enough that a double times any power of ten up to 10^400 is exact.
constexpr mpfr_prec_t ExactBits = 1400;

// One MPFR number of a fixed precision.
class Real {
public:
    // Every result written into the value is rounded to the bits fixed here, which is how each
    // step chooses its rounding.
    explicit Real(mpfr_prec_t bits) { mpfr_init2(value_, bits); }
    Real(mpfr_prec_t bits, double d) : Real(bits) { mpfr_set_d(value_, d, MPFR_RNDN); }
    ~Real() { mpfr_clear(value_); }
    // An mpfr_t owns its storage, so copying is deleted; with no move either, cached Reals are
    // held by pointer.
    Real(const Real&) = delete;
    Real& operator=(const Real&) = delete;
    operator mpfr_ptr() { return value_; }
    operator mpfr_srcptr() const { return value_; }
    double ToDouble() const { return mpfr_get_d(value_, MPFR_RNDN); }

private:
    mpfr_t value_;
};

// x rounded to a double (53 bits, ties to even), as a new 53-bit number.
void StoreAsDouble(Real& target, const Real& x) { mpfr_set(target, x, MPFR_RNDN); }

// Constants, each rounded once from a wide value.
struct Constants {
    Real piDouble{DoubleBits};        // the double nearest pi
    Real oneEightieth{ExtendedBits};  // 1/80 in extended
    Real fourNinths{ExtendedBits};    // 4/9 in extended
    Real degreesPerRadian{ExtendedBits};
    Real radiansPerDegree{ExtendedBits};
    // Each constant is computed at 256 bits and rounded once; 180/pi and pi/180 both come from the
    // wide pi, not one from the other.
    Constants() {
        Real pi(WideBits);
        mpfr_const_pi(pi, MPFR_RNDN);
        mpfr_set(piDouble, pi, MPFR_RNDN);
        mpfr_ui_div(oneEightieth, 1, Real(WideBits, 80.0), MPFR_RNDN);
        mpfr_ui_div(fourNinths, 4, Real(WideBits, 9.0), MPFR_RNDN);
        Real wide(WideBits);
        mpfr_ui_div(wide, 180, pi, MPFR_RNDN);
        mpfr_set(degreesPerRadian, wide, MPFR_RNDN);
        mpfr_div_ui(wide, pi, 180, MPFR_RNDN);
        mpfr_set(radiansPerDegree, wide, MPFR_RNDN);
    }
};

const Constants& constants() {
    static const Constants c;
    return c;
}

// f(x) with 256 bits, then rounded once to 64 bits.
long double Wide(int (*f)(mpfr_ptr, mpfr_srcptr, mpfr_rnd_t), double x) {
    Real wide(WideBits), extended(ExtendedBits);
    f(wide, Real(DoubleBits, x), MPFR_RNDN);
    mpfr_set(extended, wide, MPFR_RNDN);
    return mpfr_get_ld(extended, MPFR_RNDN);  // exact: 64 bits fit
}

// 10^n exactly, 0 <= n <= 400.
const Real& ExactPowerOfTen(int n) {
    // Each power is built once and cached; map nodes never move, so references handed out stay
    // valid.
    static std::map<int, std::unique_ptr<Real>> table;
    auto& slot = table[n];
    if (!slot) {
        slot = std::make_unique<Real>(ExactBits);
        // 10^400 = 2^400 x 5^400 needs 929 significant bits, and a double times it needs at most
        // 982, within 1400.
        mpfr_ui_pow_ui(*slot, 10, static_cast<unsigned long>(n), MPFR_RNDN);
    }
    return *slot;
}

// 10^n rounded once to 64 bits, any sign of n.
const Real& ExtendedPowerOfTen(int n) {
    static std::map<int, std::unique_ptr<Real>> table;
    auto& slot = table[n];
    if (!slot) {
        slot = std::make_unique<Real>(ExtendedBits);
        Real ten(ExtendedBits, 10.0);
        // Rounds the true power once, so a negative n gives the 64-bit value nearest 10^n, not the
        // reciprocal of a rounded power.
        mpfr_pow_si(*slot, ten, n, MPFR_RNDN);
    }
    return *slot;
}

// The sign of magnitude - 10^e, computed exactly.
int CompareWithPowerOfTen(const Real& magnitude, int e) {
    // A negative e compares magnitude x 10^-e with 1, because 10^e has no exact binary form but
    // the product is exact.
    if (e >= 0) return mpfr_cmp(magnitude, ExactPowerOfTen(e));
    Real scaled(ExactBits);
    mpfr_mul(scaled, magnitude, ExactPowerOfTen(-e), MPFR_RNDN);  // exact
    return mpfr_cmp_ui(scaled, 1);
}

// The 18 digits of magnitude x 10^(18-k): the power rounded to 64 bits, the
// product rounded to 64 bits, then to a whole number with ties to even.
std::string EighteenDigits(const Real& magnitude, int k) {
    Real product(ExtendedBits);
    // With 10^(k-1) <= magnitude < 10^k the product lies about in [10^17, 10^18], normally 18
    // digits.
    mpfr_mul(product, magnitude, ExtendedPowerOfTen(18 - k), MPFR_RNDN);
    mpfr_roundeven(product, product);
    return std::to_string(mpfr_get_ui(product, MPFR_RNDN));
}

// Adds one to the last digit of a decimal string; false when it carries out.
bool Increment(std::string& digits) {
    // Turns trailing 9s into 0s until a digit can rise: "1299" becomes "1300"; all 9s end as zeros
    // and return false.
    for (auto i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return true;
        }
        digits[i] = '0';
    }
    return false;
}

}  // namespace

Direction SegmentDirection(int dx, int dy) {
    Real wide(WideBits), extended(ExtendedBits);
    mpfr_atan2(wide, Real(DoubleBits, dy), Real(DoubleBits, dx), MPFR_RNDN);
    mpfr_set(extended, wide, MPFR_RNDN);
    Real radians(DoubleBits);
    StoreAsDouble(radians, extended);
    // Degrees come from the stored radians, not the wide angle.
    return {radians.ToDouble(), RadiansToDegrees(radians.ToDouble())};
}

double MidLatitudeDirection(double lon1, double lat1, double lon2, double lat2) {
    Real step(ExtendedBits), dLon(DoubleBits), midLat(DoubleBits), argument(DoubleBits), dx(DoubleBits), dy(DoubleBits);
    mpfr_sub(step, Real(DoubleBits, lon2), Real(DoubleBits, lon1), MPFR_RNDN);
    // From lon1 = 179 to lon2 = -179 the difference -358 wraps to 2.
    if (mpfr_cmp_si(step, 180) > 0) mpfr_sub_ui(step, step, 360, MPFR_RNDN);
    else if (mpfr_cmp_si(step, -180) <= 0) mpfr_add_ui(step, step, 360, MPFR_RNDN);
    StoreAsDouble(dLon, step);
    mpfr_add(step, Real(DoubleBits, lat1), Real(DoubleBits, lat2), MPFR_RNDN);
    mpfr_div_2ui(step, step, 1, MPFR_RNDN);
    StoreAsDouble(midLat, step);
    mpfr_mul(step, midLat, constants().radiansPerDegree, MPFR_RNDN);
    StoreAsDouble(argument, step);
    Real cosine(ExtendedBits);
    // Cosine is rounded once to 64 bits, which a long double holds, so this set is exact.
    mpfr_set_ld(cosine, Cosine(argument.ToDouble()), MPFR_RNDN);
    mpfr_mul(step, dLon, cosine, MPFR_RNDN);
    StoreAsDouble(dx, step);
    mpfr_sub(step, Real(DoubleBits, lat1), Real(DoubleBits, lat2), MPFR_RNDN);
    StoreAsDouble(dy, step);
    Real wide(WideBits), radians(DoubleBits);
    mpfr_atan2(wide, dy, dx, MPFR_RNDN);
    mpfr_set(step, wide, MPFR_RNDN);
    StoreAsDouble(radians, step);
    return radians.ToDouble();
}

double RadiansToDegrees(double radians) {
    Real degrees(ExtendedBits);
    mpfr_mul(degrees, Real(DoubleBits, radians), constants().degreesPerRadian, MPFR_RNDN);
    return degrees.ToDouble();
}

Geometry CoastGeometry(const std::vector<Vertex>& vertices) {
    Geometry g;
    // n vertices give n - 1 midpoints and directions; fewer than two give none.
    for (std::size_t j = 0; j + 1 < vertices.size(); ++j) {
        const Vertex a = vertices[j], b = vertices[j + 1];
        // Halves of whole numbers are exact in double; trunc drops the half toward zero.
        const auto half = [](int p, int q) { return static_cast<int>(std::trunc((static_cast<double>(p) + q) / 2)); };
        // The sum is taken in double, so it cannot overflow int; x values 3 and 6 give 4, and -3
        // and 0 give -1.
        g.midpoints.push_back({half(a.x, b.x), half(a.y, b.y)});
        g.directions.push_back(SegmentDirection(b.x - a.x, b.y - a.y));
    }
    return g;
}

SegmentTerms ComputeSegmentTerms(double windDeg, double segmentDeg) {
    const Constants& c = constants();
    SegmentTerms t{};

    Real difference(ExtendedBits);
    mpfr_sub(difference, Real(DoubleBits, windDeg), Real(DoubleBits, segmentDeg), MPFR_RNDN);
    // For example, 10.25 - 190.25 is exactly -180.
    t.difference = difference.ToDouble();

    Real phase(ExtendedBits);
    // The stored difference is multiplied by the double pi and then by 1/80, each product rounded
    // to 64 bits; this order decides the last bits.
    mpfr_mul(phase, Real(DoubleBits, t.difference), c.piDouble, MPFR_RNDN);
    mpfr_mul(phase, phase, c.oneEightieth, MPFR_RNDN);
    t.phase = phase.ToDouble();

    Real argument(ExtendedBits);
    mpfr_mul(argument, c.fourNinths, Real(DoubleBits, t.phase), MPFR_RNDN);
    t.argument = argument.ToDouble();

    t.cosine = Cosine(t.argument);
    return t;
}

double ShoreHeight(long double cosine, double seaWaveHeight) {
    Real c(ExtendedBits), half(DoubleBits, seaWaveHeight), height(ExtendedBits);
    mpfr_set_ld(c, cosine, MPFR_RNDN);
    mpfr_div_2ui(half, half, 1, MPFR_RNDN);  // exact
    // Cosine 1 and sea 7 give 3.5; a negative cosine with sea 0 gives -0.
    mpfr_mul(height, c, half, MPFR_RNDN);
    return height.ToDouble();
}

std::vector<SegmentTerms> BuiltInTerms(double windDeg) {
    // Built on the first call and reused for every wind.
    static const Geometry builtIn = CoastGeometry(std::vector<Vertex>(std::begin(Coastline), std::end(Coastline)));
    std::vector<SegmentTerms> terms;
    for (const Direction& d : builtIn.directions) terms.push_back(ComputeSegmentTerms(windDeg, d.degrees));
    return terms;
}

Heights UpdateHeights(const std::vector<long double>& cosines, double seaWaveHeight) {
    Heights h;
    for (const long double c : cosines) {
        h.height.push_back(ShoreHeight(c, seaWaveHeight));
        // Written as !(max >= height), a NaN height also replaces the maximum; with no positive
        // height it stays +0.
        if (!(h.max >= h.height.back())) h.max = h.height.back();
    }
    return h;
}

double DegreesToRadians(double degrees) {
    Real radians(ExtendedBits);
    mpfr_mul(radians, Real(DoubleBits, degrees), constants().radiansPerDegree, MPFR_RNDN);
    return radians.ToDouble();
}

long double Sine(double x) { return Wide(mpfr_sin, x); }
long double Cosine(double x) { return Wide(mpfr_cos, x); }

std::string NumberText(double value, std::string_view separator) {
    // Both zeros print "0", dropping the sign of -0.
    if (value == 0) return "0";
    const Real magnitude(DoubleBits, std::fabs(value));

    // The decimal exponent k of the value: 10^(k-1) <= magnitude < 10^k.
    int k = static_cast<int>(std::floor(std::log10(std::fabs(value)))) + 1;
    while (CompareWithPowerOfTen(magnitude, k) >= 0) ++k;
    while (CompareWithPowerOfTen(magnitude, k - 1) < 0) --k;

    // For example, 3 has k = 1 and scales by 10^17 to "300000000000000000", which trims to "3".
    std::string digits = EighteenDigits(magnitude, k);
    // Rounding up to 10^18 gives 19 digits; rescaling with k + 1 restores 18.
    if (digits == "1000000000000000000") digits = EighteenDigits(magnitude, ++k);
    if (digits.size() != 18) return "reference: scaling gave " + digits;

    // 18 digits to 15, half up on the 16th, then no trailing zeros.
    const bool roundUp = digits[15] >= '5';
    digits.resize(15);
    // A carry out of all 15 digits means a round up to the next power of ten: "999999999999999"
    // becomes "1" and k grows by one.
    if (roundUp && !Increment(digits)) {
        digits = "1";
        ++k;
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    // value = 0.digits x 10^k
    std::string text = std::signbit(value) ? "-" : "";
    // Fixed notation covers 10^-4 <= |value| < 10^15 after rounding; the rest is scientific.
    if (k >= -3 && k <= 15) {
        if (k <= 0) {
            text += "0";
            text += separator;
            // 0.000123 has k = -3: three zeros, then "123".
            text += std::string(static_cast<std::size_t>(-k), '0') + digits;
        } else {
            std::string whole = digits.substr(0, std::min<std::size_t>(digits.size(), static_cast<std::size_t>(k)));
            // Short digits are padded with zeros: "4" with k = 3 gives 400.
            whole.resize(static_cast<std::size_t>(k), '0');
            text += whole;
            if (digits.size() > static_cast<std::size_t>(k)) {
                text += separator;
                text += digits.substr(static_cast<std::size_t>(k));
            }
        }
    } else {
        text += digits[0];
        if (digits.size() > 1) {
            text += separator;
            text += digits.substr(1);
        }
        // 1.5E20 comes from digits "15" with k = 21, the exponent being k - 1.
        text += "E" + std::to_string(k - 1);
    }
    return text;
}

std::uint32_t HeightColour(std::int32_t top, std::int32_t value) {
    // Maps value against top onto seven bands of 256, truncating, with top 0 read as 1: top 4 and
    // value 2 give v = 896, in the band below 1024, so red 128, green 255, blue 0, giving
    // 0x00FF80.
    const std::int64_t v = static_cast<std::int64_t>(value) * 1792 / (top == 0 ? 1 : top);
    // Each component is slope * v + offset inside its band.
    struct Component {
        int slope;
        std::int64_t offset;
    };
    struct Band {
        std::int64_t below;  // the band holds v < below
        Component red, green, blue;
    };
    // clang-format off
    static constexpr Band bands[] = {
        {256, {0, 0}, {0, 0}, {1, 0}},
        {512, {0, 0}, {1, -256}, {0, 255}},
        {768, {0, 0}, {0, 255}, {-1, 767}},
        {1024, {1, -768}, {0, 255}, {0, 0}},
        {1280, {0, 255}, {-1, 1279}, {0, 0}},
        {1536, {0, 255}, {0, 0}, {1, -1280}},
        {INT64_MAX, {0, 255}, {1, -1536}, {0, 255}},
    };
    // clang-format on
    for (const Band& band : bands) {
        // The first band whose limit exceeds v applies, so a negative v uses the first band.
        if (v >= band.below) continue;
        const auto low8 = [v](Component c) {
            // Reduced to a non-negative byte, so values outside 0..255 wrap: v = -1 gives blue
            // 255.
            return static_cast<std::uint32_t>(((c.slope * v + c.offset) % 256 + 256) % 256);
        };
        return low8(band.red) | low8(band.green) << 8 | low8(band.blue) << 16;
    }
    return 0;  // not reached: the last band holds every v
}

Vertex NeedlePoint(Vertex centre, double angle, int length, int sign) {
    const auto coordinate = [&](int middle, long double unit) {
        Real value(ExtendedBits), sum(ExtendedBits);
        mpfr_set_ld(value, unit, MPFR_RNDN);  // exact: 64 bits fit
        mpfr_mul_si(value, value, length, MPFR_RNDN);
        // Any sign that is not positive subtracts, so 0 acts like -1.
        if (sign > 0) mpfr_add_si(sum, value, middle, MPFR_RNDN);
        else mpfr_si_sub(sum, middle, value, MPFR_RNDN);
        // Truncates toward zero: 12.7 gives 12 and -12.7 gives -12.
        return static_cast<int>(mpfr_get_si(sum, MPFR_RNDZ));
    };
    return {coordinate(centre.x, Sine(angle)), coordinate(centre.y, Cosine(angle))};
}

}  // namespace reference
