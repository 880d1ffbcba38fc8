#include "TableSeparator.h"

#include "text/UnicodeClass.h"

namespace vantrel::tabletool {
namespace {

using text::GeneralCategory;

// By category, as the Unicode character database assigns them: every number
// (digits of any script, superscripts, fractions, numerals), every mark that
// combines with the digit before it, every kind of space, and every control,
// format, private-use and unassigned code point.
std::optional<std::string> categoryRefusal(GeneralCategory category) {
    switch (category) {
        case GeneralCategory::Nd: return "a digit";
        case GeneralCategory::Nl:
        case GeneralCategory::No: return "a number character";
        case GeneralCategory::Mn:
        case GeneralCategory::Mc:
        case GeneralCategory::Me: return "a combining mark";
        case GeneralCategory::Zs: return "a space";
        case GeneralCategory::Zl: return "a line separator";
        case GeneralCategory::Zp: return "a paragraph separator";
        case GeneralCategory::Cc: return "a control character";
        case GeneralCategory::Cf: return "an invisible format character";
        case GeneralCategory::Cs: return "a surrogate";
        case GeneralCategory::Co: return "a private-use character";
        case GeneralCategory::Cn: return "unassigned in Unicode " + std::string{text::UnicodeVersion()};
        default: return std::nullopt;
    }
}

}  // namespace

std::string SeparatorRule() {
    return "exactly one visible character: not a digit or other number, +, -, E, e, a space, a combining mark, "
           "or an invisible, control, private-use or unassigned character (Unicode " +
           std::string{text::UnicodeVersion()} + ")";
}

std::optional<std::string> SeparatorRefusal(char32_t code) {
    if (code == '+' || code == '-') return "a sign";
    if (code == 'E' || code == 'e') return "an exponent letter";
    if (auto refusal = categoryRefusal(text::CategoryOf(code))) return refusal;
    // Letters too can show as nothing: the Hangul fillers, for one.
    if (text::IsDefaultIgnorable(code)) return "an invisible character";
    return std::nullopt;
}

}  // namespace vantrel::tabletool
