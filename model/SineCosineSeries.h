// The Taylor series of sin(r)/r and cos(r) for |r| <= pi/4 + 2^-44, in
// fixed point, from t = r^2.
//
// t comes as t * 2^128 (below 0.6169); each result is value * 2^127, in
// [0.89, 1] and [0.70, 1]. Both sum 16 terms by Horner's rule, each step a
// coefficient less t times the sum so far. With u = 2^-127 and dt the error
// of t, a result is off from the exact function by at most
//   sin(r)/r: 2.62u + 0.172 dt + 0.01u,   cos(r): 2.62u + 0.527 dt + 0.29u:
// each coefficient and each product is cut toward zero by less than u, one
// step passes on at most t < 0.6169 times the error it is handed (so the cuts
// add up to u / (1 - 0.6169) < 2.62u), dt enters step j weighted by the
// coefficient after it (1/6 + 0.6169/120 + ... and 1/2 + 0.6169/24 + ...),
// and the terms left out are below t^16/33! and t^16/32!.
#pragma once

#include "WideInteger.h"

namespace vantrel {

U128 SineOverArgumentSeries(U128 square);
U128 CosineSeries(U128 square);

}  // namespace vantrel
