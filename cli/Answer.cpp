/*
 * Writes text to standard output with raw write calls, resuming after partial writes and signal
 * interruptions.
 */
#include "Answer.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace vantrel::cli {

int PrintAnswer(std::string_view program, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(STDOUT_FILENO, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        // A zero-byte write would loop forever, so it counts as a failure, reported as EIO.
        if (written <= 0) {
            const int error = written < 0 ? errno : EIO;
            std::fprintf(stderr, "%s: cannot write to standard output: %s\n", std::string{program}.c_str(),
                         std::strerror(error));
            return 1;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

}  // namespace vantrel::cli
