#include "RuntimeFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "Leftovers.h"

namespace vantrel::files {
namespace {

// What Qt takes as a runtime folder: the user's own, mode 0700.
bool usable(const char* folder) {
    struct stat found {};
    return folder && *folder && stat(folder, &found) == 0 && S_ISDIR(found.st_mode) && found.st_uid == geteuid() &&
           (found.st_mode & 0777) == 0700;
}

// The name Qt gives the runtime folder it falls back on.
std::string keptName() {
    const passwd* user = getpwuid(geteuid());
    return "runtime-" + (user && *user->pw_name ? std::string(user->pw_name) : std::to_string(geteuid()));
}

// Makes the folder in `place`; its path, empty with errno set where it cannot be had.
std::string make(const std::string& place, RuntimeFolder::Kind kind) {
    if (kind == RuntimeFolder::Kind::Kept) {
        std::string folder = place + "/" + keptName();
        if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return {};
        if (usable(folder.c_str())) return folder;
        errno = EACCES;  // there, but not a folder Qt takes
        return {};
    }
    std::string pattern = place + "/vantrel-replay-XXXXXX";
    return mkdtemp(pattern.data()) ? pattern : std::string();  // mkdtemp makes it 0700
}

}  // namespace

RuntimeFolder::RuntimeFolder(Kind kind) {
    const char* set = std::getenv("XDG_RUNTIME_DIR");
    if (kind == Kind::Kept ? set && *set : usable(set)) return;
    std::vector<std::string> places;
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) places.emplace_back(tmp);
    places.emplace_back("/tmp");
    const Leftovers::Held held = Leftovers::Hold();
    for (const std::string& place : places) {
        tried_ = place;
        const std::string folder = make(place, kind);
        if (folder.empty()) {
            error_ = errno;
            continue;
        }
        std::error_code ignored;
        std::string absolute = std::filesystem::absolute(folder, ignored).string();  // a relative TMPDIR too
        if (absolute.empty()) absolute = folder;
        error_ = 0;
        if (kind == Kind::OfTheRun) {
            made_ = absolute;
            Leftovers::Add(held, made_, Leftovers::Kind::Folder);
        }
        setenv("XDG_RUNTIME_DIR", absolute.c_str(), 1);
        return;
    }
}

void RuntimeFolder::Remove() {
    if (made_.empty()) return;
    const Leftovers::Held held = Leftovers::Hold();
    std::error_code ignored;
    std::filesystem::remove_all(made_, ignored);
    Leftovers::Forget(held, made_);
    made_.clear();
}

}  // namespace vantrel::files
