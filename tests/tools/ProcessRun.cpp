/*
 * Starts the built tools as child processes and gathers what they print and how they end. spawn
 * hands posix_spawn the argv, the changed environment and pipes for stdout and stderr, and gives
 * the child only its standard streams and default signals. Running owns the child's pid and both
 * read ends. collect reads whichever pipe is ready into run_ and closes each pipe at end of file;
 * CollectUntil and Wait loop over it until a scaled deadline. Wait then reaps the child and
 * records its exit code; the destructor kills and reaps any child not yet waited for.
 */
#include "ProcessRun.h"

#include <array>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/kit/TimeLimit.h"

extern char** environ;

namespace vantrel::testing {

namespace {

// A run of the tools takes seconds at most; under load and the sanitizers, more.
constexpr int LimitMilliseconds = ScaledMs(60'000);
// How long one collect inside CollectUntil waits for output before ready() is asked again.
constexpr int PollMilliseconds = 5;

using Clock = std::chrono::steady_clock;

// Never negative: poll with a negative timeout would wait without end, so a deadline already
// passed gives 0.
int millisecondsUntil(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// This process's environment with the changes made.
std::vector<std::string> changedEnvironment(const std::vector<std::string>& changes) {
    std::vector<std::string> variables;
    for (char** v = environ; *v; ++v) variables.emplace_back(*v);
    for (const std::string& change : changes) {
        const std::string name = change.substr(0, change.find('='));
        // Matching on the name plus "=" keeps "LANG" from removing "LANGUAGE"; a change containing
        // "=" then adds the new value, while a bare name only removes.
        std::erase_if(variables, [&](const std::string& v) { return v.starts_with(name + "="); });
        if (change.find('=') != std::string::npos) variables.push_back(change);
    }
    return variables;
}

// Starts path with args; its stdout and stderr go to pipes (stdout to
// stdoutPath when given), whose read ends come back in pipes. -1 when it
// could not be started, as a test failure.
pid_t spawn(const std::string& path, const std::vector<std::string>& args, const char* stdoutPath, char** environment,
            int (&pipes)[2]) {
    // argv points into program and copies, which must live until posix_spawn has run; argv[0] is
    // the path itself, and posix_spawn does not search PATH.
    std::vector<char*> argv;
    std::string program = path;
    argv.push_back(program.data());
    std::vector<std::string> copies(args);
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    int outPipe[2], errPipe[2];
    // O_CLOEXEC keeps the pipe ends out of the child, except those duplicated onto its stdout and
    // stderr, which dup2 leaves open across exec.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opened without O_CREAT or O_TRUNC, so the file must already exist and is written from its
    // start; the stdout pipe then has no writer once closed below, and reads end of file at once.
    if (stdoutPath) posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, stdoutPath, O_WRONLY, 0);
    else posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
    // The standard streams alone, whatever the test runner leaves open: a
    // test of a descriptor limit counts on the rest being free.
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    // As from a login shell, whatever the test runner does with signals:
    // every one at its default action, none blocked.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t all, none;
    sigfillset(&all);
    sigemptyset(&none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environment);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    // The parent drops its write ends, or the reads would never see end of file after the child
    // exits.
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        ADD_FAILURE() << "posix_spawn " << argv[0] << ": " << std::strerror(spawned);
        close(outPipe[0]);
        close(errPipe[0]);
        return -1;
    }
    pipes[0] = outPipe[0];
    pipes[1] = errPipe[0];
    return pid;
}

}  // namespace

Running::Running(const std::vector<std::string>& changes, const std::string& program,
                 const std::vector<std::string>& args, const char* stdoutPath)
    : program_(program) {
    std::vector<std::string> variables = changedEnvironment(changes);
    std::vector<char*> environment;
    for (std::string& v : variables) environment.push_back(v.data());
    environment.push_back(nullptr);
    pid_ = spawn(program, args, stdoutPath, environment.data(), pipes_);
}

Running::~Running() {
    // A child not yet waited for is killed and reaped, so none outlives the test as a running
    // process or a zombie.
    if (pid_ > 0 && !waited_) {
        kill(pid_, SIGKILL);
        Wait();
    }
    for (const int fd : pipes_)
        if (fd >= 0) close(fd);
}

// Read both pipes together, so a full one never stalls the child.
bool Running::collect(int milliseconds) {
    std::array<pollfd, 2> fds{{{pipes_[0], POLLIN, 0}, {pipes_[1], POLLIN, 0}}};
    if (pipes_[0] < 0 && pipes_[1] < 0) return false;
    // An interrupted poll counts as nothing ready: the reads are skipped, and the call only
    // reports whether a pipe is still open.
    const int ready = poll(fds.data(), fds.size(), milliseconds);
    if (ready < 0 && errno != EINTR) {
        ADD_FAILURE() << "poll: " << std::strerror(errno);
        return false;
    }
    std::string* sinks[] = {&run_.out, &run_.err};
    std::array<char, 1 << 16> chunk;
    for (std::size_t i = 0; i < fds.size() && ready > 0; ++i) {
        if (fds[i].fd < 0 || fds[i].revents == 0) continue;
        const ssize_t n = read(fds[i].fd, chunk.data(), chunk.size());
        if (n > 0) {
            sinks[i]->append(chunk.data(), static_cast<std::size_t>(n));
        } else if (n == 0 || errno != EINTR) {
            close(pipes_[i]);
            pipes_[i] = -1;
        }
    }
    return pipes_[0] >= 0 || pipes_[1] >= 0;
}

bool Running::CollectUntil(const std::function<bool()>& ready) {
    const auto deadline = Clock::now() + std::chrono::milliseconds(LimitMilliseconds);
    while (!ready()) {
        if (Clock::now() >= deadline) {
            ADD_FAILURE() << program_ << ": still not ready after " << LimitMilliseconds / 1000 << " s";
            return false;
        }
        // ready() is asked once more after both pipes close, since the last read may have brought
        // what it waits for.
        if (!collect(PollMilliseconds) && !ready()) {
            ADD_FAILURE() << program_ << " ended before it was ready; it printed: " << run_.err;
            return false;
        }
    }
    return true;
}

Finished Running::Wait() {
    // Later calls return the stored result, so the destructor after Wait does nothing more; a
    // failed start gives exitCode -1.
    if (pid_ <= 0 || waited_) return run_;
    const auto deadline = Clock::now() + std::chrono::milliseconds(LimitMilliseconds);
    for (;;) {
        const int left = millisecondsUntil(deadline);
        if (left == 0) {
            ADD_FAILURE() << program_ << " was still running after " << LimitMilliseconds / 1000 << " s: killed";
            kill(pid_, SIGKILL);
            break;
        }
        // Ends only when both pipes reach end of file; each collect waits at most the time left.
        if (!collect(left)) break;
    }
    int status = 0;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    waited_ = true;
    // Exit status 3 gives 3; death by SIGKILL (9) gives 137.
    run_.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run_;
}

// Wait runs before the temporary is destroyed, so the destructor only closes the pipes.
Finished RunProgram(const std::string& path, const std::vector<std::string>& args, const char* stdoutPath) {
    return Running({}, path, args, stdoutPath).Wait();
}

Finished RunProgramIn(const std::vector<std::string>& changes, const std::string& path,
                      const std::vector<std::string>& args) {
    return Running(changes, path, args).Wait();
}

// Tries numbers upward from 917 and takes the first with neither an X socket nor a lock file;
// nothing reserves it afterwards.
int FreeDisplayNumber() {
    for (int n = 917;; ++n)
        if (!std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) &&
            !std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
            return n;
}

TemporaryFolder::TemporaryFolder(const std::string& prefix) {
    std::string pattern = ::testing::TempDir() + prefix + "-XXXXXX";
    // mkdtemp replaces the six X's in place and creates the folder for its owner alone; on
    // failure, path_ keeps the pattern.
    if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp " << pattern << ": " << std::strerror(errno);
    path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
    namespace fs = std::filesystem;
    std::error_code ignored;
    // Owner rights go back on the folder itself before removal; the error code keeps any failure
    // quiet, so the destructor never throws.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
}

}  // namespace vantrel::testing
