// The user's regional settings that the program reads: the decimal symbol.
#pragma once

#include <string>

namespace vantrel::platform {

// The decimal symbol of the environment's locale (LC_ALL, then LC_NUMERIC,
// then LANG); a full stop when none is set, it cannot be read, or it is not a
// single character.
std::string ReadDecimalSeparator();

// The symbol as last read: at start-up and on every change of settings.
const std::string& DecimalSeparator();
void RefreshRegionalSettings();

}  // namespace vantrel::platform
