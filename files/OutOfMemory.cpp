#include "OutOfMemory.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include <gmp.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/uio.h>
#include <unistd.h>

#include "Leftovers.h"

namespace vantrel::files {
namespace {

const char* program = "vantrel";
std::atomic<const char*> currentUse{"memory"};
std::atomic<int> reportFd{STDERR_FILENO};
std::atomic<pid_t> reporter{0};  // the thread that is ending the run
// Set aside at the start and given back first thing in the report: removing
// the leftovers (a folder's listing) allocates, and nothing else is left.
constexpr std::size_t ReserveBytes = 1 << 20;
void* reserve = nullptr;

// One write, no allocation and no stdio: there is no memory left to lean on.
// The first thread to get here ends the run; another one waits for that end.
[[noreturn]] void reportAndExit(const char* named) {
    pid_t none = 0;
    const pid_t self = gettid();
    if (!reporter.compare_exchange_strong(none, self)) {
        if (none == self) ::_exit(1);  // the cleaning itself ran out
        for (;;) pause();
    }
    std::free(reserve);
    static constexpr char middle[] = ": out of memory: cannot allocate ";
    const char* const what = named ? named : currentUse.load();
    char newline[] = "\n";
    iovec parts[] = {
        {const_cast<char*>(program), std::strlen(program)},
        {const_cast<char*>(middle), sizeof middle - 1},
        {const_cast<char*>(what), std::strlen(what)},
        {newline, 1},
    };
    (void)::writev(reportFd.load(), parts, 4);
    // A lock held, by this thread mid-way through a name or by another, is not waited for.
    const Leftovers::Held held = Leftovers::Hold(std::chrono::milliseconds(0));
    Leftovers::RemoveAll(held);
    ::_exit(1);
}

void* gmpAllocate(std::size_t size) {
    void* const block = std::malloc(size);
    if (!block) reportAndExit(nullptr);
    return block;
}

void* gmpReallocate(void* block, std::size_t, std::size_t size) {
    void* const moved = std::realloc(block, size);
    if (!moved && size != 0) reportAndExit(nullptr);
    return moved;
}

void gmpFree(void* block, std::size_t) { std::free(block); }

std::terminate_handler runtimeTerminate = nullptr;

// A std::bad_alloc that nothing caught is the report too; anything else ends as it would.
[[noreturn]] void onTerminate() {
    if (const std::exception_ptr error = std::current_exception()) try {
            std::rethrow_exception(error);
        } catch (const std::bad_alloc&) {
            reportAndExit(nullptr);
        } catch (...) {
        }
    if (runtimeTerminate) runtimeTerminate();
    std::abort();
}

}  // namespace

void ExitWhenMemoryRunsOut(const char* name) {
    program = name;
    if (!reserve) reserve = std::malloc(ReserveBytes);
    std::set_new_handler([] { reportAndExit(nullptr); });
    // Under an address-space cap every further arena, one for each thread
    // that allocates (Qt's pool starts one a core), would take 64 MiB of
    // it for nothing: the threads share the one.
    if (rlimit limit{}; getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY) mallopt(M_ARENA_MAX, 1);
    runtimeTerminate = std::set_terminate(onTerminate);
    mp_set_memory_functions(gmpAllocate, gmpReallocate, gmpFree);
}

void ReportMemoryTo(int fd) { reportFd = fd; }

void OutOfMemory(const char* what) { reportAndExit(what); }

MemoryUse::MemoryUse(const char* what) : outer_(currentUse.exchange(what)) {}

MemoryUse::~MemoryUse() { currentUse = outer_; }

}  // namespace vantrel::files
