// FdIo.cpp -- write and read loops.
#include "engine/io/FdIo.hpp"

#include <unistd.h>

#include <cerrno>

namespace engine {

// Both functions loop because a single write or read may transfer fewer bytes than asked.
bool WriteAll(int fd, std::string_view text) {
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        // If 6 of 10 bytes are taken, the next write starts at offset 6 with 4 left.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // An error ends the loop as end of stream does, returning the bytes read so far.
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

}  // namespace engine
