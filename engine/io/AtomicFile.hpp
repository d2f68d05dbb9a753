// AtomicFile.hpp -- the one way the game and its tools replace a file: atomically, and only a
// regular file.
//
// The new text goes to a temporary file beside the target, under a fresh name that says
// which process made it (".NAME.tmp-PID-RANDOM"), opened with O_CREAT | O_EXCL | O_NOFOLLOW
// so that nothing already there -- a stale temporary, a planted link -- is ever opened or
// written through. It is flushed to disk and renamed over the target, so a crash leaves the
// old file or the new one, never half of one. A target that exists and is not a regular file
// (a folder, a link, a device, a FIFO) is refused and left alone. Temporaries left by a
// process that died mid-write are removed by the next write to the same file.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
public:
    struct Options {
        // For tests: called when the temporary file is complete and flushed, just before the
        // rename. Returning false abandons the write there; the temporary is removed.
        std::function<bool()> beforeRename;
        // Permissions of a new file; a replaced file keeps its own.
        unsigned newMode = 0644;
    };

    // False, with `error` saying why (without the file's name), when the target was not replaced.
    static bool Replace(const std::filesystem::path& path, std::string_view text, std::string& error);
    static bool Replace(const std::filesystem::path& path, std::string_view text, std::string& error, const Options& options);

    // True when `path` is absent or a regular file; otherwise `error` says what it is.
    static bool Replaceable(const std::filesystem::path& path, std::string& error);

    // Removes the temporaries of `path` whose process is no longer running (or is this one,
    // which is not writing it now). Only regular files of our own naming are touched.
    static void RemoveStaleTemporaries(const std::filesystem::path& path);
    // ".NAME.tmp-": how every temporary of `path` begins.
    static std::string TemporaryPrefix(const std::filesystem::path& path);
};

}  // namespace engine
