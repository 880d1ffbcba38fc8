#include "TableOutput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include <unistd.h>

#include "model/Coastline.h"
#include "table/TableFormat.h"
#include "TableJobs.h"
#include "files/OutOfMemory.h"
#include "model/WaveResponse.h"

namespace vantrel::tabletool {
using files::MemoryUse;

namespace {

// A run of consecutive updates whose text, by the formatter's bound, takes
// at most this (or one update, when that alone takes more) is one job.
constexpr std::size_t JobBytes = std::size_t{512} << 10;
// Jobs done ahead of the one being written wait in this many slots. An update
// whose bound is larger than MaxSlotBytes (a coast of some 33,000 segments)
// is streamed by one thread instead, in constant memory.
constexpr std::size_t Slots = 4, MaxSlotBytes = std::size_t{8} << 20;
// Kept difference texts pay only when the wave heights repeat them, and are
// kept only up to this many (a coast of 181 segments over the wind circle).
constexpr std::size_t MaxKeptDifferences = std::size_t{1} << 16;

// The table's updates in order: wave heights outer, winds inner.
class UpdateOrder {
public:
    explicit UpdateOrder(const TableOptions& o)
        : wave_(o.wave), wind_(o.wind), winds_(static_cast<std::size_t>(o.wind.last - o.wind.first + 1)) {}
    std::size_t Count() const { return static_cast<std::size_t>(wave_.last - wave_.first + 1) * winds_; }
    int Wave(std::size_t n) const { return wave_.first + static_cast<int>(n / winds_); }
    int Wind(std::size_t n) const { return wind_.first + static_cast<int>(n % winds_); }

private:
    Range wave_, wind_;
    std::size_t winds_;
};

// A job's text in its slot, which has room for it by the formatter's bound.
class SlotText {
public:
    explicit SlotText(char* text) : end_(text) {}
    char* Room(std::size_t) { return end_; }
    void Took(const char* end) { end_ = const_cast<char*>(end); }
    const char* End() const { return end_; }

private:
    char* end_;
};

// One thread's part of the work: its own kept texts and wave response.
class Updates {
public:
    Updates(const TableOptions& options, const TCoastline& coast)
        : order_(options), coast_(coast), formatter_(formatterFor(options, coast)) {}

    std::size_t Count() const { return order_.Count(); }
    std::size_t UpdateRoom() const { return formatter_.UpdateRoom(coast_.SegmentCount()); }

    template <typename Out>
    void WriteHeader(Out& out) {
        out.Took(formatter_.WriteHeader(out.Room(formatter_.Room())));
    }

    // Updates first to last (exclusive), piece by piece into out, which has
    // the Room and Took of BufferedOutput; stops early once stop() holds.
    template <typename Out, typename Stop>
    void Write(Out& out, std::size_t first, std::size_t last, Stop stop) {
        const std::size_t room = formatter_.Room();
        const int segments = coast_.SegmentCount();
        for (std::size_t n = first; n < last && !stop(); ++n) {
            const int wave = order_.Wave(n), wind = order_.Wind(n);
            ComputeWaveResponse(coast_, {static_cast<double>(wave), static_cast<double>(wind)}, response_);
            out.Took(formatter_.BeginUpdate(out.Room(room), wave, wind, response_));
            for (int s = 0; s < segments; ++s) out.Took(formatter_.WriteSegment(out.Room(room), s, coast_, response_));
            out.Took(formatter_.EndUpdate(out.Room(room)));
        }
    }

private:
    // The direction texts pay from the second update on; the differences'
    // from the second wave height, and only while few enough to keep.
    static table::TableFormatter formatterFor(const TableOptions& options, const TCoastline& coast) {
        const MemoryUse use("the number texts kept between updates");
        const UpdateOrder order(options);
        const int segments = order.Count() > 1 ? coast.SegmentCount() : 0;
        const auto winds = static_cast<std::size_t>(WindLimits.last - WindLimits.first + 1);
        const bool differences =
            options.wave.last > options.wave.first && winds * static_cast<std::size_t>(segments) <= MaxKeptDifferences;
        return table::TableFormatter(options.format, options.separator, segments, differences);
    }

