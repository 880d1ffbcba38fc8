/*
 * Gathers bytes in one buffer and passes them to a descriptor with write, retrying interrupted and
 * partial writes. The first errno is kept and stops every later write, so bytes after a failure
 * are dropped. Bytes come in through Room then Took, or through Append. Flush empties the buffer,
 * Finish also closes the descriptor, and Abandon closes it unwritten.
 */
#include "BufferedOutput.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace vantrel::files {

BufferedOutput::BufferedOutput(int fd, std::size_t capacity)
    : fd_(fd), capacity_(capacity), data_(std::make_unique_for_overwrite<char[]>(capacity)) {}

// Loops because write may take only part of the bytes; on EINTR the same bytes are tried again.
void BufferedOutput::writeOut(const char* data, std::size_t left) {
    while (left > 0 && error_ == 0) {
        const ssize_t written = ::write(fd_, data, left);
        if (written < 0) {
            if (errno != EINTR) error_ = errno;
            continue;
        }
        // A write that takes nothing would take nothing forever.
        if (written == 0) {
            error_ = EIO;
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
}

bool BufferedOutput::Flush() {
    writeOut(data_.get(), size_);
    size_ = 0;
    return error_ == 0;
}

char* BufferedOutput::Room(std::size_t n) {
    if (size_ + n > capacity_) {
        Flush();
        // A request larger than the buffer replaces it with one of exactly n bytes, and the buffer
        // keeps that size afterwards.
        if (n > capacity_) {
            data_ = std::make_unique_for_overwrite<char[]>(n);
            capacity_ = n;
        }
    }
    return data_.get() + size_;
}

// end must lie within the block that Room returned.
void BufferedOutput::Took(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

void BufferedOutput::Append(std::string_view text) {
    // A piece larger than the buffer goes straight out rather than grow it.
    if (text.size() > capacity_) {
        Flush();
        writeOut(text.data(), text.size());
        return;
    }
    char* const at = Room(text.size());
    std::memcpy(at, text.data(), text.size());
    Took(at + text.size());
}

bool BufferedOutput::Finish() {
    Flush();
    if (fd_ >= 0) {
        if (::close(fd_) != 0 && error_ == 0 && errno != EINTR) error_ = errno;
        fd_ = -1;
    }
    return error_ == 0;
}

void BufferedOutput::Abandon() {
    size_ = 0;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace vantrel::files
