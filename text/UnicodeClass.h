// The Unicode character classes the tools look at. They come from ICU's
// character database, copied into the program when it is built
// (MakeUnicodeTables), so a build against a newer ICU follows the newer
// Unicode and the tools load no ICU when they run.
#pragma once

#include <string_view>

namespace vantrel::text {

// The general categories, named by their abbreviations in the Unicode
// character database. Cn is every code point Unicode has not assigned.
// clang-format off
enum class GeneralCategory : unsigned char {
    Lu, Ll, Lt, Lm, Lo,
    Mn, Mc, Me,
    Nd, Nl, No,
    Pc, Pd, Ps, Pe, Pi, Pf, Po,
    Sm, Sc, Sk, So,
    Zs, Zl, Zp,
    Cc, Cf, Cs, Co, Cn,
};
// clang-format on

GeneralCategory CategoryOf(char32_t code);

// The abbreviation, "Lu" to "Cn".
std::string_view CategoryName(GeneralCategory category);

// The first letter of the category: L, M, N, P, S, Z or C.
char CategoryGroup(GeneralCategory category);

// The Default_Ignorable_Code_Point property: characters a renderer shows as
// nothing when it has no glyph for them, whatever their category (the zero
// width characters, the Hangul fillers, the variation selectors, the tags).
bool IsDefaultIgnorable(char32_t code);

// General category Cc: U+0000 to U+001F and U+007F to U+009F.
bool IsControl(char32_t code);

// The Unicode version of the tables, such as "15.0".
std::string_view UnicodeVersion();

}  // namespace vantrel::text
