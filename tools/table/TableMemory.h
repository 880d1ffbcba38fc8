// What vantrel-table does when memory runs out: the allocation that failed
// ends the run at once with one line on standard error naming what could not
// be had, and exit status 1. Nothing is thrown: an exception needs memory of
// its own, and where even that is missing a throw ends in an abort.
#pragma once

namespace vantrel::tabletool {

// Routes every failed allocation to that report: C++'s, and those of GMP,
// which the model's arithmetic (MPFR) allocates through and which would
// otherwise abort. Call first thing in main, before anything is allocated.
void ExitWhenMemoryRunsOut();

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

}  // namespace vantrel::tabletool
