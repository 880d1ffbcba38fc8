// Whether the process can still have file descriptors: at its limit
// (RLIMIT_NOFILE), Qt, Fontconfig and FreeType fail to open what they need and
// go on without it, so their failure is told by what the system says here.
#pragma once

#include <string>

namespace vantrel::platform {

// What Qt holds open at once as it looks through a folder of its plugins
// (the platform's as it starts, the image formats' for a picture): the
// folder and a plugin's file.
constexpr int PluginDescriptors = 2;

// The system's reason (such as "Too many open files") why `count` more
// descriptors cannot be had at once; empty when they can. Those taken are
// given back before it returns.
std::string DescriptorShortage(int count);

}  // namespace vantrel::platform
