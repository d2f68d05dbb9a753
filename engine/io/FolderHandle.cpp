// FolderHandle.cpp -- openat, fstat and one read a file; fdopendir on a copy of the handle.
#include "engine/io/FolderHandle.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace engine {

namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

}  // namespace

FolderHandle FolderHandle::Open(const std::filesystem::path& path) {
    if (path.empty()) return {};
    return FolderHandle(::open(path.c_str(), kFolderFlags));
}

FolderHandle::~FolderHandle() {
    if (_fd >= 0) ::close(_fd);
}

FolderHandle::FolderHandle(FolderHandle&& other) noexcept : _fd(other._fd) { other._fd = -1; }

FolderHandle& FolderHandle::operator=(FolderHandle&& other) noexcept {
    if (this != &other) {
        if (_fd >= 0) ::close(_fd);
        _fd = other._fd;
        other._fd = -1;
    }
    return *this;
}

FolderHandle FolderHandle::Sub(const std::string& name) const {
    if (_fd < 0 || name.empty() || name.find('/') != std::string::npos) return {};
    return FolderHandle(::openat(_fd, name.c_str(), kFolderFlags | O_NOFOLLOW));
}

std::optional<std::string> FolderHandle::ReadFile(const std::string& name, std::size_t maxBytes) const {
    if (_fd < 0 || name.empty() || name == "." || name == ".." || name.find('/') != std::string::npos) return std::nullopt;
    // Not blocking, so a FIFO cannot hold the open; it is then refused as not a regular file.
    const int fd = ::openat(_fd, name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> text;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && static_cast<unsigned long long>(st.st_size) <= maxBytes) {
        // One byte more than the file holds: a short read is its end, a full one means it grew,
        // and then the path-based reader, which reads in a loop, has the last word.
        const std::size_t size = static_cast<std::size_t>(st.st_size);
        std::string out(size + 1, '\0');
        ssize_t n = 0;
        do n = ::read(fd, out.data(), out.size());
        while (n < 0 && errno == EINTR);
        if (n >= 0 && static_cast<std::size_t>(n) <= size) {
            out.resize(static_cast<std::size_t>(n));
            text = std::move(out);
        }
    }
    ::close(fd);
    return text;
}

std::optional<std::vector<std::string>> FolderHandle::Names() const {
    if (_fd < 0) return std::nullopt;
    // closedir closes the descriptor it was given, so give it a copy.
    const int copy = ::fcntl(_fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) return std::nullopt;
    DIR* dir = ::fdopendir(copy);
    if (!dir) {
        ::close(copy);
        return std::nullopt;
    }
    ::rewinddir(dir);
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) names.emplace_back(entry->d_name);
        errno = 0;
    }
    const bool complete = errno == 0;
    ::closedir(dir);
    if (!complete) return std::nullopt;
    return names;
}

}  // namespace engine
