// Every input the sliders can produce, wave height at sea 0..30 (0 until the
// wave slider first moves) and wind direction 0..360, on all 31 segments of
// the built-in coast as its shipped data file gives it, checked bit for bit
// against the independent reference, together with every text and colour
// shown from those numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "coast/CoastFile.h"
#include "numerics/ElementaryFunctions.h"
#include "model/HeightToColour.h"
#include "model/NumberText.h"
#include "Reference.h"
#include "model/ShoreModel.h"

namespace {

using vantrel::ShoreModel;
// The bounds are inclusive. The loops below cover 361 wind directions and 31 sea heights.
constexpr int Segments = vantrel::BuiltInSegmentCount;
constexpr int MaxWind = 360;
constexpr int MaxSea = 30;

// Prints 17 significant digits, enough to tell any two doubles apart, and adds the bits in hex, so
// a last-bit mismatch is visible in the report.
std::string Show(double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.17g [0x%016llx]", x,
                  static_cast<unsigned long long>(std::bit_cast<std::uint64_t>(x)));
    return text;
}

// %La prints the exact value as a hexadecimal float beside the decimal form.
std::string Show(long double x) {
    char text[64];
    std::snprintf(text, sizeof text, "%.21Lg [%La]", x, x);
    return text;
}

std::string Where(int wind, int sea, int segment) {
    return "wind " + std::to_string(wind) + ", sea " + std::to_string(sea) + ", segment " + std::to_string(segment);
}

// Equal bits only: +0.0 and -0.0 differ.
bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }
// Plain equality, plus a sign check that tells the two zeros apart. A NaN never matches, not even
// itself.
bool SameBits(long double a, long double b) { return a == b && std::signbit(a) == std::signbit(b); }

// Truncates toward zero before converting: 2.9 gives 2 and -2.9 gives -2.
std::int32_t TruncateToInt(double x) { return static_cast<std::int32_t>(std::trunc(x)); }

// Collects mismatches and keeps the first few with their context.
class Mismatches {
public:
    // Both values must have the same type T, so a call that mixes double and long double does not
    // compile. Only a mismatch adds a line.
    template <typename T>
    void Bits(const std::string& where, const char* what, T model, T expected) {
        if (!SameBits(model, expected))
            Add(where + ": " + what + " is " + Show(model) + ", expected " + Show(expected));
    }
    void Text(const std::string& where, const char* what, const std::string& model, const std::string& expected) {
        if (model != expected) Add(where + ": " + what + " reads \"" + model + "\", expected \"" + expected + "\"");
    }
    void Colour(const std::string& where, vantrel::Colour model, vantrel::Colour expected) {
        if (model != expected)
            Add(where + ": colour " + vantrel::ColourHex(model) + ", expected " + vantrel::ColourHex(expected));
    }
    int Count() const { return count_; }
    std::string Report() const {
        std::string text = std::to_string(count_) + " mismatches; the first ones:\n";
        for (const auto& line : first_) text += "  " + line + "\n";
        return text;
    }

private:
    void Add(std::string line) {
        // Every mismatch is counted, but only the first 12 keep their lines, so the report stays
        // short however wide the failure.
        if (++count_ <= 12) first_.push_back(std::move(line));
    }
    int count_ = 0;
    std::vector<std::string> first_;
};

// The reference's directions of the built-in coastline.
const std::array<reference::Direction, Segments>& ReferenceDirections() {
    // Worked out on the first call and shared by every later caller. Segment j runs from vertex j
    // to vertex j + 1.
    static const auto directions = [] {
        std::array<reference::Direction, Segments> d{};
        for (int j = 0; j < Segments; ++j) {
            const auto a = reference::Coastline[j], b = reference::Coastline[j + 1];
            d[j] = reference::SegmentDirection(b.x - a.x, b.y - a.y);
        }
        return d;
    }();
    return directions;
}

// The reference texts are the slow part; many heights repeat.
const std::string& ReferenceText(double value) {
    // Keyed by the bits, so -0.0 and +0.0 get separate entries. The cache lasts for the whole run.
    static std::unordered_map<std::uint64_t, std::string> cache;
    // try_emplace adds an empty string only when the key is new. The slow reference then fills it
    // once, and later calls find it ready. References into an unordered_map survive rehashing, so
    // a caller may keep the returned string while more entries are added.
    auto [slot, inserted] = cache.try_emplace(std::bit_cast<std::uint64_t>(value));
    if (inserted) slot->second = reference::NumberText(value);
    return slot->second;
}

