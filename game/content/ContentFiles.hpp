// ContentFiles.hpp -- how the loader finds and reads the files of a content folder.
//
// Every file is read through RegularFile (regular files only, 4 MB at most; ContentFolder reads
// the plain ones through an open folder, to the same rules) and parsed by
// JsonDocument (no number beyond a double, bounded nesting, no key twice), so a bad file is
// one clear error and never a crash or a hang. A file may be a symbolic link, but only to a
// file inside its own folder tree: content never reads from outside the folder it was given.
// Names that come from inside files (a level's layout) are plain names, never paths.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/content/ContentDiagnostics.hpp"

namespace game {

class ContentFiles {
public:
    // `relative` inside `folder`, parsed; nothing after recording why, naming the file as
    // `relative`.
    static std::optional<nlohmann::json> ReadJson(const std::filesystem::path& folder, const std::string& relative,
                                                  ContentDiagnostics& diagnostics);
    // A file given by the player or designer (a --level file), named as given.
    static std::optional<nlohmann::json> ReadJson(const std::filesystem::path& file, ContentDiagnostics& diagnostics);
    // The two halves of the first ReadJson, for a reader that tries the text its own way first.
    static std::optional<std::string> ReadText(const std::filesystem::path& folder, const std::string& relative,
                                               ContentDiagnostics& diagnostics);
    static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& name, ContentDiagnostics& diagnostics);

    // The names (without ".json") of the .json entries of `folder`/`sub`, in name order: every
    // entry, so that one which is not a readable file is reported when it is read.
    static std::vector<std::string> JsonFilesIn(const std::filesystem::path& folder, const std::string& sub);

    // Empty when `name` can name a file inside a folder (no folders, no "..", no control
    // characters, not too long); otherwise what is wrong with it.
    static std::string PlainNameProblem(const std::string& name);
    static constexpr std::size_t kMaxNameLength = 200;

    // Empty when `relative` inside `folder` stays inside it after following links.
    static std::string OutsideProblem(const std::filesystem::path& folder, const std::string& relative);
};

}  // namespace game
