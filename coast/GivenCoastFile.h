// A coast file given on the command line made the coast the program runs on:
// read whole and checked before anything is drawn or written, then handed to
// the model (SetGivenCoast) in place of the built-in coast.
#pragma once

#include <string>

namespace vantrel::coast {

// The refusal line when the file is no coast (naming the file, where in it and
// why), empty when the model now holds its coast.
std::string GiveCoastFile(const std::string& path);

}  // namespace vantrel::coast
