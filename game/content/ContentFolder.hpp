// ContentFolder.hpp -- the content folder held open while it is loaded, so that each of its
// files costs one open of a plain name instead of a walk of the whole path and a check of each
// part.
//
// The answers are those of ContentFiles on the folder's path, to the byte: a file that is not
// plainly inside (a link on the way, missing, not a regular file, too large) is handed to
// ContentFiles, which looks again and words the problem.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/io/FolderHandle.hpp"
#include "game/content/ContentDiagnostics.hpp"

namespace game {

class ContentFolder {
public:
    explicit ContentFolder(std::filesystem::path path);

    const std::filesystem::path& Path() const { return _path; }

    // As ContentFiles::ReadJson, ReadText and JsonFilesIn on Path().
    std::optional<nlohmann::json> ReadJson(const std::string& relative, ContentDiagnostics& diagnostics);
    std::optional<std::string> ReadText(const std::string& relative, ContentDiagnostics& diagnostics);
    std::vector<std::string> JsonFilesIn(const std::string& sub);

private:
    // The open folder a plain `relative` ("name" or "sub/name") stands in, with `name` set to
    // its last part; null for anything else.
    const engine::FolderHandle* Holding(const std::string& relative, std::string& name);
    const engine::FolderHandle& Sub(const std::string& sub);

    std::filesystem::path _path;
    engine::FolderHandle _root;
    std::map<std::string, engine::FolderHandle, std::less<>> _subs;  // opened on first use
};

}  // namespace game
