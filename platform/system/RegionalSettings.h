// The user's regional settings that the program reads: the decimal symbol.
#pragma once

#include <string>

namespace vantrel::platform {

// The decimal symbol of the environment's locale (LC_ALL, then LC_NUMERIC,
// then LANG); a full stop when none is set, it cannot be read, or it is not a
// single character.
std::string ReadDecimalSeparator();

// The symbol as last read: at start-up and on every change of settings. The
// one copy in the process; a full stop until first read.
const std::string& DecimalSeparator();
void RefreshRegionalSettings();
// Back to the full stop a process starts with; the application's shutdown
// does so, so that the next start reads the environment afresh.
void ResetRegionalSettings();

}  // namespace vantrel::platform
