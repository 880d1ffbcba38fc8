// What a run that is stopped must not leave behind: the hidden files beside
// the outputs and the runtime folder. Whoever makes or removes such a name
// holds the lock across the call and the listing, so that removing what is
// listed (when a signal stops the run, at exit) meets no name half-made.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>

namespace vantrel::files {

class Leftovers {
public:
    using Held = std::unique_lock<std::timed_mutex>;
    enum class Kind { File, Folder };  // a folder goes with whatever is in it

    // The lock; after a crash it is waited for only so long, and the Held
    // returned may then not own it.
    static Held Hold(std::optional<std::chrono::milliseconds> patience = std::nullopt);
    static void Add(const Held& held, const std::string& path, Kind kind);
    static void Forget(const Held& held, const std::string& path);
    // Removes every name listed, the latest first, and lists none after.
    static void RemoveAll(const Held& held);
};

}  // namespace vantrel::files
