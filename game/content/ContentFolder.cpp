// ContentFolder.cpp -- the quick read through open folders, and the hand-over to ContentFiles.
#include "game/content/ContentFolder.hpp"

#include <algorithm>
#include <string_view>

#include "engine/io/RegularFile.hpp"
#include "game/content/ContentFiles.hpp"

namespace game {

namespace fs = std::filesystem;

// Reads content files through folder handles that are opened once and kept, and falls back to
// ContentFiles by path when that yields nothing. The quick way records no error itself; the
// fallback repeats the read and writes the diagnostics. ReadJson and JsonFilesIn build on the same
// two routes, so callers need not know which one answered.
ContentFolder::ContentFolder(fs::path path) : _path(std::move(path)), _root(engine::FolderHandle::Open(_path)) {}

const engine::FolderHandle& ContentFolder::Sub(const std::string& sub) {
    auto it = _subs.find(sub);
    // The handle is stored whatever opening it gave, so each sub-folder is opened at most once.
    if (it == _subs.end()) it = _subs.emplace(sub, _root.Sub(sub)).first;
    return it->second;
}

const engine::FolderHandle* ContentFolder::Holding(const std::string& relative, std::string& name) {
    const std::size_t slash = relative.find('/');
    if (slash == std::string::npos) {
        name = relative;
        return &_root;
    }
    const std::string sub = relative.substr(0, slash);
    name = relative.substr(slash + 1);
    // Only one folder level is handled here: "levels/a.json" gives the handle of "levels" and the
    // name "a.json", while "a/b/c.json", "../a.json" and "/a.json" give null and go by path.
    if (sub.empty() || sub == "." || sub == ".." || name.find('/') != std::string::npos) return nullptr;
    return &Sub(sub);
}

std::optional<std::string> ContentFolder::ReadText(const std::string& relative, ContentDiagnostics& diagnostics) {
    std::string name;
    if (const engine::FolderHandle* folder = Holding(relative, name))
        if (auto text = folder->ReadFile(name, engine::RegularFile::kMaxBytes)) return text;
    return ContentFiles::ReadText(_path, relative, diagnostics);
}

std::optional<nlohmann::json> ContentFolder::ReadJson(const std::string& relative, ContentDiagnostics& diagnostics) {
    const auto text = ReadText(relative, diagnostics);
    if (!text) return std::nullopt;
    return ContentFiles::Parse(*text, relative, diagnostics);
}

std::vector<std::string> ContentFolder::JsonFilesIn(const std::string& sub) {
    const auto entries = Sub(sub).Names();
    if (!entries) return ContentFiles::JsonFilesIn(_path, sub);
    // What path::extension() says of an entry's name, without building a path for each: ".json"
    // alone is a hidden file's whole name, not an extension.
    constexpr std::string_view kExtension = ".json";
    std::vector<std::string> names;
    for (const std::string& entry : *entries)
        if (entry.size() > kExtension.size() && std::string_view(entry).ends_with(kExtension))
            names.push_back(entry.substr(0, entry.size() - kExtension.size()));
    // Sorting gives the same name order as the fallback, however the folder lists its entries.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace game
