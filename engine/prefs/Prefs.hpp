// Prefs.hpp -- the persistent integer key-value store the game saves its progress in.
//
// A facade over a swappable PrefsStore (memory by default; a file on desktop; browser storage
// on the web). Every write is passed straight to the store.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/prefs/PrefsStore.hpp"

namespace engine {

class Prefs {
public:
    Prefs() : _store(std::make_unique<MemoryPrefsStore>()) {}

    int GetInt(const std::string& key, int defaultValue = 0) const { return _store->Get(key).value_or(defaultValue); }
    void SetInt(const std::string& key, int value) { _store->Set(key, value); }
    bool HasKey(const std::string& key) const { return _store->Get(key).has_value(); }
    void DeleteKey(const std::string& key) { _store->Delete(key); }
    std::map<std::string, int> All() const { return _store->All(); }
    void Save() { _store->Save(); }

    void SetStore(std::unique_ptr<PrefsStore> store) { _store = std::move(store); }
    PrefsStore& store() const { return *_store; }

private:
    std::unique_ptr<PrefsStore> _store;
};

}  // namespace engine
