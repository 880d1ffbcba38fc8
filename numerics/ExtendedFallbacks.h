// How often this thread's sine and cosine have been evaluated by MPFR: where
// the fast path's rounding test could not decide or the argument lies
// outside its domain. For tests and benchmarks; the product never reads it.
#pragma once

#include <cstdint>

namespace vantrel {

std::uint64_t SineCosineFallbacks();

}  // namespace vantrel
