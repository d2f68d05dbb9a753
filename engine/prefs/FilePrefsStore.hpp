// FilePrefsStore.hpp -- saved integers in one JSON file in the user's data folder.
//
// The file is an object of key -> integer. It is rewritten after every change and on Save,
// atomically: a temporary file in the same folder is written, flushed to disk and renamed over
// the old one, so a crash leaves either the old file or the new one, never half of one.
//
// A file that cannot be used (unreadable, not JSON, not an object) reads as no keys at all; a
// value that is not an integer reads as an absent key while the integers beside it are kept.
// Either way the original file is set aside next to it (prefs.json.damaged-1, -2, ...) and a
// warning goes to the log; the next write makes a good file. Nothing here throws or stops the
// game: a folder that cannot be written is logged and play goes on from memory.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "engine/prefs/PrefsStore.hpp"

namespace engine {

class Log;

class FilePrefsStore final : public PrefsStore {
public:
    // Reads `path` at once (its folder is created on the first write).
    FilePrefsStore(std::filesystem::path path, Log& log);

    // $XDG_DATA_HOME/milliner/prefs.json, else ~/.local/share/milliner/prefs.json.
    static std::filesystem::path DefaultPath();
    // The same rule on given values (null or empty meaning unset); a relative XDG_DATA_HOME is
    // ignored, as the base-directory convention asks.
    static std::filesystem::path DefaultPath(const char* xdgDataHome, const char* home);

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
    void SetAside(const std::string& problem);
    bool WriteTemporary(const std::filesystem::path& temp, const std::string& text);
    void WriteFailed(const std::string& why);

    std::filesystem::path _path;
    Log& _log;
    std::map<std::string, int> _values;
    bool _unsaved = false;       // the file does not hold _values (set aside, or a write failed)
    bool _writeFailing = false;  // one warning per run of failed writes, not one per Set
};

}  // namespace engine
