// PlayerView.cpp -- counting, reading, writing and digesting what a player sees.
#include "game/headless/PlayerView.hpp"

#include <cstdio>

namespace game {

int PlayerView::GoalHatsRemaining() const {
    int n = 0;
    // A negative remainder counts as zero so that it can't hide hats another goal needs: 3 and -1
    // give 3, not 2.
    for (const GoalView& g : goals) n += g.remaining > 0 ? g.remaining : 0;
    return n;
}

int PlayerView::FreeCells() const {
    int n = 0;
    for (const CellView& c : cells) n += c.Free();
    return n;
}

int PlayerView::HatsOnBoard() const {
    int n = 0;
    for (const CellView& c : cells) n += static_cast<int>(c.stack.size());
    return n;
}

// ordered_json keeps keys in the order written here, and StateDigest hashes the resulting text.
// Renaming, adding or reordering keys therefore changes the digest of the same state.
nlohmann::ordered_json ViewJson(const PlayerView& view) {
    using Json = nlohmann::ordered_json;
    Json cells = Json::array();
    for (const CellView& c : view.cells) cells.push_back({{"x", c.cell.x}, {"y", c.cell.y}, {"stack", c.stack}, {"locked", c.locked}});
    Json goals = Json::array();
    for (const GoalView& g : view.goals) goals.push_back({{"hatLevel", g.hatLevel}, {"remaining", g.remaining}});
    return Json{{"cells", cells}, {"tray", view.tray}, {"goals", goals}};
}

// at() throws on a missing key and get() on a wrong type; both exceptions derive from
// json::exception, so either gives an empty result and never a half-filled view. Extra keys are
// ignored.
std::optional<PlayerView> ViewFromJson(const nlohmann::json& j) {
    try {
        PlayerView view;
        for (const auto& c : j.at("cells")) view.cells.push_back({{c.at("x").get<int>(), c.at("y").get<int>()}, c.at("stack").get<std::vector<int>>(), c.at("locked").get<bool>()});
        view.tray = j.at("tray").get<std::vector<std::vector<int>>>();
        for (const auto& g : j.at("goals")) view.goals.push_back({g.at("hatLevel").get<int>(), g.at("remaining").get<int>()});
        return view;
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

std::uint64_t Fnv1a(const std::string& bytes, std::uint64_t hash) {
    // The unsigned char keeps bytes above 127 from being sign-extended into the upper bits of the
    // hash. The multiplication wraps modulo 2^64, which is well defined for unsigned values.
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex64(std::uint64_t value) {
    // Sixteen digits and the terminating zero. Padding keeps the length fixed: 255 becomes
    // "00000000000000ff".
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string StateDigest(const PlayerView& view, const std::vector<std::string>& events) {
    nlohmann::ordered_json all = ViewJson(view);
    // The events join the hashed text in order, so two runs with the same final view but a
    // different sequence of events get different text to hash.
    all["events"] = events;
    return Hex64(Fnv1a(all.dump()));
}

}  // namespace game
