// What a program does when memory runs out: the allocation that failed ends
// the run at once with one line on standard error naming what could not be
// had, "PROGRAM: out of memory: cannot allocate WHAT", the leftovers removed,
// and exit status 1. Nothing is thrown: an exception needs memory of its own,
// and where even that is missing a throw ends in an abort.
#pragma once

namespace vantrel::files {

// Routes every failed allocation to that report: C++'s, those of GMP, which
// the model's arithmetic (MPFR) allocates through and which would otherwise
// abort, and a std::bad_alloc that a library throws and nothing catches.
// Under an address-space cap the threads allocate from one arena of the C
// library's, so that the cap goes to what the run holds.
// program names the line and must outlive the run: a string literal. Call
// first thing in main, before anything is allocated.
void ExitWhenMemoryRunsOut(const char* program);

// Where the line goes, standard error unless set: for a program that has put
// a pipe in place of standard error, the descriptor standard error went to.
void ReportMemoryTo(int fd);

// The report and the exit, for a std::bad_alloc caught: a library's (Qt's)
// allocation that failed without asking the handler. what, where given,
// names what could not be had in place of the current MemoryUse; it must
// outlive the run: a string literal.
[[noreturn]] void OutOfMemory(const char* what = nullptr);

// Names what the allocations in its scope are for, while it lives, as the
// report's "cannot allocate WHAT". what must outlive it: a string literal.
class MemoryUse {
public:
    explicit MemoryUse(const char* what);
    ~MemoryUse();
    MemoryUse(const MemoryUse&) = delete;
    MemoryUse& operator=(const MemoryUse&) = delete;

private:
    const char* outer_;
};

}  // namespace vantrel::files
