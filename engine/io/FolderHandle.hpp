// FolderHandle.hpp -- an open folder, to read many files inside it without walking the whole
// path to each one again.
//
// Reading through the handle is a quicker way to what RegularFile::Read does on a path, and
// never a different answer: a file is read only when it stands plainly inside (no symbolic
// link on the way) and is a regular file within the limit. Anything else comes back as "not
// read" with no words, for the path-based reader to look at again and word.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FolderHandle {
public:
    FolderHandle() = default;
    // The folder at `path`, through links leading to it; closed when it cannot be opened.
    static FolderHandle Open(const std::filesystem::path& path);
    ~FolderHandle();
    FolderHandle(FolderHandle&& other) noexcept;
    FolderHandle& operator=(FolderHandle&& other) noexcept;
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;

    bool IsOpen() const { return _fd >= 0; }

    // The folder `name` directly inside this one, never through a link; closed otherwise.
    FolderHandle Sub(const std::string& name) const;
    // The whole regular file `name` directly inside this one, not through a link and at most
    // `maxBytes` long; nothing on any doubt.
    std::optional<std::string> ReadFile(const std::string& name, std::size_t maxBytes) const;
    // The names of its entries but "." and "..", in the order the system gives; nothing when
    // it cannot be listed.
    std::optional<std::vector<std::string>> Names() const;

private:
    explicit FolderHandle(int fd) : _fd(fd) {}
    int _fd = -1;
};

}  // namespace engine
