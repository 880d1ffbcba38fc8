/*
 * Picks the runtime folder Qt will use. An existing XDG_RUNTIME_DIR is kept if it passes the
 * checks in usable. Otherwise a private folder is made under TMPDIR or /tmp, recorded in Leftovers
 * and named in the environment. The constructor and Remove both take Leftovers::Hold around their
 * changes, so a stop signal sees the list and the disk agree.
 */
#include "RuntimeFolder.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "Leftovers.h"

namespace vantrel::replay {

using files::Leftovers;
namespace {

// Rejects a null or empty name, a non-folder, another user's folder, or any mode other than
// exactly 0700, so 0755 fails.
bool usable(const char* folder) {
    struct stat found {};
    return folder && *folder && stat(folder, &found) == 0 && S_ISDIR(found.st_mode) && found.st_uid == geteuid() &&
           (found.st_mode & 0777) == 0700;
}

}  // namespace

RuntimeFolder::RuntimeFolder() {
    if (usable(std::getenv("XDG_RUNTIME_DIR"))) return;
    std::vector<std::string> places;
    if (const char* tmp = std::getenv("TMPDIR"); tmp && *tmp) places.emplace_back(tmp);
    places.emplace_back("/tmp");
    const Leftovers::Held held = Leftovers::Hold();
    // TMPDIR is tried first; if both places fail, error_ and tried_ describe /tmp.
    for (const std::string& place : places) {
        tried_ = place;
        std::string pattern = place + "/vantrel-replay-XXXXXX";
        if (!mkdtemp(pattern.data())) {  // mkdtemp makes it 0700, as Qt requires
            error_ = errno;
            continue;
        }
        std::error_code ignored;
        // If absolute fails, made_ is empty and falls back to the name mkdtemp filled in.
        made_ = std::filesystem::absolute(pattern, ignored).string();  // a relative TMPDIR too
        if (made_.empty()) made_ = pattern;
        error_ = 0;
        // Recorded before setenv, so a stop arriving after this point still removes the folder.
        Leftovers::Add(held, made_, Leftovers::Kind::Folder);
        setenv("XDG_RUNTIME_DIR", made_.c_str(), 1);
        return;
    }
}

void RuntimeFolder::Remove() {
    if (made_.empty()) return;
    const Leftovers::Held held = Leftovers::Hold();
    std::error_code ignored;
    // Errors are ignored; the folder is forgotten either way and never retried.
    std::filesystem::remove_all(made_, ignored);
    Leftovers::Forget(held, made_);
    made_.clear();
}

}  // namespace vantrel::replay
