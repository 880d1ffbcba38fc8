/*
 * Answers class questions from built-in tables: the category by binary search over runs, each
 * lasting until the next run's first, and the ignorable property by binary search over inclusive
 * ranges.
 */
#include "UnicodeClass.h"

#include <algorithm>
#include <iterator>

namespace vantrel::text {
namespace {

struct CategoryRun {
    char32_t first;
    GeneralCategory category;
};

struct CodeRange {
    char32_t first, last;
};

#include "UnicodeTables.inc"

constexpr std::string_view Names[] = {
    "Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl", "No", "Pc", "Pd", "Ps", "Pe",
    "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co", "Cn",
};
// Names must follow the enum order one for one; the assert catches a wrong count, not a wrong
// order.
static_assert(std::size(Names) == static_cast<std::size_t>(GeneralCategory::Cn) + 1);

}  // namespace

GeneralCategory CategoryOf(char32_t code) {
    // upper_bound finds the first run starting after code, so the run before it holds code; the
    // runs must be sorted by first.
    const auto after = std::upper_bound(std::begin(CategoryRuns), std::end(CategoryRuns), code,
                                        [](char32_t c, const CategoryRun& run) { return c < run.first; });
    // Beyond U+10FFFF nothing is assigned; the runs start at U+0000.
    return code > 0x10FFFF ? GeneralCategory::Cn : std::prev(after)->category;
}

std::string_view CategoryName(GeneralCategory category) { return Names[static_cast<std::size_t>(category)]; }

char CategoryGroup(GeneralCategory category) { return CategoryName(category).front(); }

bool IsDefaultIgnorable(char32_t code) {
    const auto after = std::upper_bound(std::begin(DefaultIgnorableRanges), std::end(DefaultIgnorableRanges), code,
                                        [](char32_t c, const CodeRange& range) { return c < range.first; });
    // When after is the beginning, no range starts at or below code; otherwise code must not pass
    // that range's last.
    return after != std::begin(DefaultIgnorableRanges) && code <= std::prev(after)->last;
}

bool IsControl(char32_t code) { return CategoryOf(code) == GeneralCategory::Cc; }

std::string_view UnicodeVersion() { return TablesUnicodeVersion; }

}  // namespace vantrel::text
