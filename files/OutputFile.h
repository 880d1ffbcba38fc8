// A file written whole or not at all, and the files of one run committed all
// together or not at all: every picture, trace and table a program saves.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "BufferedOutput.h"
#include "Leftovers.h"
#include "shared/Result.h"

namespace vantrel::files {

// Bytes go to a new file under a short hidden name beside the target, which
// replaces the target only when every byte is written and on disk, so a
// failure leaves an earlier file as it was and nothing half-written behind.
// Symbolic links are followed, a dangling one too: the file a link names is
// replaced, or made. A target that exists and is not a regular file (a device
// such as /dev/null or /dev/full, a pipe, a terminal) has no file to replace:
// it is written straight through. The hidden name is listed in Leftovers for
// as long as it exists. A failure is told in the one line of CannotWrite,
// with the reason of the first call that failed; later writes are then dropped.
class OutputFile {
public:
    explicit OutputFile(std::string path) : path_(std::move(path)) {}
    ~OutputFile() { Discard(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the new file, or opens a target that is not a regular file.
    Result<void> Open();
    void Write(std::string_view bytes);
    // Writes out what is buffered, brings it to disk and closes the file.
    Result<void> Finish();
    // Closes and removes the new file unless it was committed.
    void Discard();

    const std::string& Path() const { return path_; }  // as the user named it

private:
    friend Result<void> CommitAll(const std::vector<OutputFile*>& files);

    bool openFile();
    bool finishFile();
    // Done when nothing has failed, else the line of the first failure.
    Result<void> outcome() const;

    // Puts the finished file in the target's place; an earlier file there is
    // kept under the hidden name until Settle or Undo.
    bool Commit(const Leftovers::Held& held);
    // Puts the earlier file back, or removes the new one where there was none.
    void Undo(const Leftovers::Held& held);
    // Removes the earlier file that Commit kept.
    void Settle(const Leftovers::Held& held);

    bool fail();  // keeps errno as the error when none is kept yet; false
    void forgetTemporary(const Leftovers::Held& held);

    std::string path_;
    std::string target_;                 // the file that is replaced, links followed
    std::string temporary_;              // the new file, then the earlier one; empty when none or straight through
    std::optional<BufferedOutput> out_;  // while open
    int error_ = 0;                      // errno of the first failure, 0 when none
    bool existed_ = false;               // the target was a regular file when opened
    bool kept_ = false;                  // after Commit: temporary_ holds the earlier file
    bool created_ = false;               // after Commit: the target is new
};

// Commits every file in order. Should one fail, those before it are undone,
// so every earlier file is as it was, and the line names the one that
// failed. A stop signal waits until all this is over.
Result<void> CommitAll(const std::vector<OutputFile*>& files);

// The one line every program gives for a file it could not write:
// `cannot write "NAME": REASON`, the name quoted as every error line quotes one.
std::string CannotWrite(const std::string& path, const std::string& reason);

}  // namespace vantrel::files
