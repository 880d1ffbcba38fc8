#include "ElementaryFunctions.h"

#include <mpfr.h>

#include "ExtendedFallbacks.h"
#include "FastSineCosine.h"
#include "RoundedCache.h"

namespace vantrel {
namespace {

constexpr mpfr_prec_t ExtendedBits = 64;

// One scratch set per thread: initialising MPFR numbers costs more than the
// evaluation itself. The sine and cosine are kept by argument, so each
// distinct one is evaluated once per thread.
struct Scratch {
    mpfr_t arg, other, result;
    RoundedCache sines{KeptSineCosineArguments}, cosines{KeptSineCosineArguments};
    std::uint64_t fallbacks = 0;  // sines and cosines that MPFR evaluated
    Scratch() { mpfr_inits2(ExtendedBits, arg, other, result, static_cast<mpfr_ptr>(nullptr)); }
    // MPFR keeps constants such as pi per thread (for reducing large
    // arguments) until the thread frees them, which it must before it ends.
    ~Scratch() {
        mpfr_clears(arg, other, result, static_cast<mpfr_ptr>(nullptr));
        mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// The result already holds 64 bits, so reading it back as long double is exact.
Extended take(mpfr_t value) { return mpfr_get_ld(value, MPFR_RNDN); }

// The fast path where its rounding test decides, MPFR where it cannot.
template <typename Fast, typename Precise>
Extended Evaluate(Scratch& s, double x, Fast fast, Precise precise) {
    if (const auto value = fast(x)) return *value;
    ++s.fallbacks;
    mpfr_set_d(s.arg, x, MPFR_RNDN);  // exact: 53 bits fit in 64
    precise(s.result, s.arg, MPFR_RNDN);
    return take(s.result);
}

}  // namespace

Extended SinExt(double x) {
    Scratch& s = scratch();
    return s.sines.Get(x, [&s](double arg) { return Evaluate(s, arg, FastSin, mpfr_sin); });
}

Extended CosExt(double x) {
    Scratch& s = scratch();
    return s.cosines.Get(x, [&s](double arg) { return Evaluate(s, arg, FastCos, mpfr_cos); });
}

Extended CosExtFresh(double x) { return Evaluate(scratch(), x, FastCos, mpfr_cos); }

std::uint64_t SineCosineFallbacks() { return scratch().fallbacks; }

Extended Atan2Ext(double y, double x) {
    Scratch& s = scratch();
    mpfr_set_d(s.arg, y, MPFR_RNDN);
    mpfr_set_d(s.other, x, MPFR_RNDN);
    mpfr_atan2(s.result, s.arg, s.other, MPFR_RNDN);
    return take(s.result);
}

}  // namespace vantrel
