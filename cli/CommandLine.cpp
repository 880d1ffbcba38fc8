/*
 * Turns a program's declared options into one decision. Each argument is matched against the
 * groups' options by name, with or without "=value", and its value goes to that option's taker. An
 * argument that matches nothing goes to the operands' taker or becomes an unknown-option fault.
 * Faults are collected, but only the first is kept, and help and version requests outrank any
 * fault once every argument has been seen.
 */
#include "CommandLine.h"

#include <optional>

#include "text/QuotedArgument.h"

namespace vantrel::cli {
namespace {

// One argument's match: the option it names (null when none), and the text after "=" when joined
// is set.
struct Match {
    const Option* option = nullptr;
    bool joined = false;  // the value came after "=" in the same argument
    std::string_view value;
};

// Searches the groups in order and returns the first option whose name is the whole argument or is
// followed by "=". For "--wave=5" against "--wave" the value is "5"; "--waves" matches nothing,
// and "--wave=" matches with an empty value.
Match find(const CommandLine& line, std::string_view arg) {
    for (const OptionGroup& group : line.groups)
        for (const Option& option : group.options) {
            if (arg == option.name) return {&option, false, {}};
            if (arg.size() > option.name.size() && arg.starts_with(option.name) && arg[option.name.size()] == '=')
                return {&option, true, arg.substr(option.name.size() + 1)};
        }
    return {};
}

// What an unknown option's line says the program accepts.
std::string acceptedOptions(const CommandLine& line) {
    std::string names, groups;
    const auto add = [&names](std::string_view name) {
        if (!names.empty()) names += ", ";
        names += name;
    };
    // Own options are named one by one, separated by ", ", while a named group adds one phrase at
    // the end, giving for example "--wave, -h, --help, --version and NAMED (PROG --help lists
    // them)".
    for (std::size_t g = 0; g < line.groups.size(); ++g) {
        const OptionGroup& group = line.groups[g];
        if (!group.named.empty()) {
            groups += " and ";
            groups += group.named;
            groups += " (";
            groups += line.program;
            groups += " --help lists them)";
        } else {
            for (const Option& option : group.options) add(option.name);
        }
        // The three names every program answers follow the first group's own options, as they do
        // in the usage.
        if (g == 0)
            for (const std::string_view name : {ShortHelpName, HelpName, VersionName}) add(name);
    }
    // Without any group the line still lists those three names.
    if (line.groups.empty())
        for (const std::string_view name : {ShortHelpName, HelpName, VersionName}) add(name);
    return names + groups;
}

}  // namespace

std::string OptionFault(std::string_view option, std::string_view problem, std::string_view accepts) {
    std::string fault{option};
    fault += ": ";
    fault += problem;
    fault += "; accepts ";
    fault += accepts;
    return fault;
}

Result<Request> Parse(const CommandLine& line, std::span<const std::string_view> args) {
    std::optional<std::string> fault;  // the first
    bool help = false, version = false;
    // Later faults are dropped, but parsing goes on so that a --help or --version further along
    // still wins.
    const auto fail = [&fault](std::string found) {
        if (!fault) fault = std::move(found);
    };
    const auto take = [&fail](const Taker& taker, std::string_view value) {
        if (const Result<void> taken = taker(value); !taken) fail(taken.error());
    };

    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == HelpName || arg == ShortHelpName) {
            help = true;
            continue;
        }
        if (arg == VersionName) {
            version = true;
            continue;
        }
        // "--help=x" or "--version=x" is reported as taking no value rather than as an unknown
        // option, and a real --help later still counts.
        bool flagWithValue = false;
        for (const std::string_view flag : {HelpName, VersionName})
            if (arg.starts_with(flag) && arg.size() > flag.size() && arg[flag.size()] == '=') {
                fail(OptionFault(flag, "takes no value", "no value"));
                flagWithValue = true;
            }
        if (flagWithValue) continue;

        const Match match = find(line, arg);
        if (!match.option) {
            // A lone "-" is not option-like, so it can be an operand; anything longer that starts
            // with "-" is an unknown option even where operands are taken.
            const bool optionLike = arg.size() > 1 && arg.starts_with('-');
            if (line.operands.take && !optionLike) {
                // The operand taker's fault is kept as it stands, without the option prefix that
                // option faults get.
                take(line.operands.take, arg);
                continue;
            }
            fail("unknown option " + text::QuotedArgument(arg) + "; accepts " + acceptedOptions(line));
            continue;
        }
        const Option& option = *match.option;
        // A flag's taker is called with an empty value; "--flag=x" is refused instead of being
        // taken.
        if (option.value.empty()) {
            if (match.joined) fail(OptionFault(option.name, "takes no value", "no value"));
            else take(option.take, {});
            continue;
        }
        std::string_view value = match.value;
        if (match.joined && option.form == ValueForm::Separate) {
            fail(OptionFault(option.name, "takes its value as the next argument, not after \"=\"", option.accepts));
            continue;
        }
        // The next argument is the value whatever it looks like: in "--wave --help" the "--help"
        // is the wave's value, not a request for help.
        if (!match.joined) {
            // A Joined option written without "=" has no value, and neither does a Separate or
            // Either option that is the last argument.
            if (option.form == ValueForm::Joined || i + 1 == args.size()) {
                const std::string problem =
                    option.form == ValueForm::Joined ? "missing value after \"=\"" : "missing value";
                fail(OptionFault(option.name, problem, option.accepts));
                continue;
            }
            value = args[++i];
        }
        // Unlike an operand's fault, an option taker's fault is wrapped with the option's name and
        // what it accepts.
        if (const Result<void> taken = option.take(value); !taken)
            fail(OptionFault(option.name, taken.error(), option.accepts));
    }

    // Help outranks version, and both outrank a fault.
    if (help) return Request::Help;
    if (version) return Request::Version;
    if (fault) return Unexpected(std::move(*fault));
    return Request::Run;
}

Result<Request> Parse(const CommandLine& line, int argc, char** argv) {
    // Skips argv[0], the program's name; with argc 0 the range is empty.
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + (argc > 0 ? argc : 0));
    return Parse(line, args);
}

}  // namespace vantrel::cli
