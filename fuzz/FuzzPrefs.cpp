// FuzzPrefs.cpp -- libFuzzer target: any bytes as the saved-keys file. What it reads must be
// what it would write back: the keys read, written as the store writes them, read the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/FilePrefsStore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const engine::FilePrefsStore::Parsed parsed = engine::FilePrefsStore::Parse(text);
    nlohmann::json doc = nlohmann::json::object();
    for (const auto& [key, value] : parsed.values) doc[key] = value;
    const engine::FilePrefsStore::Parsed again = engine::FilePrefsStore::Parse(doc.dump(2));
    if (!again.problem.empty() || again.values != parsed.values) std::abort();
    return 0;
}
