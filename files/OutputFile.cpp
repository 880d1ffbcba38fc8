#include "OutputFile.h"

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "text/QuotedArgument.h"

namespace vantrel::files {
namespace {

// Enough to write a picture in a few calls, small beside the picture itself.
constexpr std::size_t BufferSize = 1 << 16;
// The kernel's own limit on links followed in one path.
constexpr int MaxLinks = 40;

// The folder part of path with its slash, empty for a bare name.
std::string folderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// ".vantrel-XXXXXX" in folder: short whatever the target's name, so a
// name as long as the system allows still has room beside it, and in the same
// folder, so the rename stays within one file system.
std::string hiddenName(const std::string& folder, std::mt19937& random) {
    static constexpr char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::uniform_int_distribution<std::size_t> pick(0, sizeof letters - 2);
    std::string name = folder + ".vantrel-";
    for (int i = 0; i < 6; ++i) name += letters[pick(random)];
    return name;
}

// A link in a sticky folder that others may write to, such as /tmp, is
// followed only when it is ours or the folder owner's, as the kernel's
// protected_symlinks rule has it for open(): someone else's link there must
// not send the replay's output onto a file of their choosing.
bool mayFollow(const std::string& link, const struct stat& found) {
    const std::string folder = folderOf(link);
    struct stat within {};
    if (stat(folder.empty() ? "." : folder.c_str(), &within) != 0) return true;
    const bool shared = (within.st_mode & S_ISVTX) && (within.st_mode & S_IWOTH);
    return !shared || found.st_uid == geteuid() || found.st_uid == within.st_uid;
}

// The name path finally stands for, the symbolic links at its end followed;
// the last one may name a file that does not exist yet. A name that cannot be
// looked at is left for the next call to report.
bool followLinks(const std::string& path, std::string& target) {
    target = path;
    for (int hops = 0;; ++hops) {
        struct stat found {};
        if (lstat(target.c_str(), &found) != 0 || !S_ISLNK(found.st_mode)) return true;
        errno = hops == MaxLinks ? ELOOP : EACCES;
        if (hops == MaxLinks || !mayFollow(target, found)) return false;
        std::array<char, PATH_MAX> next{};
        const ssize_t n = readlink(target.c_str(), next.data(), next.size());
        if (n < 0) return false;
        const std::string named(next.data(), static_cast<std::size_t>(n));
        target = named.starts_with('/') ? named : folderOf(target) + named;
    }
}

bool exchangeNames(const std::string& a, const std::string& b) {
    return renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}

}  // namespace

bool OutputFile::fail() {
    if (error_ == 0) error_ = errno != 0 ? errno : EIO;
    return false;
}

Result<void> OutputFile::outcome() const {
    if (error_ == 0) return {};
    return Unexpected(CannotWrite(path_, std::strerror(error_)));
}

Result<void> OutputFile::Open() {
    openFile();
    return outcome();
}

Result<void> OutputFile::Finish() {
    finishFile();
    return outcome();
}

bool OutputFile::openFile() {
    target_ = path_;
    struct stat found {};
    if (stat(path_.c_str(), &found) == 0) {
        // Through a device, or a link to one such as /dev/stdout on a pipe.
        if (!S_ISREG(found.st_mode)) {
            const int fd = open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            if (fd < 0) return fail();
            out_.emplace(fd, BufferSize);
            return true;
        }
        existed_ = true;
    } else if (errno != ENOENT) {
        return fail();
    }
    if (!followLinks(path_, target_)) return fail();
    // A new file gets the permissions the umask leaves; a replaced one keeps its own.
    const Leftovers::Held held = Leftovers::Hold();
    std::mt19937 random(std::random_device{}());
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary_ = hiddenName(folderOf(target_), random);
        fd = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        temporary_.clear();
        return fail();
    }
    out_.emplace(fd, BufferSize);
    Leftovers::Add(held, temporary_, Leftovers::Kind::File);
    if (existed_ && fchmod(fd, found.st_mode & 0777) != 0) return fail();
    return true;
}

void OutputFile::Write(std::string_view bytes) {
    if (error_ == 0 && out_) out_->Append(bytes);
}

bool OutputFile::finishFile() {
    if (!out_) return error_ == 0;
    if (!out_->Flush() && error_ == 0) error_ = out_->Error();
    // A device or a pipe has no disk to reach; a file does, and a late write
    // error (a full disk over the network, say) shows up here or at close.
    if (error_ == 0 && !temporary_.empty() && fsync(out_->Descriptor()) != 0) fail();
    if (!out_->Finish() && error_ == 0) error_ = out_->Error();
    out_.reset();
    return error_ == 0;
}

bool OutputFile::Commit(const Leftovers::Held& held) {
    if (error_ != 0) return false;
    if (temporary_.empty()) return true;
    if (!existed_) {
        // Made only where no file has come meanwhile; one that has is replaced as any earlier file.
        if (renameat2(AT_FDCWD, temporary_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0) {
            created_ = true;
            forgetTemporary(held);
            return true;
        }
        if (errno != EEXIST && errno != EINVAL) return fail();
    }
    if (exchangeNames(temporary_, target_)) {
        // rename() refuses a folder that has come in the target's place: so does this.
        struct stat earlier {};
        if (lstat(temporary_.c_str(), &earlier) == 0 && S_ISDIR(earlier.st_mode)) {
            exchangeNames(temporary_, target_);
            errno = EISDIR;
            return fail();
        }
        kept_ = true;
        return true;
    }
    // The earlier file is gone, or the file system cannot exchange two names:
    // a plain rename, and an earlier file cannot be put back.
    if (errno != ENOENT && errno != EINVAL) return fail();
    if (rename(temporary_.c_str(), target_.c_str()) != 0) return fail();
    created_ = !existed_;
    forgetTemporary(held);
    return true;
}

void OutputFile::Undo(const Leftovers::Held& held) {
    // Should the rename back fail, the earlier file stays under its hidden name rather than be removed.
    if (kept_) {
        rename(temporary_.c_str(), target_.c_str());
        forgetTemporary(held);
    }
    if (created_) unlink(target_.c_str());
    kept_ = created_ = false;
}

void OutputFile::Settle(const Leftovers::Held& held) {
    if (kept_) {
        unlink(temporary_.c_str());
        forgetTemporary(held);
    }
    kept_ = created_ = false;
}

void OutputFile::forgetTemporary(const Leftovers::Held& held) {
    Leftovers::Forget(held, temporary_);
    temporary_.clear();
}

void OutputFile::Discard() {
    if (out_) out_->Abandon();
    out_.reset();
    if (temporary_.empty()) return;
    const Leftovers::Held held = Leftovers::Hold();
    unlink(temporary_.c_str());
    forgetTemporary(held);
}

Result<void> CommitAll(const std::vector<OutputFile*>& files) {
    const Leftovers::Held held = Leftovers::Hold();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i]->Commit(held)) continue;
        for (std::size_t j = i; j-- > 0;) files[j]->Undo(held);
        return files[i]->outcome();
    }
    for (OutputFile* file : files) file->Settle(held);
    return {};
}

std::string CannotWrite(const std::string& path, const std::string& reason) {
    return "cannot write " + text::QuotedArgument(path) + ": " + reason;
}

}  // namespace vantrel::files
