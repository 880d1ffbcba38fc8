/*
 * A sender fills ring chunks in turn and a receiver drains them in the same order; handed_ minus
 * released_, both guarded by mutex_, counts the chunks out, and changed_ wakes whichever side
 * waits. After Stop the sender writes into dropped_, which goes nowhere.
 */
#include "ChunkChannel.h"

namespace vantrel::table {

ChunkChannel::ChunkChannel(std::size_t chunks, std::size_t chunkBytes) : chunkBytes_(chunkBytes), ring_(chunks) {
    // Untouched until written: pages are taken as the text arrives.
    for (Chunk& c : ring_) c.text = std::make_unique_for_overwrite<char[]>(chunkBytes);
    dropped_.text = std::make_unique_for_overwrite<char[]>(chunkBytes);
}

char* ChunkChannel::Room(std::size_t n) {
    if (filling_ && filling_->size + n > chunkBytes_) hand(false);
    if (!filling_) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopped_ || handed_ - released_ < ring_.size(); });
        filling_ = stopped_ ? &dropped_ : &ring_[handed_ % ring_.size()];
        filling_->size = 0;
    }
    // Rewinding dropped_ on every call keeps the writes made after Stop within its chunkBytes.
    if (filling_ == &dropped_) filling_->size = 0;
    return filling_->text.get() + filling_->size;
}

void ChunkChannel::Took(const char* end) { filling_->size = static_cast<std::size_t>(end - filling_->text.get()); }

void ChunkChannel::EndJob() {
    // Room(0) takes a chunk when none is held, so a job with no text still ends with a chunk of
    // its own.
    Room(0);
    hand(true);
}

void ChunkChannel::hand(bool endsJob) {
    std::lock_guard lock(mutex_);
    if (stopped_) {
        filling_ = &dropped_;
        return;
    }
    filling_->endsJob = endsJob;
    filling_ = nullptr;
    ++handed_;
    changed_.notify_all();
}

ChunkChannel::Chunk* ChunkChannel::nextFull() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopped_ || released_ < handed_; });
    // Stop wins even over full chunks still waiting, so text handed over before it may never be
    // received.
    return stopped_ ? nullptr : &ring_[released_ % ring_.size()];
}

void ChunkChannel::release(Chunk& chunk) {
    chunk.size = 0;
    std::lock_guard lock(mutex_);
    ++released_;
    changed_.notify_all();
}

void ChunkChannel::Stop() {
    std::lock_guard lock(mutex_);
    stopped_ = true;
    changed_.notify_all();
}

}  // namespace vantrel::table
