// A file the replay writes whole or not at all.
#pragma once

#include <string>
#include <string_view>

namespace vantrel::replay {

// Bytes go to a new file beside the target, which replaces the target only
// when every byte is written and on disk, so a failure leaves an earlier file
// as it was and nothing half-written behind. A symbolic link is followed and
// the file it names is replaced. A target that exists and is not a regular
// file (a device such as /dev/null or /dev/full, a pipe, a terminal) has no
// file to replace: it is written straight through. Every failure keeps the
// errno of the call that failed; later writes are then dropped.
class OutputFile {
public:
    explicit OutputFile(std::string path) : path_(std::move(path)) {}
    ~OutputFile() { Discard(); }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Creates the new file, or opens a target that is not a regular file.
    bool Open();
    void Write(std::string_view bytes);
    // Writes out what is buffered, brings it to disk and closes the file.
    bool Finish();
    // Puts the finished file in the target's place.
    bool Commit();
    // Closes and removes the new file unless it was committed.
    void Discard();

    const std::string& Path() const { return path_; }  // as the user named it
    int Error() const { return error_; }                // errno of the first failure, 0 when none

private:
    bool fail();  // keeps errno as the error when none is kept yet; false
    void flush();

    std::string path_;
    std::string target_;     // the file that is replaced, links followed
    std::string temporary_;  // the new file, empty when writing straight through
    std::string buffer_;
    int fd_ = -1;
    int error_ = 0;
};

}  // namespace vantrel::replay
