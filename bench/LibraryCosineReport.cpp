// Where the C library's long-double cosine would change what the user sees.
//
// A diagnostic, not a check: it reports, over every input the sliders can
// produce on the built-in coast (wind 0..360, wave height at sea 0..30), how
// many cosine arguments the library rounds differently from the correctly
// rounded value, and in how many updates that would change a shown number (a
// shore height's text or the largest height's) or a segment's colour. That is
// why the model's cosine is correctly rounded. A more accurate library
// reports fewer cases, down to none. The numbers on both sides come from the
// independent reference; the model's own digits are checked against it by the
// exhaustive test.
//
// usage: library_cosine_report
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "tests/model/Reference.h"

namespace {

constexpr int MaxWind = 360, MaxSea = 30;

bool sameBits(long double a, long double b) { return a == b && std::signbit(a) == std::signbit(b); }
std::int32_t truncated(double x) { return static_cast<std::int32_t>(std::trunc(x)); }

std::string shown(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g", x);
    return text;
}

// What the user would see differently in one update, or nothing.
std::string seenDifferently(int wind, int sea, const std::vector<long double>& exact,
                            const std::vector<long double>& library) {
    const reference::Heights right = reference::UpdateHeights(exact, sea),
                             wrong = reference::UpdateHeights(library, sea);
    const std::string update = "wind " + std::to_string(wind) + ", sea " + std::to_string(sea);
    if (reference::NumberText(right.max) != reference::NumberText(wrong.max))
        return update + ": the largest height reads " + reference::NumberText(wrong.max) + " instead of " +
               reference::NumberText(right.max);
    for (std::size_t s = 0; s < exact.size(); ++s) {
        const std::string rightText = reference::NumberText(right.height[s]),
                          wrongText = reference::NumberText(wrong.height[s]);
        const auto rightColour = reference::HeightColour(truncated(right.max), truncated(right.height[s]));
        const auto wrongColour = reference::HeightColour(truncated(wrong.max), truncated(wrong.height[s]));
        if (rightText != wrongText || rightColour != wrongColour) {
            char colours[64];
            std::snprintf(colours, sizeof colours, " in colour 0x%06X instead of 0x%06X",
                          static_cast<unsigned>(wrongColour), static_cast<unsigned>(rightColour));
            return update + ", segment " + std::to_string(s) + ": height " + shown(wrong.height[s]) + " reads \"" +
                   wrongText + "\"" + colours + " (\"" + rightText + "\", height " + shown(right.height[s]) + ")";
        }
    }
    return {};
}

}  // namespace

int main() {
    long differingArguments = 0, arguments = 0, visible = 0;
    std::string first;
    for (int wind = 0; wind <= MaxWind; ++wind) {
        std::vector<long double> exact, library;
        for (const reference::SegmentTerms& t : reference::BuiltInTerms(wind)) {
            exact.push_back(t.cosine);
            library.push_back(std::cos(static_cast<long double>(t.argument)));
            ++arguments;
            if (!sameBits(exact.back(), library.back())) ++differingArguments;
        }
        if (exact == library) continue;
        for (int sea = 0; sea <= MaxSea; ++sea) {
            const std::string seen = seenDifferently(wind, sea, exact, library);
            if (seen.empty()) continue;
            if (++visible == 1) first = seen;
        }
    }
    std::printf("the library cosine differs for %ld of %ld arguments and changes what is shown in %ld updates%s%s\n",
                differingArguments, arguments, visible, visible > 0 ? "; the first: " : "", first.c_str());
    return 0;
}
