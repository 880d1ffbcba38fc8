// The command line of Vantrel's programs. Each program declares its options
// once, in a list; parsing, the usage text and the error lines all follow
// from that list, so every program answers -h, --help and --version alike
// and words a fault in one shape:
//   PROGRAM: OPTION: PROBLEM; accepts WHAT
// Pure C++, no toolkit: the window's entry parses here before Qt starts.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/Result.h"

namespace vantrel::cli {

// What every program answers, declared by none of them.
inline constexpr std::string_view HelpName = "--help", ShortHelpName = "-h", VersionName = "--version";

// How an option's value may be written.
enum class ValueForm {
    Either,    // "--wave 5" or "--wave=5"
    Separate,  // "-platform xcb" only: Qt reads these so
    Joined,    // "-qmljsdebugger=port:1234" only
};

// Takes a value (empty for a flag) and stores it, or says what is wrong with it.
using Taker = std::function<Result<void>(std::string_view value)>;

struct Option {
    std::string_view name;   // "--wave", or one of Qt's: "-platform"
    std::string_view value;  // the value as the usage shows it: "N|A..B"; empty for a flag
    std::string help;        // what the option does, for the usage (wrapped there)
    std::string accepts;     // what the value may be, for the error lines
    Taker take;
    ValueForm form = ValueForm::Either;
};

// Options listed together under a heading.
struct OptionGroup {
    std::string heading;  // "Options:"
    std::vector<Option> options;
    // For a long group of options that are not the program's own: how the
    // synopsis shows them ("[QT-OPTION]...") and how an unknown option's
    // line names them ("Qt's options"). Empty: each option is named.
    std::string_view synopsis = {};
    std::string_view named = {};
};

// The arguments that are not options, such as the replay's actions.
struct Operands {
    std::string_view synopsis;                                // "ACTION..."; empty when the program takes none
    std::string heading;                                      // above the list in the usage
    std::vector<std::pair<std::string, std::string>> listed;  // each form with what it does
    Taker take;                                               // returns the whole fault, which names the operand
};

struct CommandLine {
    std::string_view program;
    std::string about;  // paragraphs between the synopsis and the lists
    Operands operands;
    std::vector<OptionGroup> groups;  // -h, --help and --version join the first
    std::string notes;                // paragraphs after the lists
};

enum class Request { Run, Help, Version };

// Parses the arguments after the program's name: what they ask for, or their
// first fault, one line without the program's name: `unknown option "-x";
// accepts ...`. --help anywhere wins over everything, then --version, then a
// fault. Every argument is looked at, and each value taken, before anything
// is decided. An option's value
// follows it as the next argument or, where its form allows, after "=".
// A later option overrides an earlier one as far as its taker does.
Result<Request> Parse(const CommandLine& line, std::span<const std::string_view> args);
Result<Request> Parse(const CommandLine& line, int argc, char** argv);

// A fault of one option's value, in the shared shape.
std::string OptionFault(std::string_view option, std::string_view problem, std::string_view accepts);

}  // namespace vantrel::cli
