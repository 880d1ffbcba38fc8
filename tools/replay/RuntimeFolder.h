// A runtime folder of the replay's own when the session gives none, as for
// a root shell or a service: Qt wants one and would otherwise complain on
// stderr and leave /tmp/runtime-$USER behind.
#pragma once

#include <string>

namespace vantrel::replay {

class RuntimeFolder {
public:
    // Makes a private folder in $TMPDIR (or /tmp) and names it in
    // XDG_RUNTIME_DIR, unless that is set already. If no folder can be made,
    // nothing changes and Qt says why.
    RuntimeFolder();
    ~RuntimeFolder() { Remove(); }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    // Removes the folder made here, with whatever Qt left in it.
    void Remove();

private:
    std::string made_;
};

}  // namespace vantrel::replay
