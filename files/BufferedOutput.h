// Bytes to a file descriptor through one reused buffer, so memory stays
// constant however much is written, and every failed write is kept: the one
// buffered writer of every program, for the table on standard output and for
// the files the replay and the window write.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

namespace vantrel::files {

class BufferedOutput {
public:
    static constexpr std::size_t DefaultCapacity = std::size_t{1} << 20;

    // Writes to fd, which it closes in Finish or Abandon, never otherwise.
    explicit BufferedOutput(int fd, std::size_t capacity = DefaultCapacity);

    // Where the next n bytes of text go: after what is held, which is written
    // out first when the n bytes would not fit. Hand the end of what was
    // written to Took.
    char* Room(std::size_t n);
    void Took(const char* end);

    void Append(std::string_view text);

    // Writes out what is held; false once any write has failed. Later bytes
    // are then dropped.
    bool Flush();
    // Flushes and closes the descriptor, whose close can fail too.
    bool Finish();
    // Drops what is held and closes the descriptor without a word.
    void Abandon();

    int Descriptor() const { return fd_; }
    // errno of the first failure, 0 while all is well.
    int Error() const { return error_; }

private:
    void writeOut(const char* data, std::size_t n);

    int fd_;
    std::size_t capacity_;
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    int error_ = 0;
};

}  // namespace vantrel::files
