#include "OutputFile.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vantrel::replay {
namespace {

constexpr std::size_t FlushSize = 1 << 16;

// A name beside target that no one else is using: ".name.XXXXXX" in the same
// folder, so the final rename stays within one file system.
std::string besideName(const std::string& target, std::mt19937& random) {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const std::size_t slash = target.rfind('/');
    const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    std::string name = target.substr(0, nameStart) + "." + target.substr(nameStart) + ".";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    for (int i = 0; i < 6; ++i) name += letters[pick(random)];
    return name;
}

}  // namespace

bool OutputFile::fail() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
    return false;
}

bool OutputFile::Open() {
    target_ = path_;
    struct stat found {};
    if (stat(path_.c_str(), &found) == 0) {
        if (!S_ISREG(found.st_mode)) {
            fd_ = open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            return fd_ >= 0 || fail();
        }
        std::array<char, PATH_MAX> resolved{};
        if (realpath(path_.c_str(), resolved.data())) target_ = resolved.data();
    } else if (errno != ENOENT) {
        return fail();
    }
    // A new file gets the permissions the umask leaves; a replaced one keeps its own.
    std::mt19937 random(std::random_device{}());
    for (int attempt = 0; attempt < 100 && fd_ < 0; ++attempt) {
        temporary_ = besideName(target_, random);
        fd_ = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && errno != EEXIST) break;
    }
    if (fd_ < 0) {
        temporary_.clear();
        return fail();
    }
    if (S_ISREG(found.st_mode) && fchmod(fd_, found.st_mode & 0777) != 0) return fail();
    return true;
}

void OutputFile::flush() {
    std::string_view rest = buffer_;
    while (!rest.empty() && error_ == 0) {
        const ssize_t n = write(fd_, rest.data(), rest.size());
        if (n >= 0)
            rest.remove_prefix(static_cast<std::size_t>(n));
        else if (errno != EINTR)
            fail();
    }
    buffer_.clear();
}

void OutputFile::Write(std::string_view bytes) {
    if (error_ != 0 || fd_ < 0) return;
    buffer_ += bytes;
    if (buffer_.size() >= FlushSize) flush();
}

bool OutputFile::Finish() {
    if (fd_ < 0) return error_ == 0;
    flush();
    // A device or a pipe has no disk to reach; a file does, and a late write
    // error (a full disk over the network, say) shows up here or at close.
    if (error_ == 0 && !temporary_.empty() && fsync(fd_) != 0) fail();
    const int fd = fd_;
    fd_ = -1;
    if (close(fd) != 0 && errno != EINTR) fail();
    return error_ == 0;
}

bool OutputFile::Commit() {
    if (error_ != 0) return false;
    if (temporary_.empty()) return true;
    if (rename(temporary_.c_str(), target_.c_str()) != 0) return fail();
    temporary_.clear();
    return true;
}

void OutputFile::Discard() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
    buffer_.clear();
}

}  // namespace vantrel::replay
