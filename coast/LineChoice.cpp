/*
 * Decides whether a feature choice picks one of a file's lines. When it does not, builds the
 * refusal, listing up to NamedLines numbered lines with their titles and adding ", ..." when more
 * lines exist.
 */
#include "LineChoice.h"

#include "text/QuotedArgument.h"

namespace vantrel::coast {

std::string ChoiceFault(std::optional<std::size_t> feature, std::size_t lines, std::span<const std::string> titles) {
    if (lines == 0) return "no lines; a coast needs one";
    if (feature) {
        // Features count from 1: with 3 lines, 1 to 3 pass and 0 or 4 are refused.
        if (*feature >= 1 && *feature <= lines) return {};
        return "--feature " + std::to_string(*feature) + ", but the file holds " + std::to_string(lines) +
               (lines == 1 ? " line" : " lines");
    }
    if (lines == 1) return {};
    std::string fault = std::to_string(lines) + " lines; pick one with --feature 1 to " + std::to_string(lines) + ":";
    for (std::size_t i = 0; i < titles.size() && i < NamedLines; ++i)
        fault += (i == 0 ? " " : ", ") + std::to_string(i + 1) +
                 (titles[i].empty() ? "" : " " + text::QuotedArgument(titles[i]));
    if (lines > std::min(titles.size(), NamedLines)) fault += ", ...";
    return fault;
}

}  // namespace vantrel::coast
