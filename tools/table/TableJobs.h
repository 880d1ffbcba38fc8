// The table's jobs, runs of consecutive updates, shared by two threads and
// written in order. Each thread takes the next job as soon as there is room
// for its text: a job waits in one of a few slots, each with room for a job's
// text by the formatter's bound, until every job before it is written. A
// thread that is held up therefore holds up the other only once the slots
// are full, and the memory held is the slots' whatever the table.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace vantrel::tabletool {

class TableJobs {
public:
    // Null when the slots' memory cannot be had: the caller works alone.
    static std::unique_ptr<TableJobs> Make(std::size_t jobs, std::size_t slots, std::size_t slotBytes);

    // The next job, waiting for its slot when wait is set; none when every job
    // is taken, the table stopped, or (without waiting) its slot is not free.
    std::optional<std::size_t> Take(bool wait);

    // Where a taken job's text goes, and its end once written.
    char* Text(std::size_t job);
    void Done(std::size_t job, const char* end);

    // The writer's side. The text of job `next` once it is done, then
    // Written(next) when it is out: its slot is free again. Written also
    // passes over a job the writer took and wrote out itself.
    std::optional<std::string_view> Finished(std::size_t next);
    void Written(std::size_t job);
    // Until job `next` is done or a job can be taken.
    void WaitFor(std::size_t next);

    void Stop();

private:
    struct Slot {
        std::size_t size = 0;
        bool done = false;
    };
    struct Free {
        void operator()(char* text) const { std::free(text); }
    };

    TableJobs(std::size_t jobs, std::size_t slots, std::size_t slotBytes, char* text);
    bool canTake() const { return taken_ < jobs_ && taken_ < written_ + slots_.size(); }

    std::size_t jobs_, slotBytes_;
    std::unique_ptr<char, Free> text_;
    std::vector<Slot> slots_;  // job j in slot j % size
    std::size_t taken_ = 0, written_ = 0;
    bool stopped_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
};

}  // namespace vantrel::tabletool
