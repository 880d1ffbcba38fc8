// Which of a file's lines is the coast: the one it holds, or the one
// --feature N picks (N from 1) among several.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

namespace vantrel::coast {

// How many lines a refusal to pick one names, of however many there are.
inline constexpr std::size_t NamedLines = 10;

// Why feature does not pick one of lines lines, or nothing when it does:
// without a choice a file must hold exactly one, and the refusal names the
// first NamedLines by their titles ("" for a line without one).
std::string ChoiceFault(std::optional<std::size_t> feature, std::size_t lines, std::span<const std::string> titles);

}  // namespace vantrel::coast
