// Stands in for a library that writes its last words to standard error and
// aborts, as the C++ runtime does for an exception nothing catches. Preloaded
// into vantrel-replay, it does so when the replay brings one of its hidden
// files to disk, well into the run; the second line is left without its end.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

extern "C" int fsync(int fd) {
    char link[64], name[4096];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t n = readlink(link, name, sizeof name - 1);
    if (n > 0) {
        name[n] = '\0';
        const char* base = std::strrchr(name, '/');
        if (base && std::strncmp(base + 1, ".vantrel-", 9) == 0) {
            std::fputs("a library's last words\nand a line it did not end", stderr);
            std::abort();
        }
    }
    using Fsync = int (*)(int);
    return reinterpret_cast<Fsync>(dlsym(RTLD_NEXT, "fsync"))(fd);
}