// Sizes are compared first, then each pair of elements by its bits.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](double x, double y) { return SameBits(x, y); });
}

// The built-in coast as shipped, read as any coast file is.
const std::vector<vantrel::Point>& ShippedBuiltInCoast() {
    // Read once, on the first call, from the path the build supplies, and kept for the rest of the
    // run.
    static const vantrel::coast::CoastFileResult read = vantrel::coast::ReadCoastFile(VANTREL_BUILTIN_COAST_CSV);
    return std::get<std::vector<vantrel::Point>>(read.value());
}

TEST(ExhaustiveShippedCoast, GivesExactlyTheBuiltInCoastline) {
    const vantrel::TCoastline built = vantrel::BuiltInCoastline();
    // ASSERT, so CoastlineFrom below never runs on a file with the wrong number of points.
    ASSERT_EQ(ShippedBuiltInCoast().size(), std::size_t{Segments + 1}) << VANTREL_BUILTIN_COAST_CSV;
    const vantrel::TCoastline shipped = vantrel::CoastlineFrom(ShippedBuiltInCoast());
    EXPECT_EQ(shipped.CoastPoints, built.CoastPoints);
    EXPECT_EQ(shipped.Midpoints, built.Midpoints);
    EXPECT_TRUE(SameBits(shipped.SegmentAngleRad, built.SegmentAngleRad));
    EXPECT_TRUE(SameBits(shipped.SegmentAngleDeg, built.SegmentAngleDeg));
    EXPECT_EQ(shipped.PlotOffsetY, built.PlotOffsetY);
}

class Exhaustive : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body. Otherwise the model is cleared and the shipped
    // coast is given before the coastline is laid down from it.
    void SetUp() override {
        ASSERT_EQ(ShippedBuiltInCoast().size(), std::size_t{Segments + 1}) << VANTREL_BUILTIN_COAST_CSV;
        ShoreModel = {};
        vantrel::SetGivenCoast(ShippedBuiltInCoast());
        vantrel::InitialiseCoastline();
    }
    // Pairs with SetGivenCoast in SetUp and undoes it after each test.
    void TearDown() override { vantrel::ResetGivenCoast(); }
};

// Each segment's stored radians and degrees must match the reference bit for bit and read as the
// same text.
TEST_F(Exhaustive, CoastlineGeometryMatchesTheReference) {
    Mismatches bad;
    for (int j = 0; j < Segments; ++j) {
        const std::string where = "segment " + std::to_string(j);
        const auto& expected = ReferenceDirections()[j];
        bad.Bits(where, "radians", ShoreModel.SegmentAngleRad[j], expected.radians);
        bad.Bits(where, "degrees", ShoreModel.SegmentAngleDeg[j], expected.degrees);
        bad.Text(where, "radians text", vantrel::NumberText(ShoreModel.SegmentAngleRad[j]),
                 reference::NumberText(expected.radians));
        bad.Text(where, "degrees text", vantrel::NumberText(ShoreModel.SegmentAngleDeg[j]),
                 reference::NumberText(expected.degrees));
    }
    EXPECT_EQ(bad.Count(), 0) << bad.Report();
}

