// Streams the table to a file descriptor through one large reused buffer, so
// memory stays constant whatever the range, and reports every failed write.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "Coastline.h"
#include "TableOptions.h"

namespace vantrel::table {

class BufferedOutput {
public:
    static constexpr std::size_t DefaultCapacity = std::size_t{1} << 20;

    explicit BufferedOutput(int fd, std::size_t capacity = DefaultCapacity);

    // Where the next n bytes of text go: after what is held, which is written
    // out first when the n bytes would not fit. Hand the end of what was
    // written to Took.
    char* Room(std::size_t n);
    void Took(const char* end);

    void Append(std::string_view text);

    // Writes what is left and closes the descriptor, whose close can fail too.
    bool Finish();

    // errno of the first failure, 0 while all is well.
    int Error() const { return error_; }

private:
    void writeAll();

    int fd_;
    std::size_t capacity_;
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    int error_ = 0;
};

// Computes every update of the options' ranges on the coastline and writes
// the table, in the same bytes whichever way the work is shared: where there
// is enough of it, a second thread computes every other run of updates
// (should no thread start, this one does all). Memory stays bounded by the
// coast, whatever the ranges. False when a write failed (see
// BufferedOutput::Error).
bool WriteTable(const TableOptions& options, const TCoastline& coast, BufferedOutput& out);

}  // namespace vantrel::table
