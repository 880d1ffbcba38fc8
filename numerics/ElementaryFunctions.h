// Sine, cosine and arc tangent of doubles, correctly rounded to the extended
// type, on which the shore model builds its directions, waves and needle.
#pragma once

#include <cstddef>

#include "Extended.h"

namespace vantrel {

// Sine, cosine and two-argument arc tangent of doubles, correctly rounded to
// extended (the C library's long-double routines are not, and the difference
// shows in at least one shore height). Each thread evaluates a sine or cosine
// once per distinct argument and then looks it up.
Extended SinExt(double x);
Extended CosExt(double x);
Extended Atan2Ext(double y, double x);

// How many distinct arguments each thread keeps the sine, and the cosine, of.
// A look-up of one beyond them misses every time, at a third of the cost of
// evaluating it.
inline constexpr std::size_t KeptSineCosineArguments = std::size_t{1} << 14;

// The same cosine, neither looked up nor kept: for a caller whose arguments
// do not come back within what the cache keeps.
Extended CosExtFresh(double x);

}  // namespace vantrel
