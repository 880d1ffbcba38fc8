/*
 * Sends every failed allocation, whether from C++ new or from GMP, to one report that names
 * currentUse on standard error and exits with status 1. MemoryUse objects nest: each saves the
 * name in force and restores it when it ends, so the innermost scope is the one named.
 */
#include "TableMemory.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include <gmp.h>
#include <sys/uio.h>
#include <unistd.h>

namespace vantrel::tabletool {
namespace {

// The name reported when no MemoryUse is alive.
const char* currentUse = "memory";

// One write, no allocation and no stdio: there is no memory left to lean on.
[[noreturn]] void reportAndExit() {
    static constexpr char prefix[] = "vantrel-table: out of memory: cannot allocate ";
    char newline[] = "\n";
    iovec parts[] = {
        {const_cast<char*>(prefix), sizeof prefix - 1},
        {const_cast<char*>(currentUse), std::strlen(currentUse)},
        {newline, 1},
    };
    (void)::writev(STDERR_FILENO, parts, 3);
    ::_exit(1);
}

void* gmpAllocate(std::size_t size) {
    void* const block = std::malloc(size);
    if (!block) reportAndExit();
    return block;
}

void* gmpReallocate(void* block, std::size_t, std::size_t size) {
    void* const moved = std::realloc(block, size);
    // realloc to size 0 may return null without failing, so only a null for a nonzero size is
    // reported.
    if (!moved && size != 0) reportAndExit();
    return moved;
}

void gmpFree(void* block, std::size_t) { std::free(block); }

}  // namespace

void ExitWhenMemoryRunsOut() {
    std::set_new_handler(reportAndExit);
    mp_set_memory_functions(gmpAllocate, gmpReallocate, gmpFree);
}

MemoryUse::MemoryUse(const char* what) : outer_(currentUse) { currentUse = what; }

MemoryUse::~MemoryUse() { currentUse = outer_; }

}  // namespace vantrel::tabletool
