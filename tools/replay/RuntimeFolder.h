// The runtime folder Qt is given: the session's, when it is one Qt can use,
// or else a private one of the replay's own, as for a root shell or a
// service. Qt would otherwise make one itself, in TMPDIR or, where TMPDIR
// names no folder, at the root of the file system, and leave it there.
#pragma once

#include <string>

namespace vantrel::replay {

class RuntimeFolder {
public:
    // Keeps XDG_RUNTIME_DIR when it names a folder of the user's own with
    // mode 0700 (what Qt asks of it). Otherwise makes a private folder in
    // $TMPDIR, or in /tmp when that cannot be done, lists it in Leftovers
    // and names it in XDG_RUNTIME_DIR.
    RuntimeFolder();
    ~RuntimeFolder() { Remove(); }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    // errno of the last place tried when no folder could be made, else 0.
    int Error() const { return error_; }
    // Where it was tried last, for the message.
    const std::string& Tried() const { return tried_; }

    // Removes the folder made here, with whatever Qt left in it.
    void Remove();

private:
    std::string made_, tried_;
    int error_ = 0;
};

}  // namespace vantrel::replay
