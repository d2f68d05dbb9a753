// PrefsStore.hpp -- where saved integers live: a backend behind the Prefs facade.
#pragma once

#include <map>
#include <optional>
#include <string>

namespace engine {

class PrefsStore {
public:
    virtual ~PrefsStore() = default;
    virtual std::optional<int> Get(const std::string& key) const = 0;
    virtual void Set(const std::string& key, int value) = 0;
    virtual void Delete(const std::string& key) = 0;
    // Every key and value, in key order.
    virtual std::map<std::string, int> All() const = 0;
    // Makes the values durable (a no-op for stores that keep nothing).
    virtual void Save() {}
};

// Keeps values in memory only: tests and headless runs.
class MemoryPrefsStore final : public PrefsStore {
public:
    std::optional<int> Get(const std::string& key) const override {
        auto it = _values.find(key);
        return it == _values.end() ? std::nullopt : std::optional<int>(it->second);
    }
    void Set(const std::string& key, int value) override { _values[key] = value; }
    void Delete(const std::string& key) override { _values.erase(key); }
    std::map<std::string, int> All() const override { return _values; }

private:
    std::map<std::string, int> _values;
};

}  // namespace engine
