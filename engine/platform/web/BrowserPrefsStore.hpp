// BrowserPrefsStore.hpp -- saved integers in the browser's local storage, under one key that
// holds the same JSON object as the prefs file.
//
// Every change rewrites that one value with a single storage call, which the browser applies
// whole or not at all, so a closed tab or a crash leaves the old value or the new one. A value
// that cannot be used reads as absent keys (a value that is not an integer drops only its key);
// the damaged text is kept aside under a key of its own and a warning goes to the log. Storage
// that refuses writes (private browsing, a full quota) is logged once and play goes on from
// memory; nothing here throws.
#pragma once

#include <cstddef>
#include <map>
#include <string>

#include "engine/prefs/PrefsStore.hpp"

namespace engine {

class Log;

class BrowserPrefsStore final : public PrefsStore {
public:
    static constexpr const char* kStorageKey = "milliner.prefs";
    // A handful of keys takes a few hundred characters; a longer value is not ours.
    static constexpr std::size_t kMaxChars = 64u * 1024u;

    // Reads the stored value at once.
    BrowserPrefsStore(std::string storageKey, Log& log);

    std::optional<int> Get(const std::string& key) const override;
    void Set(const std::string& key, int value) override;
    void Delete(const std::string& key) override;
    std::map<std::string, int> All() const override { return _values; }
    void Save() override { Write(); }
    bool Write();

private:
    void Load();
    void SetAside(const std::string& text, const std::string& problem);

    std::string _storageKey;
    Log& _log;
    std::map<std::string, int> _values;
    bool _unsaved = false;
    bool _writeFailing = false;
};

}  // namespace engine
