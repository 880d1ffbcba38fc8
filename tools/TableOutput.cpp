#include "TableOutput.h"

#include <cerrno>

#include <unistd.h>

#include "Coastline.h"
#include "TableFormat.h"
#include "WaveResponse.h"

namespace vantrel::table {

BufferedOutput::BufferedOutput(int fd, std::size_t capacity) : fd_(fd), capacity_(capacity) {
    // Room for the capacity and the longest update that can cross it.
    buffer_.reserve(capacity_ + 64 * 1024);
}

bool BufferedOutput::writeAll() {
    const char* data = buffer_.data();
    std::size_t left = buffer_.size();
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
    buffer_.clear();
    return error_ == 0;
}

bool BufferedOutput::Commit() { return buffer_.size() < capacity_ ? error_ == 0 : writeAll(); }

bool BufferedOutput::Finish() {
    writeAll();
    if (fd_ >= 0) {
        if (::close(fd_) != 0 && error_ == 0 && errno != EINTR) error_ = errno;
        fd_ = -1;
    }
    return error_ == 0;
}

bool WriteTable(const TableOptions& options, BufferedOutput& out) {
    TableFormatter formatter(options.format, options.separator);
    formatter.AppendHeader(out.Buffer());
    const TCoastline coast = BuiltInCoastline();
    for (int wave = options.wave.first; wave <= options.wave.last; ++wave) {
        for (int wind = options.wind.first; wind <= options.wind.last; ++wind) {
            const TWaveResponse response = ComputeWaveResponse(coast, {static_cast<double>(wave), static_cast<double>(wind)});
            formatter.AppendUpdate(out.Buffer(), wave, wind, coast, response);
            if (!out.Commit()) return false;
        }
    }
    return out.Finish();
}

}  // namespace vantrel::table
