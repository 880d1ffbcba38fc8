// The first JSON token longer than any coast file holds, found before the
// JSON is parsed: a parser keeps a token whole, a few times over, before it
// can say what is wrong with it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::coast {

struct LongJsonToken {
    std::size_t offset = std::string_view::npos;  // where it begins; npos when there is none
    std::size_t allowed = 0;                      // the most bytes a token of its kind may have
    std::string fault;                            // what it is and why, for the error line
};

// The first number longer than MaxNumberLength characters or string longer
// than MaxStringLength bytes as written (its quotes included) in text. In
// text that is not JSON it may be a token no parser would reach: the parser,
// given text up to offset + allowed + 1, tells first the faults before it.
LongJsonToken FirstLongJsonToken(std::string_view text);

}  // namespace vantrel::coast
