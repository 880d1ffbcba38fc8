// What reading a coast costs: a hostile file of many MiB is refused with its
// usual line by a reader whose address space may grow by a small multiple of
// the file, and a coast of the most points is read under the same cap. Each
// reading runs in a child process capped with RLIMIT_AS beyond what it
// already holds, so the text itself is not counted.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "coast/CoastFile.h"
#include "CoastRead.h"

namespace vantrel::coast {
namespace {

constexpr std::size_t MiB = std::size_t{1} << 20;
constexpr std::size_t HostileBytes = 16 * MiB;
// Twice the file, and room for the allocator's own mappings.
constexpr std::size_t AllowedTimesFile = 2, AllowedBeyond = 8 * MiB;
constexpr int OutOfMemory = 3;

std::size_t AddressSpaceBytes() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("VmSize:")) return std::stoull(line.substr(7)) * 1024;
    return 0;
}

struct Capped {
    int exitCode = -1;
    std::string error;
};

// The error line reading text gives in a child that may grow by allowed bytes.
Capped ReadCapped(const std::string& name, const std::string& text, std::size_t allowed) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        const rlim_t cap = AddressSpaceBytes() + allowed;
        const rlimit limit{cap, cap};
        setrlimit(RLIMIT_AS, &limit);
        try {
            const CoastFileResult result = ReadCoastText(name, text);
            const std::string& said = result ? std::to_string(CountOf(result)) + " points" : result.error();
            if (write(pipeEnds[1], said.data(), said.size()) < 0) _exit(1);
        } catch (const std::bad_alloc&) {
            _exit(OutOfMemory);
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    Capped capped;
    char chunk[4096];
    for (ssize_t got; (got = read(pipeEnds[0], chunk, sizeof chunk)) > 0;) capped.error.append(chunk, got);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    capped.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return capped;
}

std::string ManyPoints() {
    std::string text = "x,y\n";
    for (long i = 0; i < static_cast<long>(MaxPoints); ++i)
        text += std::to_string(i % 2 == 0 ? MaxCoordinate - i : -i) + ",0\n";
    return text;
}

std::string Repeated(const std::string& piece, std::size_t times) {
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(ReadingMemory, AHostileFileCostsASmallMultipleOfItsSize) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves its heap and shadow up front, beyond any such cap";
#endif
    const std::string many(HostileBytes, '7');
    const struct {
        std::string what, name, text, said;
    } rows[] = {
        {"a CSV line of commas", "c.csv", "x,y\n60,0\n" + std::string(HostileBytes, ','),
         R"("c.csv": line 3: longer than the 256 characters a line may have)"},
        {"a CSV header of commas", "c.csv", std::string(HostileBytes, ','),
         R"("c.csv": line 1: longer than the 256 characters a line may have)"},
        {"a CSV number", "c.csv", "x,y\n60," + many,
         R"("c.csv": line 2: longer than the 256 characters a line may have)"},
        {"a GeoJSON number", "c.geojson", R"({"coordinates": [[60, )" + many,
         R"("c.geojson": line 1, column 23: the number ")" + many.substr(0, 60) +
             R"("... has more than the 64 characters a number may have)"},
        {"a GeoJSON string never closed", "c.geojson", R"({"type": ")" + many,
         R"("c.geojson": line 1, column 10: a string of more than the 65536 bytes a string may have)"},
        {"a GeoJSON key never closed", "c.geojson", R"({")" + many,
         R"("c.geojson": line 1, column 2: a string of more than the 65536 bytes a string may have)"},
        // "<kml>" then "<a>"s: the 64th "<a>", the 65th element, begins at byte 5 + 63 * 3.
        {"KML nested beyond reason", "c.kml", "<kml>" + Repeated("<a>", HostileBytes / 3),
         R"("c.kml": line 1, column 195: elements nested deeper than 64)"},
        {"a KML name that never ends", "c.kml", "<kml><Placemark><name>" + many,
         R"("c.kml": line 1, column 16777239: XML error: no element found)"},
        {"KML coordinates beyond any coast", "c.kml",
         "<kml><LineString><coordinates>" + Repeated("1,2 3,4 ", HostileBytes / 8) +
             "</coordinates></LineString></kml>",
         R"("c.kml": line 1: point 100001: more than 100000 points)"},
        {"the most points", "c.csv", ManyPoints(), std::to_string(MaxPoints) + " points"},
    };
    for (const auto& row : rows) {
        const Capped capped = ReadCapped(row.name, row.text, AllowedTimesFile * row.text.size() + AllowedBeyond);
        EXPECT_EQ(capped.exitCode, 0) << row.what;
        EXPECT_EQ(capped.error, row.said) << row.what;
    }
}

}  // namespace
}  // namespace vantrel::coast
