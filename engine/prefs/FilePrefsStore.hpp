// FilePrefsStore.hpp -- saved integers in one JSON file in the user's data folder.
//
// The file is an object of key -> integer. It is rewritten after every change and on Save,
// atomically (AtomicFile), and so is its last good copy beside it (prefs.json.last-good):
// the file first, then the copy, so both hold the newest values once a write is done and a
// crash between the two leaves the file newer than the copy, never older.
//
// A file that cannot be used (unreadable, not JSON, not an object, a key given twice, a value
// that is not a whole number) is damaged: it is set aside next to it (prefs.json.damaged-N,
// the three newest kept) and the keys come from the last good copy, with one warning; with
// no good copy they read as absent (the whole numbers beside a bad value are kept). A path
// that is not a regular file (a folder, a link, a device) is not ours: it is reported and
// left alone, and the keys live in memory only. Nothing here throws or stops the game: a
// folder that cannot be written is logged and play goes on from memory.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.hpp"

namespace engine {

class Log;

class FilePrefsStore final : public PrefsStore {
public:
    // How many damaged files are kept aside; older ones are removed.
    static constexpr int kKeptDamagedFiles = 3;

    // Reads `path` at once (its folder is created on the first write).
    FilePrefsStore(std::filesystem::path path, Log& log);

    // $XDG_DATA_HOME/milliner/prefs.json, else ~/.local/share/milliner/prefs.json.
    static std::filesystem::path DefaultPath();
    // The same rule on given values (null or empty meaning unset); a relative XDG_DATA_HOME is
    // ignored, as the base-directory convention asks.
    static std::filesystem::path DefaultPath(const char* xdgDataHome, const char* home);
    // prefs.json.last-good beside `path`.
    static std::filesystem::path LastGoodPath(const std::filesystem::path& path);

    // What a file's text holds: the keys read, and what is wrong when it is damaged (empty when
    // it is not). Whole numbers are read (5.0 is 5); keys beside a bad value are kept.
    struct Parsed {
        std::map<std::string, int> values;
        std::string problem;
    };
    static Parsed Parse(std::string_view text);
    // The text written for `values`; the browser's storage keeps the same.
    static std::string Format(const std::map<std::string, int>& values);

    std::optional<int> Get(const std::string& key) const override;
    void Set(const std::string& key, int value) override;
    void Delete(const std::string& key) override;
    std::map<std::string, int> All() const override { return _values; }
    // Writes the file now, changed or not. False when it could not be written.
    void Save() override { Write(); }
    bool Write();

    const std::filesystem::path& path() const { return _path; }

    // For tests: called once the temporary file is complete and flushed, just before the
    // rename. Returning false abandons the write there, as a crash at that moment would.
    std::function<bool()> beforeRename;

private:
    void Load();
    // The last good copy's keys, when it is a regular file that reads clean.
    std::optional<std::map<std::string, int>> ReadLastGood() const;
    std::string SetAside();
    void RemoveOldDamagedFiles() const;
    bool EnsureFolder();
    void WriteFailed(const std::string& why);

    std::filesystem::path _path;
    Log& _log;
    std::map<std::string, int> _values;
    bool _unsaved = false;       // the file does not hold _values (set aside, or a write failed)
    bool _writeFailing = false;  // one warning per run of failed writes, not one per Set
    bool _copyFailing = false;   // the same for the last good copy
};

}  // namespace engine
