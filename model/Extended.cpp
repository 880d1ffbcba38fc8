#include "Extended.h"

#include <mpfr.h>

#include "RoundedCache.h"

namespace vantrel {
namespace {

constexpr mpfr_prec_t ExtendedBits = 64;

// One scratch set per thread: initialising MPFR numbers costs more than the
// evaluation itself. The sine and cosine are kept by argument, so each
// distinct one is evaluated once per thread.
struct Scratch {
    mpfr_t arg, other, result;
    RoundedCache sines, cosines;
    Scratch() { mpfr_inits2(ExtendedBits, arg, other, result, static_cast<mpfr_ptr>(nullptr)); }
    ~Scratch() { mpfr_clears(arg, other, result, static_cast<mpfr_ptr>(nullptr)); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// The result already holds 64 bits, so reading it back as long double is exact.
Extended take(mpfr_t value) { return mpfr_get_ld(value, MPFR_RNDN); }

}  // namespace

Extended SinExt(double x) {
    Scratch& s = scratch();
    return s.sines.Get(x, [&s](double arg) {
        mpfr_set_d(s.arg, arg, MPFR_RNDN);  // exact: 53 bits fit in 64
        mpfr_sin(s.result, s.arg, MPFR_RNDN);
        return take(s.result);
    });
}

Extended CosExt(double x) {
    Scratch& s = scratch();
    return s.cosines.Get(x, [&s](double arg) {
        mpfr_set_d(s.arg, arg, MPFR_RNDN);
        mpfr_cos(s.result, s.arg, MPFR_RNDN);
        return take(s.result);
    });
}

Extended Atan2Ext(double y, double x) {
    Scratch& s = scratch();
    mpfr_set_d(s.arg, y, MPFR_RNDN);
    mpfr_set_d(s.other, x, MPFR_RNDN);
    mpfr_atan2(s.result, s.arg, s.other, MPFR_RNDN);
    return take(s.result);
}

}  // namespace vantrel
