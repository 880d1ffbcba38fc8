#include "TableOutput.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <exception>
#include <string_view>
#include <system_error>
#include <thread>

#include <unistd.h>

#include "ChunkChannel.h"
#include "Coastline.h"
#include "TableFormat.h"
#include "TableMemory.h"
#include "WaveResponse.h"

namespace vantrel::table {

BufferedOutput::BufferedOutput(int fd, std::size_t capacity)
    : fd_(fd), capacity_(capacity), data_(std::make_unique_for_overwrite<char[]>(capacity)) {}

void BufferedOutput::writeAll() {
    const char* data = data_.get();
    std::size_t left = size_;
    while (left > 0 && error_ == 0) {
        const ssize_t written = ::write(fd_, data, left);
        if (written < 0) {
            if (errno != EINTR) error_ = errno;
            continue;
        }
        if (written == 0) {
            error_ = EIO;
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    size_ = 0;
}

char* BufferedOutput::Room(std::size_t n) {
    if (size_ + n > capacity_) {
        writeAll();
        if (n > capacity_) {
            data_ = std::make_unique_for_overwrite<char[]>(n);
            capacity_ = n;
        }
    }
    return data_.get() + size_;
}

void BufferedOutput::Took(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }

void BufferedOutput::Append(std::string_view text) {
    char* const at = Room(text.size());
    std::memcpy(at, text.data(), text.size());
    Took(at + text.size());
}

bool BufferedOutput::Finish() {
    writeAll();
    if (fd_ >= 0) {
        if (::close(fd_) != 0 && error_ == 0 && errno != EINTR) error_ = errno;
        fd_ = -1;
    }
    return error_ == 0;
}

namespace {

// A run of consecutive updates whose text, by the formatter's bound, takes
// at most this: the share of work one thread takes at a time.
constexpr std::size_t JobBytes = std::size_t{512} << 10;
// The second thread's text waits for its turn in this many chunks of this
// size: room for two jobs of the built-in coast at the bound, and for a few
// updates of a coast of thousands of segments as they come out.
constexpr std::size_t ChannelChunks = 4, ChunkBytes = std::size_t{256} << 10;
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

// One thread's part of the work: its own kept texts and wave response.
class Updates {
public:
    Updates(const TableOptions& options, const TCoastline& coast)
        : order_(options), coast_(coast), formatter_(formatterFor(options, coast)) {}

    std::size_t Count() const { return order_.Count(); }
    std::size_t PerJob() const { return std::max<std::size_t>(1, JobBytes / formatter_.UpdateRoom(coast_.SegmentCount())); }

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
    static TableFormatter formatterFor(const TableOptions& options, const TCoastline& coast) {
        const MemoryUse use("the number texts kept between updates");
        const UpdateOrder order(options);
        const int segments = order.Count() > 1 ? coast.SegmentCount() : 0;
        const auto winds = static_cast<std::size_t>(WindLimits.last - WindLimits.first + 1);
        const bool differences = options.wave.last > options.wave.first &&
                                 winds * static_cast<std::size_t>(segments) <= MaxKeptDifferences;
        return TableFormatter(options.format, options.separator, segments, differences);
    }

    UpdateOrder order_;
    const TCoastline& coast_;
    TableFormatter formatter_;
    TWaveResponse response_;
};

// The jobs of a table: runs of PerJob() updates, this thread taking the even
// ones and the second thread the odd ones, which this thread then passes on
// in their turn.
class SecondThread {
public:
    SecondThread(const TableOptions& options, const TCoastline& coast)
        : updates_(options, coast), channel_(ChannelChunks, ChunkBytes) {}

    ~SecondThread() {
        channel_.Stop();
        if (thread_.joinable()) thread_.join();
    }
    SecondThread(const SecondThread&) = delete;
    SecondThread& operator=(const SecondThread&) = delete;

    // False when no thread could be had.
    bool Start(std::size_t perJob) {
        try {
            thread_ = std::thread([this, perJob] { run(perJob); });
            return true;
        } catch (const std::system_error&) {
            return false;
        }
    }

    // The next odd job's text into out; false when the thread stopped.
    bool PassOnJob(BufferedOutput& out) {
        return channel_.ReceiveJob([&out](std::string_view text) { out.Append(text); });
    }

    // After a failed write: nothing more is computed.
    void Stop() { channel_.Stop(); }

    // What ended the thread, if anything did, once it has ended.
    void Finish() {
        if (thread_.joinable()) thread_.join();
        if (failure_) std::rethrow_exception(failure_);
    }

private:
    void run(std::size_t perJob) {
        try {
            const auto stopped = [this] { return channel_.Stopped(); };
            for (std::size_t first = perJob; first < updates_.Count() && !stopped(); first += 2 * perJob) {
                updates_.Write(channel_, first, std::min(first + perJob, updates_.Count()), stopped);
                channel_.EndJob();
            }
        } catch (...) {
            failure_ = std::current_exception();
            channel_.Stop();
        }
    }

    Updates updates_;
    ChunkChannel channel_;
    std::exception_ptr failure_;
    std::thread thread_;
};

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
    const std::size_t perJob = updates.PerJob(), count = updates.Count();
    if (count <= perJob || std::thread::hardware_concurrency() < 2) return writeAlone(updates, out);

    SecondThread second(options, coast);
    if (!second.Start(perJob)) return writeAlone(updates, out);
    const auto failed = [&out] { return out.Error() != 0; };
    bool ok = true;
    for (std::size_t first = 0; first < count && ok; first += perJob) {
        const bool mine = first / perJob % 2 == 0;
        if (mine) updates.Write(out, first, std::min(first + perJob, count), failed);
        else ok = second.PassOnJob(out);
        ok = ok && !failed();
    }
    second.Stop();
    second.Finish();
    return out.Finish() && ok;
}

}  // namespace vantrel::table
