// BrowserPrefsStore.cpp -- local storage through small JavaScript calls.
#include "engine/platform/web/BrowserPrefsStore.hpp"

#include <emscripten.h>

#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/prefs/FilePrefsStore.hpp"

namespace engine {

namespace {

// The stored text as a malloc'd string (freed by the caller), or null when there is none or
// storage cannot be reached. Text longer than `limit` characters comes back as "" (not ours).
EM_JS(char*, milliner_storage_get, (const char* key, int limit), {
    try {
        let text = window.localStorage.getItem(UTF8ToString(key));
        if (text === null) return 0;
        if (text.length > limit) text = "";
        const size = lengthBytesUTF8(text) + 1;
        const out = _malloc(size);
        stringToUTF8(text, out, size);
        return out;
    } catch (e) {
        return 0;
    }
});

// 1 when the value was stored, 0 when storage refused it.
EM_JS(int, milliner_storage_set, (const char* key, const char* text), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
        return 1;
    } catch (e) {
        return 0;
    }
});

// Stores `text` under the first free key `base`-1, -2, ... and returns that number (0: none).
EM_JS(int, milliner_storage_set_aside, (const char* base, const char* text), {
    try {
        const prefix = UTF8ToString(base);
        for (let n = 1; n < 1000; ++n) {
            if (window.localStorage.getItem(prefix + n) === null) {
                window.localStorage.setItem(prefix + n, UTF8ToString(text));
                return n;
            }
        }
    } catch (e) {
    }
    return 0;
});

}  // namespace

BrowserPrefsStore::BrowserPrefsStore(std::string storageKey, Log& log) : _storageKey(std::move(storageKey)), _log(log) { Load(); }

std::optional<int> BrowserPrefsStore::Get(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? std::nullopt : std::optional<int>(it->second);
}

void BrowserPrefsStore::Set(const std::string& key, int value) {
    auto it = _values.find(key);
    if (it != _values.end() && it->second == value && !_unsaved) return;  // already stored
    _values[key] = value;
    Write();
}

void BrowserPrefsStore::Delete(const std::string& key) {
    if (_values.erase(key) > 0 || _unsaved) Write();
}

void BrowserPrefsStore::Load() {
    char* raw = milliner_storage_get(_storageKey.c_str(), static_cast<int>(kMaxChars));
    if (!raw) return;  // a first visit: nothing saved yet
    const std::string text(raw);
    std::free(raw);
    if (text.empty()) {
        _unsaved = true;
        _log.Warning("prefs: the saved value " + _storageKey + " is damaged (empty, or larger than any of ours); the keys it held read as absent");
        return;
    }
    FilePrefsStore::Parsed parsed = FilePrefsStore::Parse(text);
    _values = std::move(parsed.values);
    if (!parsed.problem.empty()) SetAside(text, parsed.problem);
}

void BrowserPrefsStore::SetAside(const std::string& text, const std::string& problem) {
    _unsaved = true;
    const std::string base = _storageKey + ".damaged-";
    const int n = milliner_storage_set_aside(base.c_str(), text.c_str());
    const std::string where = n > 0 ? "kept aside as " + base + std::to_string(n) : "could not be kept aside";
    _log.Warning("prefs: the saved value " + _storageKey + " is damaged (" + problem + "); " + where + "; the keys it held read as absent");
}

bool BrowserPrefsStore::Write() {
    const std::string text = FilePrefsStore::Format(_values);
    if (!milliner_storage_set(_storageKey.c_str(), text.c_str())) {
        if (!_writeFailing) _log.Warning("prefs: not saved, the browser's storage refused " + _storageKey + "; values are kept in memory");
        _writeFailing = true;
        _unsaved = true;
        return false;
    }
    _writeFailing = false;
    _unsaved = false;
    return true;
}

}  // namespace engine
