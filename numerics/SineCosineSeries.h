// The Taylor series of sin(r)/r and cos(r) for |r| <= pi/4 + 2^-44, in
// fixed point, from t = r^2.
//
// t comes as t * 2^128 (below 0.6169); each result is value * 2^127, in
// [0.89, 1] and [0.70, 1]. Both take 16 terms, split by the parity of their
// power as E(w) - t O(w) with w = t^2 (below 0.3806), so that the two sums
// by Horner's rule on w run side by side.
//
// With u = 2^-127 and dt the error of t, a result is off from the exact
// function by at most
//   sin(r)/r: 6.24u + 0.178 dt,   cos(r): 6.54u + 0.554 dt.
// Every coefficient and product is cut toward zero by less than u, so a
// step of either sum loses less than 2u and passes on w times the error it
// is handed: each sum is off by less than 2u / (1 - 0.3806) = 3.23u, plus w's
// error (0.5u + 1.234 dt) weighted by the coefficients after the first, and
// the last product and the subtraction add t * 3.23u + u + dt * O(w). The
// terms left out are below t^16/33! (0.01u) and t^16/32! (0.29u).
#pragma once

#include "WideInteger.h"

namespace vantrel {

enum class Series { SineOverArgument, Cosine };

// Either series from the same code, so that a caller choosing by quadrant
// selects a table instead of taking a branch it cannot predict.
U128 SumSeries(Series series, U128 square);

}  // namespace vantrel
