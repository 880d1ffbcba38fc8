// Streams the table to a file descriptor through one large reused buffer, so
// memory stays constant whatever the range, and reports every failed write.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "TableOptions.h"

namespace vantrel::table {

class BufferedOutput {
public:
    static constexpr std::size_t DefaultCapacity = std::size_t{1} << 20;

    explicit BufferedOutput(int fd, std::size_t capacity = DefaultCapacity);

    // Text is appended here; Commit writes it out once the buffer is full.
    std::string& Buffer() { return buffer_; }
    bool Commit();
    // Writes what is left and closes the descriptor, whose close can fail too.
    bool Finish();

    // errno of the first failure, 0 while all is well.
    int Error() const { return error_; }

private:
    bool writeAll();

    int fd_;
    std::size_t capacity_;
    std::string buffer_;
    int error_ = 0;
};

// Computes every update of the options' ranges on the built-in coastline and
// writes the table. False when a write failed (see BufferedOutput::Error).
bool WriteTable(const TableOptions& options, BufferedOutput& out);

}  // namespace vantrel::table