TEST_F(Exhaustive, EveryWindAndSeaHeightMatchesTheReference) {
    Mismatches bad;
    for (int wind = 0; wind <= MaxWind; ++wind) {
        // The reference terms depend only on the wind. They are worked out once per wind and
        // reused for all 31 sea heights.
        const std::vector<reference::SegmentTerms> terms = reference::BuiltInTerms(wind);
        std::vector<long double> cosines;
        // UpdateHeights takes only the cosines, gathered here as long doubles.
        for (const reference::SegmentTerms& t : terms) cosines.push_back(t.cosine);

        for (int sea = 0; sea <= MaxSea; ++sea) {
            // Only these two inputs change before each ComputeWaveResponse. The coastline stays as
            // SetUp left it.
            ShoreModel.WindDirectionDeg = wind;
            ShoreModel.SeaWaveHeight = sea;
            vantrel::ComputeWaveResponse();
            const reference::Heights expected = reference::UpdateHeights(cosines, sea);

            const std::string update = "wind " + std::to_string(wind) + ", sea " + std::to_string(sea);
            // PhaseTerm is compared with the last segment's phase, terms[Segments - 1].
            bad.Bits(update, "PhaseTerm", ShoreModel.PhaseTerm, terms[Segments - 1].phase);
            bad.Bits(update, "MaxShoreWaveHeight", ShoreModel.MaxShoreWaveHeight, expected.max);
            bad.Text(update, "MaxShoreWaveHeight text", vantrel::NumberText(ShoreModel.MaxShoreWaveHeight),
                     ReferenceText(expected.max));
            // The truncated largest height becomes the first argument of every segment's colour
            // below.
            const std::int32_t top = vantrel::Trunc(ShoreModel.MaxShoreWaveHeight);
            for (int s = 0; s < Segments; ++s) {
                const double height = ShoreModel.ShoreWaveHeight[s];
                // The SameBits check comes first, so the location string is built only on a
                // mismatch. Across 361 × 31 × 31 = 346921 segment cases, that saving matters.
                if (!SameBits(ShoreModel.WindDifference[s], terms[s].difference))
                    bad.Bits(Where(wind, sea, s), "WindDifference", ShoreModel.WindDifference[s], terms[s].difference);
                if (!SameBits(height, expected.height[s]))
                    bad.Bits(Where(wind, sea, s), "ShoreWaveHeight", height, expected.height[s]);
                // terms[s].difference depends only on the wind. Its text is therefore checked once
                // per wind, at sea 0, while its bits are checked every time.
                if (sea == 0)
                    bad.Text(Where(wind, sea, s), "WindDifference text",
                             vantrel::NumberText(ShoreModel.WindDifference[s]),
                             reference::NumberText(terms[s].difference));
                // The expected text comes from the cache, while the model's text is built fresh on
                // each pass.
                const std::string& text = ReferenceText(expected.height[s]);
                const std::string shown = vantrel::NumberText(height);
                if (shown != text) bad.Text(Where(wind, sea, s), "ShoreWaveHeight text", shown, text);
                // The model's colour uses the model's truncated values and the expected colour
                // uses the reference's. A height that is off across an integer therefore shows up
                // here as well.
                const vantrel::Colour colour = vantrel::HeightToColour(top, vantrel::Trunc(height));
                const vantrel::Colour colourExpected =
                    reference::HeightColour(TruncateToInt(expected.max), TruncateToInt(expected.height[s]));
                if (colour != colourExpected) bad.Colour(Where(wind, sea, s), colour, colourExpected);
            }
        }
    }
    EXPECT_EQ(bad.Count(), 0) << bad.Report();
}

// The wind indicator and the radians box use the same helpers for every
// slider position: radians(D), the needle angle radians(360 - D), and its
// sine and cosine at extended precision.
TEST_F(Exhaustive, EveryWindConversionMatchesTheReference) {
    Mismatches bad;
    for (int wind = 0; wind <= MaxWind; ++wind) {
        const std::string where = "wind " + std::to_string(wind);
        const double radians = vantrel::ToDouble(vantrel::DegToRad(wind));
        bad.Bits(where, "radians", radians, reference::DegreesToRadians(wind));
        bad.Text(where, "radians text", vantrel::NumberText(radians),
                 reference::NumberText(reference::DegreesToRadians(wind)));
        // The needle angle is radians(360 - D). At D = 0 that is radians(360), a full turn, not 0.
        const double angle = vantrel::ToDouble(vantrel::DegToRad(360.0 - wind));
        bad.Bits(where, "needle angle", angle, reference::DegreesToRadians(360.0 - wind));
        bad.Bits(where, "sine of the needle angle", vantrel::SinExt(angle), reference::Sine(angle));
        bad.Bits(where, "cosine of the needle angle", vantrel::CosExt(angle), reference::Cosine(angle));
    }
    EXPECT_EQ(bad.Count(), 0) << bad.Report();
}

// Every colour the wave-height plot can ask for: a top of 0 to 15 (the
// truncated largest height) and a value from -15 up to that top.
TEST(ExhaustiveRamp, EveryReachableArgumentMatchesTheReference) {
    Mismatches bad;
    // top runs from 0 to 15 and value from -15 up to top, which gives 16 + 17 + ... + 31 = 376
    // pairs.
    for (int top = 0; top <= 15; ++top)
        for (int value = -15; value <= top; ++value)
            bad.Colour("top " + std::to_string(top) + ", value " + std::to_string(value),
                       vantrel::HeightToColour(top, value), reference::HeightColour(top, value));
    EXPECT_EQ(bad.Count(), 0) << bad.Report();
}

}  // namespace
