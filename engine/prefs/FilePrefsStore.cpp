// FilePrefsStore.cpp -- reading, recovering, setting aside and atomically writing the prefs file.
#include "engine/prefs/FilePrefsStore.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/io/AtomicFile.hpp"
#include "engine/io/JsonDocument.hpp"
#include "engine/io/RegularFile.hpp"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Keeps integer keys in a map in memory, backed by one JSON file. Construction loads the file;
// from then on reads come from the map, and a change rewrites the whole file through Write. While
// _unsaved says the file lags behind the map, Set and Delete write even when they change nothing.
// In Load a damaged file is renamed aside before recovered keys are written to its old place, so
// that order must stay.
constexpr const char* kDamaged = ".damaged-";

// The N of "prefs.json.damaged-N", or 0 for any other name.
long DamagedNumber(const std::string& name, const std::string& base) {
    const std::string prefix = base + kDamaged;
    // At most nine digits may follow the prefix, so n stays below 1,000,000,000 and fits even a
    // 32-bit long.
    if (name.size() <= prefix.size() || name.size() > prefix.size() + 9 || name.compare(0, prefix.size(), prefix) != 0) return 0;
    long n = 0;
    for (std::size_t i = prefix.size(); i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}

// The numbers of the damaged files set aside beside `path`, smallest first.
std::vector<long> DamagedNumbers(const fs::path& path) {
    std::vector<long> numbers;
    std::error_code ec;
    // A bare file name has an empty parent path, so the working folder is listed instead.
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    // An error while opening or stepping through the folder ends the loop with the numbers found
    // so far, perhaps none.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (long n = DamagedNumber(it->path().filename().string(), path.filename().string())) numbers.push_back(n);
    // Numeric order puts 10 after 9, where sorting by name would not. SetAside takes the last as
    // the largest, and RemoveOldDamagedFiles deletes from the front.
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

fs::path Damaged(const fs::path& path, long n) { return fs::path(path.string() + kDamaged + std::to_string(n)); }

}  // namespace

// Load runs in the body, after the members are initialised, because it may log and even write.
// beforeRename is still empty then, so it cannot abandon that write.
FilePrefsStore::FilePrefsStore(fs::path path, Log& log) : _path(std::move(path)), _log(log) { Load(); }

fs::path FilePrefsStore::LastGoodPath(const fs::path& path) { return fs::path(path.string() + ".last-good"); }

FilePrefsStore::Parsed FilePrefsStore::Parse(std::string_view text) {
    Parsed out;
    std::string error;
    const auto doc = JsonDocument::Parse(text, error);
    if (!doc) {
        out.problem = error;
        return out;
    }
    if (!doc->is_object()) {
        out.problem = "it is not a JSON object";
        return out;
    }
    std::string rejected;
    for (auto it = doc->begin(); it != doc->end(); ++it) {
        // A bad value does not end the loop: {"a": 1, "b": 1.5, "c": 2} yields a and c, and names
        // b in the problem.
        if (auto v = JsonDocument::ToInt(it.value(), true)) out.values[it.key()] = *v;
        else rejected += (rejected.empty() ? "" : ", ") + JsonDocument::Excerpt(it.key(), 40);
    }
    if (!rejected.empty()) out.problem = "not a whole number that fits an int: " + rejected;
    return out;
}

std::string FilePrefsStore::Format(const std::map<std::string, int>& values) {
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : values) doc[key] = value;
    // Replacing bad UTF-8 in a key rather than throwing: a write must never take the game down.
    return doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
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
    // Deleting an absent key costs no write unless earlier changes are still waiting to reach the
    // file.
    if (_values.erase(key) > 0 || _unsaved) Write();
}

void FilePrefsStore::Load() {
    std::string why;
    if (!AtomicFile::Replaceable(_path, why)) {
        _log.Warning("prefs: " + _path.string() + " " + why + "; the saved keys are kept in memory only");
        _unsaved = _writeFailing = true;  // every write would be refused: say so once, here
        return;
    }
    std::error_code ec;
    // A missing file is not damage: nothing is logged or set aside, and _unsaved stays false.
    if (!fs::exists(fs::symlink_status(_path, ec))) return;  // a first run: nothing saved yet

    RegularFile::Options options;
    options.followLinks = false;
    Parsed parsed;
    if (auto text = RegularFile::Read(_path, why, options)) parsed = Parse(*text);
    else parsed.problem = "it " + why;
    // Taken before the problem is checked, so keys read beside a bad value survive when there is
    // no good copy. A good copy replaces them outright; the two are not merged.
    _values = std::move(parsed.values);
    if (parsed.problem.empty()) return;

    const std::string aside = SetAside();
    std::string outcome = "the keys it held read as absent";
    auto good = ReadLastGood();
    if (good) {
        _values = std::move(*good);
        outcome = "the keys were recovered from its last good copy " + LastGoodPath(_path).string();
    } else if (!_values.empty()) {
        outcome = "the keys that could be read are kept, the others read as absent";
    }
    _log.Warning("prefs: " + _path.string() + " is damaged (" + parsed.problem + "); " + aside + "; " + outcome);
    // Recovered keys go back in place at once, so a run that saves nothing does not lose them.
    if (good && aside.rfind("set aside", 0) == 0) Write();
}

