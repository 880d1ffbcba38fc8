#include "Descriptors.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace vantrel::platform {

std::string DescriptorShortage(int count) {
    // An eventfd stands for any file: it takes a descriptor and nothing else.
    std::vector<int> taken;
    int error = 0;
    while (static_cast<int>(taken.size()) < count) {
        const int fd = eventfd(0, EFD_CLOEXEC);
        if (fd < 0) {
            error = errno;
            break;
        }
        taken.push_back(fd);
    }
    for (const int fd : taken) close(fd);
    return error != 0 ? std::strerror(error) : std::string();
}

}  // namespace vantrel::platform
