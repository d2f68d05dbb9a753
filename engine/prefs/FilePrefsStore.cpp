// FilePrefsStore.cpp -- reading, setting aside and atomically writing the prefs file.
#include "engine/prefs/FilePrefsStore.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"
#include "engine/prefs/PrefsJson.hpp"

namespace engine {

namespace fs = std::filesystem;

FilePrefsStore::FilePrefsStore(fs::path path, Log& log) : _path(std::move(path)), _log(log) { Load(); }

fs::path FilePrefsStore::DefaultPath(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "milliner" / "prefs.json";
    if (home && *home) return fs::path(home) / ".local" / "share" / "milliner" / "prefs.json";
    return fs::path("milliner") / "prefs.json";  // no home at all: beside the working folder
}

fs::path FilePrefsStore::DefaultPath() {
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        if (const passwd* pw = getpwuid(getuid())) home = pw->pw_dir;
    return DefaultPath(std::getenv("XDG_DATA_HOME"), home);
}

std::optional<int> FilePrefsStore::Get(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::nullopt : std::optional<int>(it->second);
}

void FilePrefsStore::Set(const std::string& key, int value) {
    auto it = _values.find(key);
    if (it != _values.end() && it->second == value && !_unsaved) return;  // already on disk
    _values[key] = value;
    Write();
}

void FilePrefsStore::Delete(const std::string& key) {
    if (_values.erase(key) > 0 || _unsaved) Write();
}

void FilePrefsStore::Load() {
    std::error_code ec;
    const fs::file_status status = fs::status(_path, ec);
    if (!fs::exists(status)) return;  // a first run: nothing saved yet
    if (!fs::is_regular_file(status)) return SetAside("it is not a regular file");

    std::ifstream in(_path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || in.bad()) return SetAside("it cannot be read");

    PrefsJson parsed = PrefsJson::Parse(text.str());
    _values = std::move(parsed.values);
    if (parsed.damaged()) SetAside(parsed.problem);
}

void FilePrefsStore::SetAside(const std::string& problem) {
    std::error_code ec;
    fs::path aside;
    for (int n = 1; n < 1000; ++n) {
        aside = _path;
        aside += ".damaged-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(aside, ec))) break;
    }
    _unsaved = true;
    fs::rename(_path, aside, ec);
    const std::string where = ec ? "could not be set aside (" + ec.message() + ")" : "set aside as " + aside.string();
    _log.Warning("prefs: " + _path.string() + " is damaged (" + problem + "); " + where +
                 "; the keys it held read as absent");
}

bool FilePrefsStore::Write() {
    const std::string text = PrefsJson::Dump(_values);

    std::error_code ec;
    const fs::path folder = _path.parent_path();
    if (!folder.empty() && !fs::is_directory(folder, ec)) {
        fs::create_directories(folder, ec);
        if (ec) {
            WriteFailed("cannot create " + folder.string() + ": " + ec.message());
            return false;
        }
    }

    fs::path temp = _path;
    temp += ".tmp";
    if (!WriteTemporary(temp, text)) return false;
    if (beforeRename && !beforeRename()) {  // a crash here leaves the old file whole
        _unsaved = true;
        return false;
    }
    if (std::rename(temp.c_str(), _path.c_str()) != 0) {
        WriteFailed("cannot replace " + _path.string() + ": " + std::strerror(errno));
        ::unlink(temp.c_str());
        return false;
    }
    // Make the rename itself durable; failing that is not worth a warning.
    const int dir = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    _writeFailing = false;
    _unsaved = false;
    return true;
}

bool FilePrefsStore::WriteTemporary(const fs::path& temp, const std::string& text) {
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        WriteFailed("cannot create " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool written = done == text.size() && ::fsync(fd) == 0;
    const int err = errno;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed) {
        WriteFailed("cannot write " + temp.string() + ": " + std::strerror(written ? errno : err));
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

void FilePrefsStore::WriteFailed(const std::string& why) {
    if (!_writeFailing) _log.Warning("prefs: not saved, " + why + "; values are kept in memory");
    _writeFailing = true;
    _unsaved = true;
}

}  // namespace engine
