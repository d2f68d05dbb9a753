// RegularFile.cpp -- open without blocking, check the kind and size, read to the limit.
#include "engine/io/RegularFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Opens a path without blocking, then judges the open descriptor rather than the path, so what was
// checked is what gets read or emptied. Read closes its descriptor on every way out and returns
// text only when ReadAll reached the end of the file. OpenForWriting closes it on failure and
// otherwise hands it to the caller. Errors are phrases meant to follow a file name, with Reason
// wording errno values and KindOf wording file types.
std::string Size(std::size_t bytes) {
    // Only exact multiples are given in MB: 4194304 becomes "4 MB", while 5000000 stays "5000000
    // bytes".
    if (bytes % (1024u * 1024u) == 0) return std::to_string(bytes / (1024u * 1024u)) + " MB";
    return std::to_string(bytes) + " bytes";
}

// Reads at most `limit` + 1 bytes, so a file that grows while we read is still caught.
bool ReadAll(int fd, std::size_t limit, std::string& out, std::string& error) {
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal arrived before any data was read, so trying again loses nothing.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot be read: " + RegularFile::Reason(errno);
            return false;
        }
        // End of file is the only success, whatever size was reported earlier: a file that shrank
        // meanwhile simply gives a shorter text.
        if (n == 0) return true;
        out.append(buffer, static_cast<std::size_t>(n));
        // A file of exactly `limit` bytes passes. Past it, `out` already holds the excess, which
        // Read drops along with its local string.
        if (out.size() > limit) {
            error = "is larger than the " + Size(limit) + " limit for a file";
            return false;
        }
    }
}

}  // namespace

std::string RegularFile::KindOf(unsigned mode) {
    // The mask drops the permission bits, so a folder with mode 0755 and one with 0700 match the
    // same case.
    switch (mode & S_IFMT) {
        case S_IFREG: return "a file";
        case S_IFDIR: return "a folder";
        case S_IFIFO: return "a FIFO (named pipe)";
        case S_IFCHR:
        case S_IFBLK: return "a device";
        case S_IFSOCK: return "a socket";
        case S_IFLNK: return "a symbolic link";
        default: return "not a file";
    }
}

// Pass errno before making another call that could overwrite it.
std::string RegularFile::Reason(int error) {
    switch (error) {
        case ENOENT: return "no such file";
        case ENOTDIR: return "a folder on its path is not a folder";
        case ELOOP: return "a symbolic link loop (or too many links)";
        case ENAMETOOLONG: return "its name is too long";
        case EACCES:
        case EPERM: return "permission denied";
        default: return std::strerror(error);
    }
}

std::optional<std::string> RegularFile::Read(const std::filesystem::path& path, std::string& error) {
    return Read(path, error, Options{});
}

std::optional<std::string> RegularFile::Read(const std::filesystem::path& path, std::string& error, const Options& options) {
    if (path.empty()) {
        error = "no file named (an empty name)";
        return std::nullopt;
    }
    // This look beforehand gives the clearer message. O_NOFOLLOW below still refuses a link put
    // there in between. Both concern only the last part of the path; links among its folders are
    // followed.
    if (!options.followLinks) {
        struct stat link {};
        if (::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
            error = "is a symbolic link, not a regular file";
            return std::nullopt;
        }
    }
    // O_NONBLOCK lets a FIFO with no writer open at once, to be refused by kind below. O_NOCTTY
    // keeps a terminal from becoming the controlling one, and O_CLOEXEC keeps the descriptor out
    // of programs started by exec.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (options.followLinks ? 0 : O_NOFOLLOW);
    const int fd = ::open(path.c_str(), flags);
    if (fd < 0) {
        error = errno == ENOENT ? "does not exist" : "cannot be opened: " + Reason(errno);
        return std::nullopt;
    }
    struct stat st {};
    std::optional<std::string> text;
    if (::fstat(fd, &st) != 0) {
        error = "cannot be read: " + Reason(errno);
    } else if (!S_ISREG(st.st_mode)) {
        error = "is " + KindOf(st.st_mode) + ", not a regular file";
    } else if (static_cast<unsigned long long>(st.st_size) > options.maxBytes) {
        error = "is larger than the " + Size(options.maxBytes) + " limit for a file (" + std::to_string(st.st_size) + " bytes)";
    } else {
        std::string out;
        // Reached only after the size check, so the reservation never exceeds maxBytes.
        out.reserve(static_cast<std::size_t>(st.st_size));
        if (ReadAll(fd, options.maxBytes, out, error)) text = std::move(out);
    }
    ::close(fd);
    return text;
}

int RegularFile::OpenForWriting(const std::filesystem::path& path, std::string& error) {
    // No O_TRUNC here: what stands at the path is looked at before anything is changed.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW, 0644);
    if (fd < 0) {
        struct stat link {};
        if (errno == ELOOP && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) error = "is a symbolic link, not a regular file";
        else if (errno == ENXIO) error = "is a FIFO (named pipe), not a regular file";  // no reader: refused without blocking
        else if (errno == ENOENT) error = "cannot be created: its folder does not exist";
        else if (errno == EISDIR) error = "is a folder, not a regular file";
        else error = "cannot be opened for writing: " + Reason(errno);
        return -1;
    }
    struct stat st {};
    // A device, or a FIFO that has a reader, can open successfully, so the kind must be checked
    // before ftruncate.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = "is " + KindOf(st.st_mode) + ", not a regular file";
        ::close(fd);
        return -1;
    }
    if (::ftruncate(fd, 0) != 0) {
        error = "cannot be emptied: " + Reason(errno);
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, 0);  // ordinary blocking writes from here on
    // The caller now owns the descriptor and must close it; its offset is still 0, so writing
    // begins at the start of the empty file.
    return fd;
}

}  // namespace engine
