#include "RuntimeFolder.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace vantrel::replay {

RuntimeFolder::RuntimeFolder() {
    if (const char* given = std::getenv("XDG_RUNTIME_DIR"); given && *given) return;
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vantrel-replay-XXXXXX";
    if (!mkdtemp(pattern.data())) return;  // mkdtemp makes it 0700, as Qt requires
    made_ = pattern;
    setenv("XDG_RUNTIME_DIR", made_.c_str(), 1);
}

void RuntimeFolder::Remove() {
    if (made_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(made_, ignored);
    made_.clear();
}

}  // namespace vantrel::replay
