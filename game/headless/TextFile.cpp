// TextFile.cpp -- bounded reads and atomic writes.
#include "game/headless/TextFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

namespace game {

namespace fs = std::filesystem;

std::optional<std::string> ReadTextFile(const fs::path& file, std::size_t maxBytes, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (ec || !fs::exists(status)) {
        error = file.string() + ": missing file";
        return std::nullopt;
    }
    if (!fs::is_regular_file(status)) {
        error = file.string() + ": not a regular file";
        return std::nullopt;
    }
    const auto size = fs::file_size(file, ec);
    if (ec || size > maxBytes) {
        error = file.string() + ": larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<std::size_t>(size), '\0');
    if (!in || !in.read(text.data(), static_cast<std::streamsize>(size))) {
        error = file.string() + ": cannot read it";
        return std::nullopt;
    }
    return text;
}

bool WriteTextFile(const fs::path& file, const std::string& text, std::string& error) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(file, ec);
    if (fs::exists(status) && !fs::is_regular_file(status)) {
        error = file.string() + ": not written: it exists and is not a regular file";
        return false;
    }
    const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
    std::string temp = (folder / ("." + file.filename().string() + ".tmp-XXXXXX")).string();
    std::vector<char> name(temp.begin(), temp.end());
    name.push_back('\0');
    const int fd = ::mkstemp(name.data());
    if (fd < 0) {
        error = file.string() + ": not written: cannot create a temporary file in " + folder.string() + ": " + std::strerror(errno);
        return false;
    }
    temp = name.data();
    ::fchmod(fd, 0644);
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    const std::string why = ok ? std::string() : std::strerror(errno);
    ok = (::close(fd) == 0) && ok;
    if (!ok || std::rename(temp.c_str(), file.c_str()) != 0) {
        error = file.string() + ": not written: " + (why.empty() ? std::strerror(errno) : why);
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace game
