// JsonPath.cpp -- a path's text, written from the top down.
#include "game/content/JsonPath.hpp"

namespace game {

std::string JsonPath::Text() const {
    std::string text;
    AppendTo(text);
    return text;
}

void JsonPath::AppendTo(std::string& out) const {
    if (!_parent) {
        out += _name;
        return;
    }
    _parent->AppendTo(out);
    if (_isIndex) {
        out += '[';
        out += std::to_string(_index);
        out += ']';
        return;
    }
    // `out` holds the parent's text: a key at the top stands alone.
    if (!out.empty()) out += '.';
    out += _name;
}

}  // namespace game
