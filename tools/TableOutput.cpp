#include "TableOutput.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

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

TableFormatter formatterFor(const TableOptions& options) {
    const MemoryUse use("the number texts kept between updates");
    return TableFormatter(options.format, options.separator);
}

}  // namespace

bool WriteTable(const TableOptions& options, BufferedOutput& out) {
    TableFormatter formatter = formatterFor(options);
    out.Took(formatter.WriteHeader(out.Room(formatter.Room())));
    // The model takes its caches and its arithmetic's numbers on first use.
    const MemoryUse use("the shore model's working memory");
    const TCoastline coast = BuiltInCoastline();
    for (int wave = options.wave.first; wave <= options.wave.last; ++wave) {
        for (int wind = options.wind.first; wind <= options.wind.last; ++wind) {
            const TWaveResponse response = ComputeWaveResponse(coast, {static_cast<double>(wave), static_cast<double>(wind)});
            out.Took(formatter.WriteUpdate(out.Room(formatter.Room()), wave, wind, coast, response));
            if (out.Error() != 0) return false;
        }
    }
    return out.Finish();
}

}  // namespace vantrel::table
