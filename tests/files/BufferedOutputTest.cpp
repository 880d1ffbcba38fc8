// The one buffered writer: text handed to it reaches the descriptor whole
// and in order, across flushes and pieces larger than the buffer. The
// expectation is the text handed in, read back from a real file.
#include "files/BufferedOutput.h"
#include "tests/common/WholeFile.h"

#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace vantrel::files {
namespace {

using vantrel::testing::WholeFile;

TEST(BufferedOutput, WritesEveryPieceInOrderAcrossFlushesAndOversizedPieces) {
    char path[] = "/tmp/vantrel-buffered-XXXXXX";
    const int fd = ::mkstemp(path);
    ASSERT_GE(fd, 0);
    BufferedOutput out(fd, 16);
    std::string expected;
    // Pieces that fit, that fill the buffer exactly, that cross its end, and
    // ones larger than the whole buffer, written through both entries.
    const std::size_t sizes[] = {5, 11, 16, 3, 15, 40, 1, 16, 33, 2};
    for (std::size_t n = 0; n < std::size(sizes); ++n) {
        const std::string piece(sizes[n], static_cast<char>('a' + n));
        if (n % 2 == 0) {
            out.Append(piece);
        } else {
            // Room asked for generously, less of it used.
            char* const at = out.Room(piece.size() + 4);
            std::memcpy(at, piece.data(), piece.size());
            out.Took(at + piece.size());
        }
        expected += piece;
    }
    EXPECT_TRUE(out.Finish());
    EXPECT_EQ(out.Error(), 0);
    EXPECT_EQ(WholeFile(path), expected);
    ::unlink(path);
}

}  // namespace
}  // namespace vantrel::files
