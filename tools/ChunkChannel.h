// Text handed from one thread to another in the order it was written,
// through a fixed ring of chunks: the receiver waits for a full chunk and
// the sender for an empty one, so the memory held is the ring's whatever is
// sent. The text comes in jobs, each ending with a chunk of its own.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <string_view>
#include <vector>

namespace vantrel::table {

class ChunkChannel {
public:
    ChunkChannel(std::size_t chunks, std::size_t chunkBytes);

    // The sender's side, the Room and Took of BufferedOutput: room for n
    // bytes (at most chunkBytes) after what the chunk being filled holds,
    // which is handed over first when they would not fit. After Stop the text
    // is dropped and nothing waits.
    char* Room(std::size_t n);
    void Took(const char* end);
    // Hands over what is held as the end of a job.
    void EndJob();

    // The receiver's side: the next job's text, chunk by chunk in order, to
    // take(std::string_view). False when the channel stopped first.
    template <typename Take>
    bool ReceiveJob(Take take) {
        for (;;) {
            Chunk* const chunk = nextFull();
            if (!chunk) return false;
            take(std::string_view(chunk->text.get(), chunk->size));
            const bool ends = chunk->endsJob;
            release(*chunk);
            if (ends) return true;
        }
    }

    // Either side gives up: every wait ends, and no more text is passed on.
    void Stop();
    bool Stopped() const { return stopped_; }

private:
    struct Chunk {
        std::unique_ptr<char[]> text;
        std::size_t size = 0;
        bool endsJob = false;
    };

    void hand(bool endsJob);
    Chunk* nextFull();
    void release(Chunk& chunk);

    std::size_t chunkBytes_;
    std::vector<Chunk> ring_;
    Chunk* filling_ = nullptr;  // the sender's, until handed over
    Chunk dropped_;             // what the sender writes once stopped
    // Chunks handed over and chunks given back, counted from the start: the
    // sender fills ring_[handed_ % size] while fewer than the ring are out.
    std::size_t handed_ = 0, released_ = 0;
    std::atomic<bool> stopped_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
};

}  // namespace vantrel::table
