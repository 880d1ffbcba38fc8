/*
 * Lays out the --help text. It starts with a synopsis built from each option's term, then comes
 * the about text and the operands' list. Each group's options follow, with the help and version
 * rows after the first group, and the notes come last. All lists share one text column, and every
 * paragraph goes through Wrapped, which fills lines greedily and counts UTF-8 characters rather
 * than bytes.
 */
#include "Usage.h"

#include <algorithm>
#include <vector>

namespace vantrel::cli {
namespace {

// A term longer than this has its text start on the next line, so that one
// long term does not push every other text to the right.
constexpr std::size_t WidestTerm = 26;
// Spaces before each term, and the least space between a term and its text.
constexpr std::size_t Indent = 2, Gap = 2;

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts as
// one column.
std::size_t columns(std::string_view text) {
    return static_cast<std::size_t>(
        std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Pieces joined by spaces into lines of at most width columns, the first
// starting at column indent, the others indented to it.
std::string joined(const std::vector<std::string_view>& pieces, std::size_t width, std::size_t indent) {
    std::string out;
    std::size_t column = indent;
    bool lineEmpty = true;
    for (const std::string_view piece : pieces) {
        // A piece breaks to a new line only when the line already holds something, so a piece
        // wider than width sits alone on its line. With width 79 at column 70, a 9-column piece
        // needs 70+1+9 = 80 and breaks, while an 8-column piece fits.
        if (!lineEmpty && column + 1 + columns(piece) > width) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
            lineEmpty = true;
        }
        if (!lineEmpty) {
            out += ' ';
            ++column;
        }
        out += piece;
        column += columns(piece);
        lineEmpty = false;
    }
    return out + '\n';
}

// Splits only at spaces: a run of spaces gives no empty words, and tabs stay inside words.
std::vector<std::string_view> words(std::string_view line) {
    std::vector<std::string_view> found;
    for (std::size_t start = 0; start < line.size();) {
        const std::size_t space = std::min(line.find(' ', start), line.size());
        if (space > start) found.push_back(line.substr(start, space - start));
        start = space + 1;
    }
    return found;
}

// The option as the usage shows it, "--wave N|A..B", with "=" instead of the space for a Joined
// form.
std::string term(const Option& option) {
    std::string text{option.name};
    if (!option.value.empty()) {
        text += option.form == ValueForm::Joined ? '=' : ' ';
        text += option.value;
    }
    return text;
}

// A term and its text, the text starting at column.
std::string row(std::string_view name, std::string_view text, std::size_t column) {
    std::string out(Indent, ' ');
    out += name;
    // A term that leaves less than Gap before column puts its text on the next line at column.
    // With column 18, "--wave N" (8 columns) fits and gets 18-2-8 = 8 spaces of padding.
    if (Indent + columns(name) + Gap > column) {
        out += '\n';
        out.append(column, ' ');
    } else {
        out.append(column - Indent - columns(name), ' ');
    }
    // Wrapped adds no indent to its first line, because the padding has already brought this one
    // to column; its continuation lines get column spaces.
    return out + Wrapped(text, UsageWidth, column);
}

constexpr std::string_view HelpTerm = "-h, --help", HelpText = "print this help and exit",
                           VersionText = "print the version and exit";

}  // namespace

std::string Wrapped(std::string_view text, std::size_t width, std::size_t indent) {
    std::string out;
    bool first = true;
    // The <= lets a text ending in "\n" yield one more, empty line, so the trailing newline
    // survives as a blank line.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        // Only the first line is placed by the caller, so each later line of the text starts at
        // indent.
        if (!first) out.append(indent, ' ');
        const std::vector<std::string_view> line = words(text.substr(start, end - start));
        out += line.empty() ? std::string("\n") : joined(line, width, indent);
        first = false;
        if (end == text.size()) break;
        start = end + 1;
    }
    // A blank line carries no indent.
    std::string tidy;
    // Every piece of out ends in a newline, so find always finds one before the end.
    for (std::size_t start = 0; start < out.size();) {
        const std::size_t end = out.find('\n', start);
        std::string_view line = std::string_view(out).substr(start, end - start);
        if (line.find_first_not_of(' ') == std::string_view::npos) line = {};
        tidy += line;
        tidy += '\n';
        start = end + 1;
    }
    return tidy;
}

std::string Usage(const CommandLine& line) {
    std::vector<std::string> items;
    for (const OptionGroup& group : line.groups) {
        if (!group.synopsis.empty()) {
            items.emplace_back(group.synopsis);
            continue;
        }
        for (const Option& option : group.options) items.push_back("[" + term(option) + "]");
    }
    if (!line.operands.synopsis.empty()) items.emplace_back(line.operands.synopsis);
    std::string out = "Usage: " + std::string{line.program};
    // With "Usage: vantrel-table" (20 bytes), continuation items start at column 21, under the
    // first item.
    const std::size_t indent = out.size() + 1;  // further lines line up after the program's name
    out += items.empty() ? std::string("\n") : " " + joined({items.begin(), items.end()}, UsageWidth, indent);
    // Seven spaces line the second synopsis line up under the program's name after "Usage: ".
    out += "       " + std::string{line.program} + " " + std::string{ShortHelpName} + " | " + std::string{HelpName} +
           " | " + std::string{VersionName} + "\n";

    // One column for every list, so that they line up.
    std::size_t widest = columns(HelpTerm);
    for (const auto& [form, text] : line.operands.listed) widest = std::max(widest, columns(form));
    // A term wider than WidestTerm is left out so that it cannot push the column; row gives it its
    // own line instead. Operand forms are not filtered, but the min below caps them the same way.
    for (const OptionGroup& group : line.groups)
        for (const Option& option : group.options)
            if (columns(term(option)) <= WidestTerm) widest = std::max(widest, columns(term(option)));
    // A widest term of 14 columns gives column 2+14+2 = 18, and any width past 26 gives 30.
    const std::size_t column = Indent + std::min(widest, WidestTerm) + Gap;

    if (!line.about.empty()) out += "\n" + Wrapped(line.about, UsageWidth);
    if (!line.operands.listed.empty()) {
        out += "\n" + line.operands.heading + "\n";
        for (const auto& [form, text] : line.operands.listed) out += row(form, text, column);
    }
    // The g == 0 test runs the body once when there are no groups, printing an "Options:" heading
    // with only the help and version rows.
    for (std::size_t g = 0; g < line.groups.size() || g == 0; ++g) {
        const OptionGroup* group = g < line.groups.size() ? &line.groups[g] : nullptr;
        out += "\n" + (group ? group->heading : std::string("Options:")) + "\n";
        if (group)
            for (const Option& option : group->options) out += row(term(option), option.help, column);
        if (g == 0) {
            out += row(HelpTerm, HelpText, column);
            out += row(VersionName, VersionText, column);
        }
    }
    if (!line.notes.empty()) out += "\n" + Wrapped(line.notes, UsageWidth);
    return out;
}

}  // namespace vantrel::cli