std::optional<std::map<std::string, int>> FilePrefsStore::ReadLastGood() const {
    RegularFile::Options options;
    options.followLinks = false;
    std::string error;
    auto text = RegularFile::Read(LastGoodPath(_path), error, options);
    if (!text) return std::nullopt;
    Parsed parsed = Parse(*text);
    // A copy with any problem is refused whole, and Load falls back on what the damaged file
    // itself gave.
    if (!parsed.problem.empty()) return std::nullopt;
    return std::move(parsed.values);
}

std::string FilePrefsStore::SetAside() {
    // Set before the rename is tried, because either way the file does not hold _values and the
    // next Set or Delete has to write.
    _unsaved = true;
    const std::vector<long> taken = DamagedNumbers(_path);
    // One past the largest number, not the first gap: with 2, 3 and 5 taken the next is 6, so
    // higher numbers mark later files.
    const fs::path aside = Damaged(_path, taken.empty() ? 1 : taken.back() + 1);
    std::string why;
    // Only a regular file is moved; Load has checked, and rename never follows a link.
    if (!AtomicFile::Replaceable(_path, why) || std::rename(_path.c_str(), aside.c_str()) != 0)
        return "it could not be set aside (" + (why.empty() ? RegularFile::Reason(errno) : why) + ")";
    RemoveOldDamagedFiles();
    // Load looks for the leading words "set aside" before writing recovered keys back, so
    // rewording this text changes what it does.
    return "set aside as " + aside.string();
}

void FilePrefsStore::RemoveOldDamagedFiles() const {
    std::vector<long> numbers = DamagedNumbers(_path);
    // Adding on the left avoids an unsigned wrap when fewer than three files exist. With 1, 2, 4,
    // 5 and 6 present, 1 and 2 are removed.
    for (std::size_t i = 0; i + kKeptDamagedFiles < numbers.size(); ++i) {
        const fs::path old = Damaged(_path, numbers[i]);
        struct stat st {};
        // lstat examines the name itself, so a link or folder with a matching name is left in
        // place.
        if (::lstat(old.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(old.c_str());
    }
}

bool FilePrefsStore::EnsureFolder() {
    std::error_code ec;
    const fs::path folder = _path.parent_path();
    if (folder.empty() || fs::is_directory(folder, ec)) return true;
    fs::create_directories(folder, ec);
    if (!ec) return true;
    WriteFailed("cannot create " + folder.string() + ": " + ec.message());
    return false;
}

bool FilePrefsStore::Write() {
    // Formatted once, so the file and its last good copy receive the same text.
    const std::string text = Format(_values);
    if (!EnsureFolder()) return false;

    AtomicFile::Options options;
    options.beforeRename = beforeRename;
    std::string error;
    if (!AtomicFile::Replace(_path, text, error, options)) {
        if (beforeRename && error.rfind("abandoned", 0) == 0) {  // a crash, as tests stage it: no warning
            _unsaved = true;
            return false;
        }
        WriteFailed(_path.string() + " " + error);
        return false;
    }
    // Clearing this re-arms the warning, so a failure after a successful write is logged again.
    _writeFailing = false;
    _unsaved = false;
    // The keys are saved; only the spare copy is missing then, which is worth one warning.
    const bool copied = AtomicFile::Replace(LastGoodPath(_path), text, error);
    if (!copied && !_copyFailing) _log.Warning("prefs: no last good copy kept, " + LastGoodPath(_path).string() + " " + error);
    // A failed copy changes neither the result nor _unsaved; the next successful copy re-arms its
    // warning.
    _copyFailing = !copied;
    return true;
}

void FilePrefsStore::WriteFailed(const std::string& why) {
    if (!_writeFailing) _log.Warning("prefs: not saved, " + why + "; values are kept in memory");
    _writeFailing = true;
    _unsaved = true;
}

}  // namespace engine
