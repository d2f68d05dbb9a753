// ContentFiles.cpp -- reading one content file, listing a folder, checking names and links.
#include "game/content/ContentFiles.hpp"

#include <algorithm>

#include "engine/io/JsonDocument.hpp"
#include "engine/io/RegularFile.hpp"

namespace game {

namespace fs = std::filesystem;

namespace {

bool Inside(const fs::path& folder, const fs::path& file) {
    auto f = folder.begin();
    auto p = file.begin();
    for (; f != folder.end(); ++f, ++p)
        if (p == file.end() || *f != *p) return false;
    return true;
}

// True when every part of `relative` exists inside `folder` and none is a symbolic link: then
// the file is inside the folder, whatever links lead to the folder itself. One lstat a part,
// where resolving both paths in full costs a readlink for every part of each.
bool PlainlyInside(const fs::path& folder, const std::string& relative) {
    const fs::path parts(relative);
    if (parts.has_root_path()) return false;
    fs::path at = folder;
    for (const fs::path& part : parts) {
        if (part.empty() || part == "." || part == "..") return false;
        at /= part;
        std::error_code ec;
        const fs::file_type type = fs::symlink_status(at, ec).type();
        if (ec || type == fs::file_type::symlink || type == fs::file_type::not_found) return false;
    }
    return true;
}

}  // namespace

std::string ContentFiles::OutsideProblem(const fs::path& folder, const std::string& relative) {
    if (PlainlyInside(folder, relative)) return {};
    // Any link on the way counts, a linked sub-folder as much as a linked file.
    std::error_code ec;
    const fs::path target = fs::canonical(folder / relative, ec);
    if (ec) return {};  // missing, a loop or a dangling link: reading says which
    const fs::path root = fs::canonical(folder, ec);
    if (ec || Inside(root, target)) return {};
    return "leads through a symbolic link to " + target.string() + ", outside the folder " + root.string();
}

std::optional<nlohmann::json> ContentFiles::Parse(const std::string& text, const std::string& name, ContentDiagnostics& diagnostics) {
    std::string error;
    auto doc = engine::JsonDocument::Parse(text, error);
    if (!doc) diagnostics.errors.push_back(name + ": " + error);
    return doc;
}

std::optional<nlohmann::json> ContentFiles::ReadJson(const fs::path& folder, const std::string& relative, ContentDiagnostics& diagnostics) {
    const auto text = ReadText(folder, relative, diagnostics);
    if (!text) return std::nullopt;
    return Parse(*text, relative, diagnostics);
}

std::optional<std::string> ContentFiles::ReadText(const fs::path& folder, const std::string& relative, ContentDiagnostics& diagnostics) {
    const std::string outside = OutsideProblem(folder, relative);
    if (!outside.empty()) {
        diagnostics.errors.push_back(relative + ": " + outside);
        return std::nullopt;
    }
    std::string error;
    auto text = engine::RegularFile::Read(folder / relative, error);
    if (!text) {
        if (error == "does not exist") error = "missing file (looked in " + (folder / relative).string() + ")";
        diagnostics.errors.push_back(relative + ": " + error);
        return std::nullopt;
    }
    return text;
}

std::optional<nlohmann::json> ContentFiles::ReadJson(const fs::path& file, ContentDiagnostics& diagnostics) {
    std::string error;
    const auto text = engine::RegularFile::Read(file, error);
    if (!text) {
        diagnostics.errors.push_back(file.string() + ": " + error);
        return std::nullopt;
    }
    return Parse(*text, file.string(), diagnostics);
}

std::vector<std::string> ContentFiles::JsonFilesIn(const fs::path& folder, const std::string& sub) {
    std::vector<std::string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder / sub, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string ContentFiles::PlainNameProblem(const std::string& name) {
    if (name.empty()) return "is empty";
    if (name.size() > kMaxNameLength) return "is longer than " + std::to_string(kMaxNameLength) + " characters";
    if (name == "." || name == "..") return "is not a name but a folder";
    if (name.find('/') != std::string::npos) return "holds a \"/\"; a name is looked up in its own folder, never a path";
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return "holds a control character";
    return {};
}

}  // namespace game
