// RegularFile.hpp -- the one way the game and its tools read a file: only a regular file, and
// only up to a size limit.
//
// Anything else a path can name (a folder, a FIFO, a device such as /dev/urandom, a socket)
// is refused before a byte is read, so no read can block or run forever; a file that is
// larger than the limit, or grows past it while being read, is refused too. FIFOs are opened
// without blocking, so even the open cannot hang. The error says what is wrong in words
// ("is a folder, not a file"); callers put the file's name in front of it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class RegularFile {
public:
    // Content and layout files are a few KB; the limit only stops what is plainly not ours.
    static constexpr std::size_t kMaxBytes = 4u * 1024u * 1024u;

    struct Options {
        std::size_t maxBytes = kMaxBytes;
        // False: a symbolic link at `path` itself is refused (for files we also replace).
        bool followLinks = true;
    };

    // The whole file, or nothing with `error` set.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string& error);
    static std::optional<std::string> Read(const std::filesystem::path& path, std::string& error, const Options& options);

    // Opens `path` for writing from its start (created 0644, or emptied), for a file that is
    // written as it goes (a log) rather than replaced: only a regular file, never through a
    // link, never blocking on a FIFO. The descriptor, or -1 with `error` set.
    static int OpenForWriting(const std::filesystem::path& path, std::string& error);

    // What a stat mode names, for messages: "a folder", "a FIFO (named pipe)", "a device" ...
    static std::string KindOf(unsigned mode);
    // The reason an open or stat failed, in words, from its errno.
    static std::string Reason(int error);
};

}  // namespace engine
