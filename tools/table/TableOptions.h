// Command-line options of vantrel-table: which wave heights and wind
// directions to tabulate, in which format, with which decimal separator.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "shared/Result.h"
#include "table/TableFormat.h"
#include "model/WaveResponse.h"

namespace vantrel::tabletool {

// An inclusive, ascending range of whole numbers.
struct Range {
    int first = 0;
    int last = 0;
    friend bool operator==(const Range&, const Range&) = default;
};

// What the table accepts: the sliders' ranges, and a wave height of 0 for
// the state before the wave-height slider has moved.
inline constexpr Range WaveLimits{0, SeaWaveHeightMax};
inline constexpr Range WindLimits{WindDirectionMin, WindDirectionMax};

struct TableOptions {
    Range wave{10, 10};
    Range wind{0, 0};
    table::Format format = table::Format::Jsonl;
    std::string separator = ".";
    std::optional<std::string> coast;     // --coast FILE: the coast to tabulate instead of the built-in one
    std::optional<std::size_t> feature;   // --feature N: which line of it
    std::optional<std::size_t> simplify;  // --simplify N: the most of its points kept
    bool help = false;                    // -h or --help was given: print the usage and nothing else
    bool version = false;                 // --version was given (and no --help): print the version line
    friend bool operator==(const TableOptions&, const TableOptions&) = default;
};

// Parses the arguments after the program name as every program of Vantrel's
// does (CommandLine.h). Every argument is checked before anything is
// printed; the first fault found becomes the error, which begins with the
// program's name and names the option and what it accepts. --help anywhere wins over faults, and --version after
// it. Both "--wave 5" and "--wave=5" are accepted; a later option overrides
// an earlier one of the same name.
Result<TableOptions> ParseTableOptions(std::span<const std::string_view> args);

// The usage text printed by --help, ending in a newline.
std::string_view TableUsage();

// The line printed by --version, ending in a newline.
std::string_view TableVersion();

}  // namespace vantrel::tabletool
