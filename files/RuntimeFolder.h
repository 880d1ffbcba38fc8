// The runtime folder Qt is given in XDG_RUNTIME_DIR, named before Qt starts.
// Where none is set (a root shell, a service), Qt would choose one itself and
// say so on standard error, in TMPDIR resolved, which a TMPDIR that names
// nothing turns into the root of the file system. Both programs with a window
// name one here instead: in $TMPDIR, or in /tmp when TMPDIR cannot take it.
#pragma once

#include <string>

namespace vantrel::files {

class RuntimeFolder {
public:
    enum class Kind {
        // vantrel-replay's, which leaves nothing behind: a folder of the
        // run's own (mkdtemp's, mode 0700), listed in Leftovers and removed
        // at the end. It also stands in for an XDG_RUNTIME_DIR that Qt would
        // refuse (not a folder of the user's own with mode 0700), which is
        // left as it is.
        OfTheRun,
        // The window's, which any signal may end with no one to clean up:
        // runtime-USER, the folder Qt itself falls back on, made with mode
        // 0700 where it is missing and kept for later runs as Qt keeps it.
        // An XDG_RUNTIME_DIR that is set is kept whatever it names: the
        // window system's socket may be there.
        Kept,
    };

    // Names the folder in XDG_RUNTIME_DIR unless, as Kind says, the one set
    // is kept.
    explicit RuntimeFolder(Kind kind);
    ~RuntimeFolder() { Remove(); }
    RuntimeFolder(const RuntimeFolder&) = delete;
    RuntimeFolder& operator=(const RuntimeFolder&) = delete;

    // errno of the last place tried when no folder could be had, else 0;
    // XDG_RUNTIME_DIR is then as it was.
    int Error() const { return error_; }
    // Where it was tried last, for the message.
    const std::string& Tried() const { return tried_; }

    // Removes the folder of the run, with whatever Qt left in it.
    void Remove();

private:
    std::string made_, tried_;
    int error_ = 0;
};

}  // namespace vantrel::files