    UpdateOrder order_;
    const TCoastline& coast_;
    table::TableFormatter formatter_;
    TWaveResponse response_;
};

// How the updates are dealt out as jobs.
struct JobSize {
    std::size_t updates;  // per job
    std::size_t jobs;
    std::size_t slotBytes;
};
JobSize jobSizeOf(const Updates& u) {
    const std::size_t perJob = std::max<std::size_t>(1, JobBytes / u.UpdateRoom());
    return {perJob, (u.Count() + perJob - 1) / perJob, perJob * u.UpdateRoom()};
}

// The second thread: it takes jobs as its slots free up, while this thread
// takes the others and writes every job in order.
class SecondThread {
public:
    SecondThread(const TableOptions& options, const TCoastline& coast, JobSize size, TableJobs& jobs)
        : updates_(options, coast), size_(size), jobs_(jobs) {}

    ~SecondThread() {
        jobs_.Stop();
        if (thread_.joinable()) thread_.join();
    }
    SecondThread(const SecondThread&) = delete;
    SecondThread& operator=(const SecondThread&) = delete;

    // False when no thread could be had.
    bool Start() {
        try {
            thread_ = std::thread([this] { run(); });
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

    // What ended the thread, if anything did, once it has ended.
    void Finish() {
        jobs_.Stop();
        if (thread_.joinable()) thread_.join();
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    void run() {
        try {
            while (const auto job = jobs_.Take(true)) {
                SlotText text(jobs_.Text(*job));
                const std::size_t first = *job * size_.updates;
                updates_.Write(text, first, std::min(first + size_.updates, updates_.Count()), [] { return false; });
                jobs_.Done(*job, text.End());
            }
        } catch (...) {
            failure_ = std::current_exception();
            jobs_.Stop();
        }
    }

    Updates updates_;
    JobSize size_;
    TableJobs& jobs_;
    std::exception_ptr failure_;
    std::thread thread_;
};

// This thread's side: it writes the jobs in order as they are done, and
// whenever the next one is not, takes a job of its own, written straight
// out when it is the next one. False when a write failed.
bool writeShared(Updates& updates, JobSize size, TableJobs& jobs, BufferedOutput& out) {
    const auto failed = [&out] { return out.Error() != 0; };
    const auto updatesOf = [&](std::size_t job) {
        const std::size_t first = job * size.updates;
        return std::pair{first, std::min(first + size.updates, updates.Count())};
    };
    std::size_t next = 0;
    while (next < size.jobs && !failed()) {
        if (const auto finished = jobs.Finished(next)) {
            out.Append(*finished);
            jobs.Written(next++);
        } else if (const auto job = jobs.Take(false)) {
            const auto [first, last] = updatesOf(*job);
            if (*job == next) {
                updates.Write(out, first, last, failed);
                jobs.Written(next++);
            } else {
                SlotText text(jobs.Text(*job));
                updates.Write(text, first, last, [] { return false; });
                jobs.Done(*job, text.End());
            }
        } else {
            jobs.WaitFor(next);
        }
    }
    return !failed();
}

bool writeAlone(Updates& updates, BufferedOutput& out) {
    updates.Write(out, 0, updates.Count(), [&out] { return out.Error() != 0; });
    return out.Finish();
}

}  // namespace

bool WriteTable(const TableOptions& options, const TCoastline& coast, BufferedOutput& out) {
    Updates updates(options, coast);
    updates.WriteHeader(out);
    // The model takes its caches and its arithmetic's numbers on first use.
    const MemoryUse use("the shore model's working memory");
    // A second thread pays where updates are long: on a coast whose cosines
    // are evaluated afresh. A short coast's table is mostly cosines and texts
    // looked up, which a second thread would find again in caches of its own
    // (a fifth more time in all).
    const JobSize size = jobSizeOf(updates);
    if (CosineLookUpFor(coast) == CosineLookUp::Kept || size.jobs < 2 || size.slotBytes > MaxSlotBytes ||
        std::thread::hardware_concurrency() < 2)
        return writeAlone(updates, out);
    const std::unique_ptr<TableJobs> jobs = TableJobs::Make(size.jobs, Slots, size.slotBytes);
    if (!jobs) return writeAlone(updates, out);
    SecondThread second(options, coast, size, *jobs);
    if (!second.Start()) return writeAlone(updates, out);
    const bool written = writeShared(updates, size, *jobs, out);
    second.Finish();
    return out.Finish() && written;
}

}  // namespace vantrel::tabletool
