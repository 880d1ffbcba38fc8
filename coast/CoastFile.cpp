/*
 * Reads a coast file into points. The bytes are read under size and file-type limits, a byte-order
 * mark is dropped and the bytes are checked. The format comes from the name's extension or else
 * from the first non-blank character, and the matching reader parses the text. Every fault is
 * prefixed with the quoted name, and a requested simplification runs last, after a closed coast is
 * checked against too few points. Writing goes the other way, through the CSV or GeoJSON writer.
 */
#include "CoastFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "CoastText.h"
#include "CsvCoast.h"
#include "GeoJsonCoast.h"
#include "KmlCoast.h"
#include "model/Simplification.h"
#include "text/NameEnding.h"
#include "text/QuotedArgument.h"

namespace vantrel::coast {
namespace {

// Bytes read per call, into a buffer on the stack.
constexpr std::size_t ReadChunk = 1 << 16;

std::string TooLarge(std::uint64_t bytes) {
    return std::to_string(bytes) + " bytes, more than the " + std::to_string(MaxFileBytes) + " a coast file may have";
}

// What a file that is neither a folder nor a regular file is, for its error.
std::string NotRegular(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe, not a regular file";
    if (S_ISSOCK(mode)) return "a socket, not a regular file";
    return "a device, not a regular file";
}

// Owns a descriptor and closes it once; copying is deleted so that no second copy closes it again.
class OpenFile {
public:
    // O_NONBLOCK keeps a named pipe with no writer from blocking the open, O_NOCTTY keeps a
    // terminal device from becoming the controlling terminal, and O_CLOEXEC keeps the descriptor
    // out of child processes.
    explicit OpenFile(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

// The bytes of the file at path, or why they cannot be had. Opened without blocking, so a named pipe is refused
// rather than waited on; the size is judged before anything is read, and
// again while reading, for files whose size tells nothing (or that grow).
Result<std::string> ReadBytes(const std::string& path) {
    const OpenFile file(path);
    if (file.fd() < 0) return Unexpected(std::strerror(errno));
    struct stat status {};
    // fstat on the open descriptor judges the file actually opened, not whatever the path names by
    // then.
    if (::fstat(file.fd(), &status) != 0) return Unexpected(std::strerror(errno));
    // A folder is refused with the system's own wording for EISDIR.
    if (S_ISDIR(status.st_mode)) return Unexpected(std::strerror(EISDIR));
    if (!S_ISREG(status.st_mode)) return Unexpected(NotRegular(status.st_mode));
    // Refused by its declared size before any byte is read.
    if (static_cast<std::uint64_t>(status.st_size) > MaxFileBytes) return Unexpected(TooLarge(status.st_size));
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(status.st_size));
    char chunk[ReadChunk];
    for (;;) {
        const ssize_t got = ::read(file.fd(), chunk, sizeof chunk);
        // A read interrupted by a signal is retried rather than reported.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Unexpected(std::strerror(errno));
        if (got == 0) return bytes;
        bytes.append(chunk, static_cast<std::size_t>(got));
        // Checked again while reading because st_size can be 0 for a file that still yields bytes,
        // or the file can grow; at most one chunk past the limit is held before the refusal.
        if (bytes.size() > MaxFileBytes) return Unexpected(TooLarge(bytes.size()));
    }
}

enum class ReadFormat { Csv, GeoJson, Kml };

// Text that is blank throughout falls to CSV, whose reader then reports it.
ReadFormat FormatOfText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return ReadFormat::Csv;
    if (text[first] == '{' || text[first] == '[') return ReadFormat::GeoJson;
    return text[first] == '<' ? ReadFormat::Kml : ReadFormat::Csv;
}

// The format a name promises by its extension; none when the content decides.
std::optional<ReadFormat> FormatOfName(std::string_view name) {
    // Case is ignored, so "COAST.KML" is read as KML.
    if (text::EndsWithNoCase(name, ".csv")) return ReadFormat::Csv;
    if (text::EndsWithNoCase(name, ".geojson") || text::EndsWithNoCase(name, ".json")) return ReadFormat::GeoJson;
    if (text::EndsWithNoCase(name, ".kml")) return ReadFormat::Kml;
    return std::nullopt;
}

CoastFileResult ReadAs(ReadFormat format, std::string_view text, FeatureChoice feature) {
    switch (format) {
        case ReadFormat::Csv: return ReadCsvCoast(text, feature);
        case ReadFormat::GeoJson: return ReadGeoJsonCoast(text, feature);
        case ReadFormat::Kml: return ReadKmlCoast(text, feature);
    }
    // Reached only by a value outside the three enumerators.
    return ReadCsvCoast(text, feature);
}

// A closed coast simplified to its two ends would be its one point twice.
bool Closed(const CoastPoints& points) {
    // The line must hold more than two points and end where it began; std::visit applies the test
    // to whichever point type the variant holds.
    return std::visit([](const auto& line) { return line.size() > 2 && line.front() == line.back(); }, points);
}

Unexpected Refused(std::string_view name, std::string_view fault) {
    return Unexpected(text::QuotedArgument(name) + ": " + std::string{fault});
}

}  // namespace

CoastFileResult ReadCoastFile(const std::string& path, FeatureChoice feature, SimplifyChoice simplify) {
    const Result<std::string> bytes = ReadBytes(path);
    if (!bytes) return Refused(path, bytes.error());
    return ReadCoastText(path, *bytes, feature, simplify);
}

CoastFileResult ReadCoastText(std::string_view name, std::string_view text, FeatureChoice feature,
                              SimplifyChoice simplify) {
    // The mark is removed first so that neither the byte check nor FormatOfText sees it; a "{"
    // right after a mark still picks GeoJSON.
    text = WithoutByteOrderMark(text);
    if (const Result<void> bytes = CheckBytes(text); !bytes) return Refused(name, bytes.error());
    // FormatOfText runs even when the name decides, but the name's format wins.
    CoastFileResult result = ReadAs(FormatOfName(name).value_or(FormatOfText(text)), text, feature);
    if (!result) return Refused(name, result.error());
    if (!simplify) return result;
    // Only a closed coast asked for fewer than MinSimplifiedPoints + 1 points is refused; an open
    // coast, or a closed one asked for more, goes straight to SimplifiedCoast.
    if (*simplify < MinSimplifiedPoints + 1 && Closed(*result))
        return Refused(name, "a closed coast (its last point is its first) keeps 3 points or more; --simplify " +
                                 std::to_string(*simplify) + " would leave the one point twice");
    return SimplifiedCoast(*result, *simplify);
}

std::string CoastFileText(std::span<const Point> points, CoastFormat format) {
    // Any format other than Csv is written as GeoJSON.
    return format == CoastFormat::Csv ? CsvCoastText(points) : GeoJsonCoastText(points);
}

}  // namespace vantrel::coast
