// AtomicFile.cpp -- exclusive temporary, write, flush, check the target, rename, flush the folder.
#include "engine/io/AtomicFile.hpp"

#include "engine/io/FdIo.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <random>

#include "engine/io/RegularFile.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

fs::path FolderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

std::string RandomSuffix() {
    static std::random_device device;
    static std::mt19937_64 generator(device());
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(generator()));
    return text;
}

// A fresh temporary beside `path`, opened exclusively; -1 with `error` when none could be made.
int CreateTemporary(const fs::path& path, unsigned mode, fs::path& temp, std::string& error) {
    const fs::path folder = FolderOf(path);
    for (int attempt = 0; attempt < 16; ++attempt) {
        temp = folder / (AtomicFile::TemporaryPrefix(path) + std::to_string(::getpid()) + "-" + RandomSuffix());
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            ::fchmod(fd, mode);  // the umask narrowed it; the replaced file's mode is the one to keep
            return fd;
        }
        if (errno != EEXIST) break;
    }
    error = "cannot create a temporary file in " + folder.string() + ": " + RegularFile::Reason(errno);
    return -1;
}

void SyncFolder(const fs::path& folder) {
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return;  // the new file is in place either way
    ::fsync(dir);
    ::close(dir);
}

// The process id in a temporary's name after the prefix, or 0 when it is not one of ours.
pid_t WriterOf(const std::string& name, const std::string& prefix) {
    if (name.compare(0, prefix.size(), prefix) != 0) return 0;
    std::size_t i = prefix.size();
    long long pid = 0;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9' && pid < 1'000'000'000) pid = pid * 10 + (name[i++] - '0');
    if (i == prefix.size() || i >= name.size() || name[i] != '-') return 0;
    return static_cast<pid_t>(pid);
}

}  // namespace

std::string AtomicFile::TemporaryPrefix(const fs::path& path) {
    // Cut long names so the temporary's own name stays within the usual 255-byte limit.
    return "." + path.filename().string().substr(0, 180) + ".tmp-";
}

bool AtomicFile::Replaceable(const fs::path& path, std::string& error) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return true;  // nothing there; making it may still fail
        error = "cannot be checked: " + RegularFile::Reason(errno);
        return false;
    }
    if (S_ISREG(st.st_mode)) return true;
    error = "is " + RegularFile::KindOf(st.st_mode) + ", not a regular file; it is left alone";
    return false;
}

void AtomicFile::RemoveStaleTemporaries(const fs::path& path) {
    const std::string prefix = TemporaryPrefix(path);
    std::error_code ec;
    for (fs::directory_iterator it(FolderOf(path), ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const pid_t writer = WriterOf(name, prefix);
        if (writer <= 0) continue;
        const bool running = writer != ::getpid() && (::kill(writer, 0) == 0 || errno == EPERM);
        std::error_code statEc;
        if (running || !fs::is_regular_file(it->symlink_status(statEc))) continue;
        ::unlink(it->path().c_str());
    }
}

bool AtomicFile::Replace(const fs::path& path, std::string_view text, std::string& error) {
    return Replace(path, text, error, Options{});
}

bool AtomicFile::Replace(const fs::path& path, std::string_view text, std::string& error, const Options& options) {
    if (!Replaceable(path, error)) return false;
    RemoveStaleTemporaries(path);
    struct stat old {};
    const unsigned mode = ::stat(path.c_str(), &old) == 0 ? (old.st_mode & 07777) : options.newMode;
    fs::path temp;
    const int fd = CreateTemporary(path, mode, temp, error);
    if (fd < 0) return false;

    const bool written = WriteAll(fd, text) && ::fsync(fd) == 0;
    const int writeErrno = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        error = "cannot write " + temp.string() + ": " + RegularFile::Reason(written ? errno : writeErrno);
        ::unlink(temp.c_str());
        return false;
    }
    if (options.beforeRename && !options.beforeRename()) {
        error = "abandoned before replacing the file";
        ::unlink(temp.c_str());
        return false;
    }
    // Looked at again: something may have been put in its place while we wrote.
    const bool replaceable = Replaceable(path, error);
    if (!replaceable || std::rename(temp.c_str(), path.c_str()) != 0) {
        if (replaceable) error = "cannot replace it: " + RegularFile::Reason(errno);
        ::unlink(temp.c_str());
        return false;
    }
    SyncFolder(FolderOf(path));
    return true;
}

}  // namespace engine
