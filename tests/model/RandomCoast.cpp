/*
 * Draws vertices from one seeded Mersenne Twister, so equal seeds give equal coasts.
 */
#include "RandomCoast.h"

#include <random>

namespace vantrel::testing {

std::vector<Point> RandomCoast(std::size_t points, std::uint64_t seed) {
    std::mt19937_64 random(seed);
    std::uniform_int_distribution<std::int32_t> coordinate(-1000000, 1000000);
    std::vector<Point> coast;
    while (coast.size() < points) {
        const Point p{coordinate(random), coordinate(random)};
        // Only a repeat of the last vertex is refused; earlier vertices may recur.
        if (coast.empty() || !(coast.back() == p)) coast.push_back(p);
    }
    return coast;
}

}  // namespace vantrel::testing
