// The usage text that --help prints, built from a program's declarations so
// that the three programs' texts share one shape:
//
//   Usage: PROGRAM [--option VALUE]... OPERANDS
//          PROGRAM -h | --help | --version
//
//   About the program.
//
//   Operands' heading:
//     form          what it does
//
//   Options:
//     --option VALUE  what it does
//     -h, --help      print this help and exit
//     --version       print the version and exit
//
//   Notes.
//
// Every line is wrapped to UsageWidth columns.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "CommandLine.h"

namespace vantrel::cli {

inline constexpr std::size_t UsageWidth = 79;

std::string Usage(const CommandLine& line);

// text with every line of it wrapped at spaces to at most width characters
// (UTF-8 characters, not bytes), each continuation indented by indent spaces;
// a line that is one word longer than that stays whole. Blank lines stay.
// The result ends in a newline.
std::string Wrapped(std::string_view text, std::size_t width, std::size_t indent = 0);

}  // namespace vantrel::cli
