// JsonPath.hpp -- where a value sits in a content file ("gridControllerData.allGridDatas[3].gridId"),
// kept as a link to the path of its parent plus one key or index, so that reading a file builds
// no text at all: a path becomes text only when a message names it.
//
// A path refers to its parent and to its key without owning them: make a child path where the
// parent lives (as a function argument, or a local beside the parent), never keep one longer.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

class JsonPath {
public:
    // The document itself, which messages name by the file alone.
    JsonPath() = default;
    // A path written out in full ("materials", "gridControllerData.allGridDatas").
    JsonPath(const char* text) : _name(text) {}
    JsonPath(const std::string& text) : _name(text) {}
    JsonPath(std::string&&) = delete;  // the text would be gone before the path is used

    JsonPath Field(std::string_view key) const { return JsonPath(this, key, false, 0); }
    JsonPath Index(std::size_t i) const { return JsonPath(this, {}, true, i); }

    // "parent.key" ("key" at the top) and "parent[i]".
    std::string Text() const;
    // True when the text is empty (the document itself), without building it.
    bool Empty() const { return _isIndex ? false : _name.empty() && (!_parent || _parent->Empty()); }

private:
    JsonPath(const JsonPath* parent, std::string_view key, bool isIndex, std::size_t index)
        : _parent(parent), _name(key), _isIndex(isIndex), _index(index) {}
    void AppendTo(std::string& out) const;

    const JsonPath* _parent = nullptr;
    std::string_view _name;  // the whole text at the top, else the key
    bool _isIndex = false;
    std::size_t _index = 0;
};

}  // namespace game
