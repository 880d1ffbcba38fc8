#include "Leftovers.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

namespace vantrel::files {
namespace {

struct State {
    std::timed_mutex lock;
    std::vector<std::pair<std::string, Leftovers::Kind>> names;
};

// Never destroyed: exit and a signal's thread may still need it while
// static objects are torn down.
State& state() {
    static State* const s = new State;
    return *s;
}

}  // namespace

Leftovers::Held Leftovers::Hold(std::optional<std::chrono::milliseconds> patience) {
    if (!patience) return Held(state().lock);
    Held held(state().lock, std::defer_lock);
    (void)held.try_lock_for(*patience);
    return held;
}

void Leftovers::Add(const Held&, const std::string& path, Kind kind) { state().names.emplace_back(path, kind); }

void Leftovers::Forget(const Held&, const std::string& path) {
    std::erase_if(state().names, [&](const auto& name) { return name.first == path; });
}

void Leftovers::RemoveAll(const Held& held) {
    if (!held.owns_lock()) return;
    auto& names = state().names;
    for (auto name = names.rbegin(); name != names.rend(); ++name) {
        if (name->second == Kind::File) {
            unlink(name->first.c_str());
        } else if (rmdir(name->first.c_str()) != 0) {
            // An empty folder goes without a listing, which takes a
            // descriptor that a run at its limit may not have.
            std::error_code ignored;
            std::filesystem::remove_all(name->first, ignored);
        }
    }
    names.clear();
}

}  // namespace vantrel::files
