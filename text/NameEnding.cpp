/*
 * Compares a name's last bytes with a lower-case ending, folding only A to Z and only in the name.
 */
#include "NameEnding.h"

#include <algorithm>

namespace vantrel::text {

bool EndsWithNoCase(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size()) return false;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    return std::ranges::equal(name.substr(name.size() - ending.size()), ending, {}, lower);
}

}  // namespace vantrel::text
