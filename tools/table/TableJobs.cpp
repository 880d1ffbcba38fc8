/*
 * Hands out job numbers in order to two threads and holds each finished job's text in a fixed ring
 * of slots until the writer has sent it out. One mutex guards the counts taken_ and written_,
 * every slot's flag and stopped_, and changed_ is notified on each change that can wake a waiter.
 * A job may be taken only while its slot's previous job has been written. Jobs go Take, Text,
 * Done, then Finished and Written on the writer's side.
 */
#include "TableJobs.h"

namespace vantrel::tabletool {

std::unique_ptr<TableJobs> TableJobs::Make(std::size_t jobs, std::size_t slots, std::size_t slotBytes) {
    // Reserved, not touched: pages are taken as texts arrive. malloc, not
    // new: a table that cannot have it runs alone rather than ends.
    char* const text = static_cast<char*>(std::malloc(slots * slotBytes));
    if (!text) return nullptr;
    return std::unique_ptr<TableJobs>(new TableJobs(jobs, slots, slotBytes, text));
}

TableJobs::TableJobs(std::size_t jobs, std::size_t slots, std::size_t slotBytes, char* text)
    : jobs_(jobs), slotBytes_(slotBytes), text_(text), slots_(slots) {}

std::optional<std::size_t> TableJobs::Take(bool wait) {
    std::unique_lock lock(mutex_);
    // taken_ == jobs_ wakes a waiter once every job is handed out, so it returns none rather than
    // blocking forever.
    if (wait) changed_.wait(lock, [this] { return stopped_ || taken_ == jobs_ || canTake(); });
    if (stopped_ || !canTake()) return std::nullopt;
    return taken_++;
}

// With 4 slots, job 5 writes at offset slotBytes, reusing job 1's slot.
char* TableJobs::Text(std::size_t job) { return text_.get() + job % slots_.size() * slotBytes_; }

void TableJobs::Done(std::size_t job, const char* end) {
    std::lock_guard lock(mutex_);
    Slot& slot = slots_[job % slots_.size()];
    slot.size = static_cast<std::size_t>(end - Text(job));
    slot.done = true;
    changed_.notify_all();
}

std::optional<std::string_view> TableJobs::Finished(std::size_t next) {
    std::lock_guard lock(mutex_);
    const Slot& slot = slots_[next % slots_.size()];
    // A job not yet taken has no text, whatever its slot's flag says.
    if (next >= taken_ || !slot.done) return std::nullopt;
    return std::string_view(Text(next), slot.size);
}

void TableJobs::Written(std::size_t job) {
    std::lock_guard lock(mutex_);
    slots_[job % slots_.size()].done = false;
    // Raising written_ lets canTake pass job + 1 + slots - 1. With 4 slots, writing job 2 lets job
    // 6 take slot 2.
    written_ = job + 1;
    changed_.notify_all();
}

void TableJobs::WaitFor(std::size_t next) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return stopped_ || slots_[next % slots_.size()].done || canTake(); });
}

void TableJobs::Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
}

}  // namespace vantrel::tabletool
