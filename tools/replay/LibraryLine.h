// A line that a library printed, made fit to repeat on one short line of the
// replay's own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vantrel::replay {

// How many characters of a library's line are repeated.
inline constexpr std::size_t LibraryLineLength = 200;

// text as it is, except: every byte of a control character (C0, DEL, C1) and
// every byte that is not valid UTF-8 becomes \xHH; a run of more than
// QuotedArgumentLength characters without a space (most likely an argument
// the library repeats, such as a 5000-character LANG) is cut after that many,
// then "..." stands for the rest of the run; after LibraryLineLength
// characters the rest of the line is left out and "..." follows. A UTF-8
// sequence or an escape counts as one character and is never split.
std::string LibraryLine(std::string_view text);

}  // namespace vantrel::replay
